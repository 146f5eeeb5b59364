/*
 * Turns the filter dialog's criteria rows into SQL conditions with named parameters, and later
 * binds the values to a query. Each row is checked against the offered connectors, operators and
 * columns, its values are converted to the column's type, and the condition text is put together
 * last. The parameter names are the link between the two halves: the text built by
 * MontaClausulaFiltro must be in the query before AplicaParametrosFiltro looks the names up.
 */
#include "framework/FiltroCriterios.h"

#include "framework/ClausulasSQL.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace {

struct Operador {
    const char* nome;
    const char* sql;
};

// In the order the dialog lists them.
constexpr Operador kOperadores[] = {
    {"CONTENDO", "LIKE"},   {"DENTRO", "IN"}, {"DIFERENTE", "<>"},   {"ENTRE", "BETWEEN"},
    {"FINALIZADO", "LIKE"}, {"IGUAL", "="},   {"INICIADO", "LIKE"},  {"MAIOR", ">"},
    {"MAIOR IGUAL", ">="},  {"MENOR", "<"},   {"MENOR IGUAL", "<="}, {"NULO", "IS NULL"},
};

// The match is exact, case included. An unknown name gives null, which the clause builder reports
// as a criterion error.
const Operador* operador(const QString& nome) {
    for (const Operador& op : kOperadores)
        if (nome == QLatin1String(op.nome))
            return &op;
    return nullptr;
}

// Row and item together keep names unique across the statement: the third value of row 2 is
// FILTRO_CRITERIO_2_3.
QString nomeParametro(int linha, int item) {
    return QStringLiteral("FILTRO_CRITERIO_%1_%2").arg(linha).arg(item);
}

// A number as the user types it: digits with the module's decimal separator, no grouping.
bool leNumero(const QString& texto, double* numero) {
    QString t = texto;
    const QChar decimal = db::formatSettings().decimalSeparator;
    if (decimal != QLatin1Char('.')) {
        // With a comma as decimal separator a dot is refused instead of being read as grouping or
        // as a decimal point: "1.500" fails, while "1,5" becomes "1.5" and passes.
        if (t.contains(QLatin1Char('.')))
            return false;
        t.replace(decimal, QLatin1Char('.'));
    }
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!forma.match(t).hasMatch())
        return false;
    bool ok = false;
    *numero = t.toDouble(&ok);
    // Still false for a number too large for a double, although its form is right.
    return ok;
}

// The value as the column's type takes it; sets `erro` when it cannot.
bool converte(const QString& texto, TipoValorFiltro tipo, QVariant* valor, ErroFiltro* erro) {
    switch (tipo) {
    case TipoValorFiltro::Texto:
        *valor = texto;
        return true;
    case TipoValorFiltro::Data: {
        // Day comes before month, so 5/3/2024 is 5 March. An impossible date such as 31/2/2024 is
        // invalid too.
        const QDate data = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
        if (!data.isValid()) {
            *erro = ErroFiltro::DataInvalida;
            return false;
        }
        *valor = data;
        return true;
    }
    case TipoValorFiltro::Numero: {
        double numero = 0;
        if (!leNumero(texto, &numero)) {
            *erro = ErroFiltro::Criterio;
            return false;
        }
        *valor = numero;
        return true;
    }
    }
    return false;
}

} // namespace

QStringList ConectoresFiltro() {
    return {QStringLiteral("E"), QStringLiteral("OU")};
}

QStringList OperadoresFiltro() {
    QStringList nomes;
    for (const Operador& op : kOperadores)
        nomes << QLatin1String(op.nome);
    return nomes;
}

QList<ColunaFiltro> ColunasFiltro(const db::Dataset& dados) {
    QList<ColunaFiltro> colunas;
    for (int i = 0; i < dados.fieldCount(); ++i)
        colunas << ColunaFiltro{dados.field(i).fieldName(), dados.field(i).category()};
    return colunas;
}

TipoValorFiltro TipoValor(db::FieldCategory categoria) {
    switch (categoria) {
    case db::FieldCategory::String:
    case db::FieldCategory::Memo:
        return TipoValorFiltro::Texto;
    case db::FieldCategory::Date:
    case db::FieldCategory::DateTime:
        return TipoValorFiltro::Data;
    // Any other kind of column is treated as numeric, so text typed for it must parse as a number.
    default:
        return TipoValorFiltro::Numero;
    }
}

ClausulaFiltro MontaClausulaFiltro(const QList<CriterioFiltro>& criterios,
                                   const QList<ColunaFiltro>& colunas) {
    ClausulaFiltro clausula;
    int linha = 0;
    for (const CriterioFiltro& criterio : criterios) {
        ++linha;
        // Ends the build at this row. ENTRE may have stored its first value before the second one
        // fails, so the row's parameters are taken out again; otherwise they would have no place
        // in the conditions. The row's texts are added last and need no undoing.
        const auto falha = [&clausula, linha](ErroFiltro erro) {
            clausula.erro = erro;
            std::erase_if(clausula.parametros,
                          [linha](const ParametroFiltro& p) { return p.linha == linha; });
            return clausula;
        };

        QString conector;
        // The first row's connector is ignored, whatever it holds, because no condition precedes
        // it.
        if (linha > 1) {
            const QString c = criterio.conector.trimmed();
            if (c == QLatin1String("E"))
                conector = QStringLiteral("AND");
            else if (c == QLatin1String("OU"))
                conector = QStringLiteral("OR");
            else
                return falha(ErroFiltro::Criterio);
        }
        // Only a column of the statement may be named, exactly as the server reported it.
        const QString campo = criterio.campo.trimmed();
        const auto coluna = std::find_if(colunas.begin(), colunas.end(),
                                         [&campo](const ColunaFiltro& c) { return c.nome == campo; });
        const QString nomeOperador = criterio.operador.trimmed();
        const Operador* op = operador(nomeOperador);
        if (campo.isEmpty() || coluna == colunas.end() || !op)
            return falha(ErroFiltro::Criterio);

        const TipoValorFiltro tipo = TipoValor(coluna->categoria);
        const QString valor1 = criterio.valor1.trimmed();
        // The wildcards are added before conversion, so the three LIKE operators work on text
        // columns alone: "%12%" is neither a number nor a date. DENTRO splits at commas, so "1, 2"
        // gives two values, and on a numeric column "1,5" means 1 and 5. NULO leaves the list
        // empty and binds nothing.
        QStringList valores;
        if (nomeOperador == QLatin1String("INICIADO"))
            valores << valor1 + QLatin1Char('%');
        else if (nomeOperador == QLatin1String("FINALIZADO"))
            valores << QLatin1Char('%') + valor1;
        else if (nomeOperador == QLatin1String("CONTENDO"))
            valores << QLatin1Char('%') + valor1 + QLatin1Char('%');
        else if (nomeOperador == QLatin1String("ENTRE"))
            valores << valor1 << criterio.valor2.trimmed();
        else if (nomeOperador == QLatin1String("DENTRO"))
            for (const QString& item : valor1.split(QLatin1Char(',')))
                valores << item.trimmed();
        else if (nomeOperador != QLatin1String("NULO"))
            valores << valor1;

        QStringList nomes;
        for (const QString& texto : valores) {
            // The item number is taken before the name is added to the list, so it counts from 1
            // within the row.
            ParametroFiltro parametro{nomeParametro(linha, int(nomes.size()) + 1), tipo, QVariant(), linha};
            ErroFiltro erro = ErroFiltro::Nenhum;
            if (!converte(texto, tipo, &parametro.valor, &erro))
                return falha(erro);
            nomes << QLatin1Char(':') + parametro.nome;
            clausula.parametros.push_back(parametro);
        }

        QString valorSql;
        if (nomeOperador == QLatin1String("ENTRE"))
            valorSql = QLatin1Char(' ') + nomes.join(QStringLiteral(" AND "));
        else if (nomeOperador == QLatin1String("DENTRO"))
            valorSql = QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
        else if (!nomes.isEmpty())
            valorSql = QLatin1Char(' ') + nomes.constFirst();
        // For row 2 with OU, column TOTAL and ENTRE, the line reads OR, two blanks, "TOTAL"
        // BETWEEN :FILTRO_CRITERIO_2_1 AND :FILTRO_CRITERIO_2_2. For NULO the value part stays
        // empty.
        const QString termo = NomeCampoSQL(campo) + QLatin1Char(' ') + QLatin1String(op->sql) + valorSql;
        clausula.condicoes << conector + QStringLiteral("  ") + termo;
        clausula.termos << termo;
    }
    return clausula;
}

void AplicaParametrosFiltro(db::Query& query, const std::vector<ParametroFiltro>& parametros) {
    for (const ParametroFiltro& p : parametros) {
        db::Param& param = query.paramByName(p.nome);
        // The setter is chosen by the column's kind, so the database receives a typed date or
        // number, not text it would have to convert.
        switch (p.tipo) {
        case TipoValorFiltro::Texto:
            param.setAsString(p.valor.toString());
            break;
        case TipoValorFiltro::Data:
            param.setAsDate(p.valor.toDate());
            break;
        case TipoValorFiltro::Numero:
            param.setAsFloat(p.valor.toDouble());
            break;
        }
    }
}
