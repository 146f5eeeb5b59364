/*
 * Turns a column, an operator and a typed text into one search condition and writes it into a
 * query's statement. ExpressaoColuna gives the left side as SQL text, MontaPredicado the right
 * side with its bound value, and AplicaPesquisa joins the two and binds the value. OrdenaPesquisa
 * rewrites only the end of the statement and opens the query. Both edits find their place by the
 * marker lines, so each one writes back the marker it removes.
 */
#include "framework/PesquisaPalavras.h"

#include "framework/ClausulasSQL.h"
#include "platform/db/Query.h"

#include <stdexcept>

// These texts are matched literally in MontaPredicado: a changed spelling here makes it throw
// there.
QStringList OperadoresPesquisa5() {
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

// The same nine operators as in OperadoresPesquisa5; only the first three stand in another order.
QStringList OperadoresPesquisa2() {
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

// "Contendo" with " abc " gives "LIKE :VALOR_PESQUISA" and the value "%abc%"; ">=" with "10" gives
// ">= :VALOR_PESQUISA" and "10". An empty text with "Contendo" binds "%%", which matches every
// value that is not null.
PredicadoPesquisa MontaPredicado(const QString& operador, const QString& valor) {
    const QString v = valor.trimmed();
    const QString parametro = QLatin1Char(':') + ParametroPesquisa;
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + parametro, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + parametro, v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + parametro, QLatin1Char('%') + v};
    // Only the operators of the list reach the statement's text.
    static const QStringList comparacoes{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                         QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    if (!comparacoes.contains(operador))
        throw std::invalid_argument("Unknown search operator: " + operador.toStdString());
    return {operador + QLatin1Char(' ') + parametro, v};
}

QList<ColunaPesquisa> ColunasPesquisa(const db::Dataset& resultado) {
    QList<ColunaPesquisa> colunas;
    for (int i = 0; i < resultado.fieldCount(); ++i)
        colunas.append({resultado.field(i).fieldName(), resultado.field(i).category()});
    return colunas;
}

// The case function wraps the finished text, so the bound value must go through TextoNaCaixa with
// the same caixa: UPPER(...) can never equal a value left as "abc".
QString ExpressaoColuna(const ColunaPesquisa& coluna, CaixaPesquisa caixa) {
    const QString nome = NomeCampoSQL(coluna.nome);
    QString texto;
    switch (coluna.categoria) {
    case db::FieldCategory::String:
    case db::FieldCategory::Memo:
        texto = nome;
        break;
    case db::FieldCategory::Float:
    case db::FieldCategory::Currency:
    case db::FieldCategory::BCD:
        // trim_scale takes a numeric, hence the inner cast. 1234.50 becomes 1234.5 and then the
        // text "1234,5".
        texto = QStringLiteral("REPLACE(CAST(trim_scale(CAST(%1 AS numeric)) AS text), '.', ',')").arg(nome);
        break;
    case db::FieldCategory::Date:
        texto = QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(nome);
        break;
    case db::FieldCategory::DateTime:
        texto = QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(nome);
        break;
    default:
        texto = QStringLiteral("CAST(%1 AS text)").arg(nome);
        break;
    }
    switch (caixa) {
    case CaixaPesquisa::Maiusculas:
        return QStringLiteral("UPPER(%1)").arg(texto);
    case CaixaPesquisa::Minusculas:
        return QStringLiteral("LOWER(%1)").arg(texto);
    default:
        return texto;
    }
}

QString TextoNaCaixa(const QString& texto, CaixaPesquisa caixa) {
    switch (caixa) {
    case CaixaPesquisa::Maiusculas:
        return texto.toUpper();
    case CaixaPesquisa::Minusculas:
        return texto.toLower();
    default:
        return texto;
    }
}

void AplicaPesquisa(db::Query& query, const QString& expressao, const PredicadoPesquisa& predicado) {
    QStringList lines = query.sql().lines();
    const int where = query.sql().lastIndexContaining(ClausulaWhere);
    const int orderBy = query.sql().lastIndexContaining(ClausulaOrderBy);
    // A missing ORDER BY marker gives -1, which is below any valid position of the WHERE marker,
    // so the second test covers it too.
    if (where < 0 || orderBy < where)
        throw std::logic_error("The lookup statement lost its markers");
    lines.erase(lines.begin() + where, lines.begin() + orderBy);
    lines.insert(where, ClausulaWhere);
    lines.insert(where + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + predicado.condicao);
    // The new text goes in before the value is bound, because the condition just written is what
    // names the parameter.
    query.sql().setLines(lines);
    query.paramByName(ParametroPesquisa).setAsString(predicado.valor);
}

// Without a marker nothing is cut and the sort is added at the end, so the first sort and later
// ones take the same path.
void OrdenaPesquisa(db::Query& query, const QString& campo) {
    QStringList lines = query.sql().lines();
    const int orderBy = query.sql().lastIndexContaining(ClausulaOrderBy);
    if (orderBy >= 0)
        lines.erase(lines.begin() + orderBy, lines.end());
    lines << ClausulaOrderBy << QStringLiteral("ORDER BY ") + NomeCampoSQL(campo);
    query.sql().setLines(lines);
    query.open();
}
