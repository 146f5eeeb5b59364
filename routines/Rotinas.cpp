/*
 * Gives the module's routines their common helpers: small server queries, audit records, value
 * lists kept in a table, text and SQL rewriting, a state-registration check through a library
 * loaded at run time, and a choice between two values. Each database helper runs its own
 * db::Query; what they share is LogAuditoriaAtivo and the rows of KORVA.CLAUSULA_IN under a
 * caller's key. Lookups of a company, a setting or a field give an empty or Null result when no
 * row is found, while a sequence that cannot be read, a value of an unaccepted type or a library
 * that does not load throws.
 */
#include "routines/Rotinas.h"

#include "routines/ArquivoTexto.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <dlfcn.h>
#include <stdexcept>

// Off until some code turns it on; while it is false GravaLogAuditoria() writes nothing, whatever
// the settings row says.
bool LogAuditoriaAtivo = false;

namespace {

// The quoted alias keeps its case in the result; PostgreSQL would fold an unquoted one to lower
// case.
constexpr auto Q_DataServidor = R"SQL(SELECT korva.sysdate() AS "Data")SQL";
constexpr auto Q_Usuario = R"SQL(SELECT session_user AS "USER")SQL";
constexpr auto Q_EmpresaAtual = R"SQL(SELECT pkg_korva.get_empresa() AS "EMPRESA")SQL";
constexpr auto Q_NomeEmpresa =
    R"SQL(SELECT RAZAO_SOCIAL AS "NOME" FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa)SQL";
constexpr auto Q_Logotipo = R"SQL(SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = pkg_korva.get_empresa())SQL";
// The name is bound: the sequence is looked up by the server, no name is written into the statement.
constexpr auto Q_Sequencial =
    R"SQL(SELECT CAST(nextval(CAST(:sequencia AS regclass)) AS numeric) AS "SEQUENCIAL")SQL";
// User and time are taken by the server inside the statement, so the caller supplies only the
// form, the action and the text.
constexpr auto Q_LogAuditoria = R"SQL(INSERT INTO KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)
    VALUES (session_user, korva.sysdate(), :form, :action, :log))SQL";
constexpr auto Q_LimpaClausulaIN = R"SQL(DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :Chave)SQL";

QString sql(const char* text) {
    return QString::fromUtf8(text);
}

// Everything up to U+0020 goes from both ends, tabs and line breaks included; a no-break space
// (U+00A0) stays. The second loop stops at from, so a text of blanks alone gives an empty one.
QString trimControl(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from].unicode() <= u' ')
        ++from;
    while (to > from && text[to - 1].unicode() <= u' ')
        --to;
    return text.mid(from, to - from);
}

// The ERP's owner account is never audited. PostgreSQL folds its unquoted name to lower case.
bool usuarioKorva(const QString& usuario) {
    return usuario == QStringLiteral("KORVA") || usuario == QStringLiteral("korva");
}

// A single float as its shortest decimal text makes, not as the double it widens to (0.1f is 0.1).
double singleAsDouble(float value) {
    // The shortest text of a float, sign and exponent included, fits well within 32 characters.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    // Starts as the widened value, which from_chars leaves in place if it cannot convert the text.
    double d = value;
    std::from_chars(buf, res.ptr, d);
    return d;
}

// The state-registration library, released when the check ends, however it ends.
class BibliotecaInscricao {
public:
    // RTLD_NOW resolves the library's symbols at loading, so an unresolved function shows as a
    // failed load and not in the middle of a check. RTLD_LOCAL keeps its names from serving
    // libraries loaded later.
    BibliotecaInscricao() : m_handle(dlopen("libDllInscE32.so", RTLD_NOW | RTLD_LOCAL)) {}
    ~BibliotecaInscricao() {
        if (m_handle)
            dlclose(m_handle);
    }
    // A copy would hold the same handle, and both destructors would close it.
    BibliotecaInscricao(const BibliotecaInscricao&) = delete;
    BibliotecaInscricao& operator=(const BibliotecaInscricao&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    // Call it only after loaded(): with glibc a null handle means a search through the whole
    // program, which could find a function of the same name elsewhere.
    void* symbol(const char* name) const { return dlsym(m_handle, name); }

private:
    void* m_handle;
};

// Being noreturn, it lets BuscaSequencial() end in a catch block without a return value.
[[noreturn]] void throwMessage(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

} // namespace

QDateTime BuscaDataServidor() {
    db::Query q;
    q.sql().setText(sql(Q_DataServidor));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

// session_user is the role that logged in; unlike current_user, it does not change with SET ROLE.
QString BuscaUsuario() {
    db::Query q;
    q.sql().setText(sql(Q_Usuario));
    q.open();
    return q.fieldByName(QStringLiteral("USER")).asString();
}

QVariant BuscaEmpresaAtual() {
    db::Query q;
    q.sql().setText(sql(Q_EmpresaAtual));
    q.open();
    const db::Field& f = q.fieldByName(QStringLiteral("EMPRESA"));
    // A Null company becomes 0, the value for which BuscaNomeEmpresa() answers "<Todas>".
    return QVariant(f.isNull() ? 0 : f.asInteger());
}

QString BuscaNomeEmpresa(double CodigoEmpresa) {
    // Zero and negative codes stand for all companies and are answered without a query. A positive
    // code without a row gives an empty name.
    if (CodigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query q;
    q.sql().setText(sql(Q_NomeEmpresa));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(CodigoEmpresa);
    q.open();
    if (q.isEmpty())
        return QString();
    return q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage BuscaLogotipoEmpresa() {
    try {
        // The query is created inside the try block too, so an error at any step, from the query
        // object to the picture data, ends in an empty image.
        db::Query q;
        q.sql().setText(sql(Q_Logotipo));
        q.open();
        if (q.isEmpty())
            return QImage();
        const db::Field& f = q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (f.isNull())
            return QImage();
        QImage image;
        // Data in a format Qt cannot read leaves the image null, the same result as a company
        // without a logo.
        image.loadFromData(f.asBlob());
        return image;
    } catch (const std::exception&) {
        // A report prints without its logo rather than not at all.
        return QImage();
    }
}

QVariant BuscaConfiguracao(const QString& Coluna) {
    db::Query q;
    // A parameter can stand for a value but not for a column name, so Coluna becomes part of the
    // statement text. Of the rows returned, only the first is read.
    q.sql().setText(QStringLiteral("SELECT ") + Coluna + QStringLiteral(" FROM KORVA.CONFIG_KORVA"));
    q.open();
    if (q.isEmpty())
        return QVariant();
    return q.field(0).value();
}

QVariant BuscaValorCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                         const QString& Condicao, const QVariant& Chave) {
    db::Query q;
    q.sql().add(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela +
                QStringLiteral(" WHERE ") + CampoChave + QStringLiteral(" = :1"));
    // The parentheses hold the extra condition together: without them, "A = 1 OR B = 2" would let
    // rows with another key through, because AND binds tighter than OR.
    if (!Condicao.isEmpty())
        q.sql().add(QStringLiteral("AND (") + Condicao + QStringLiteral(")"));
    // The key goes as its canonical text (ISO date, '.' decimal point), untyped: the server converts it to
    // the type of the key expression, so a number also finds a text key.
    db::Param canonical;
    canonical.setValue(Chave);
    QByteArray text;
    // A value without a bound text is sent as Null. The comparison with "=" is then never true, so
    // no row is found and the result is an empty variant.
    if (canonical.boundText(&text))
        q.paramByName(QStringLiteral("1")).setValue(QString::fromUtf8(text));
    else
        q.paramByName(QStringLiteral("1")).clear();
    q.open();
    if (q.isEmpty())
        return QVariant();
    return q.field(0).value();
}

// Each successful call takes a number from the sequence for good: PostgreSQL does not give it back
// when the transaction rolls back, so gaps are normal. The result is a double, exact for whole
// numbers up to 2^53.
double BuscaSequencial(const QString& Sequencia) {
    const QString nome = Sequencia.trimmed();
    const QString naoExiste = QStringLiteral("Sequence %1 não existe!").arg(nome);
    try {
        db::Query q;
        q.sql().setText(sql(Q_Sequencial));
        q.paramByName(QStringLiteral("sequencia")).setAsString(nome);
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("SEQUENCIAL")).isNull())
            throwMessage(naoExiste);
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const db::DbError&) {
        // Any database error at this point is reported as a missing sequence, so the message alone
        // does not tell a wrong name from, say, a denied permission.
        throwMessage(naoExiste);
    }
}

void GravaLogAuditoria(const QString& Log, const QString& Acao, const QString& Form) {
    const QVariant ativa = BuscaConfiguracao(QStringLiteral("ativa_log_auditoria"));
    bool numero = false;
    const double valor = ativa.toDouble(&numero);
    // Work goes on only when the setting reads as the number 0; Null, a text that is no number and
    // any other number end the call. This check and the user check each cost a query even while
    // LogAuditoriaAtivo is false, and their errors reach the caller because they run outside the
    // try block.
    if (ativa.isNull() || !numero || valor != 0)
        return;
    if (usuarioKorva(BuscaUsuario()))
        return;
    if (!LogAuditoriaAtivo)
        return;
    try {
        db::Query q;
        q.sql().setText(sql(Q_LogAuditoria));
        q.paramByName(QStringLiteral("form")).setAsString(Form);
        q.paramByName(QStringLiteral("action")).setAsString(Acao);
        q.paramByName(QStringLiteral("log")).setAsString(Log);
        q.execSql();
        // Outside a transaction the insert committed by itself; inside one, the ERP's block committed the
        // session's whole transaction with it.
        db::Database& d = q.database();
        // This ends the caller's open transaction: whatever was pending on the connection is
        // committed together with the audit row and can no longer be rolled back.
        if (d.inTransaction())
            d.commit();
    } catch (const db::DbError&) {
        // The audit never stops the work it records. Inside a transaction the failed insert undid only
        // itself, and nothing was committed.
    }
}

// Tells whether the current row holds changes, by a rule that depends on the dataset's state. A
// missing or closed dataset has none, nor has browsing without a current row.
bool RegistroModificado(const db::Dataset* Query) {
    if (Query == nullptr || !Query->isOpen())
        return false;
    const db::DatasetState state = Query->state();
    if (state == db::DatasetState::Browse && (Query->isEmpty() || Query->currentIndex() < 0))
        return false;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const db::Field& f = Query->field(i);
        if (f.isBlob()) {
            // Blobs carry their own flag, which is read in every state; while browsing, only a
            // blob can make the answer true.
            if (f.blobModified())
                return true;
        } else if (state == db::DatasetState::Edit) {
            // Old and new values are compared as text, so typing the same value again is no
            // change, even when the two variants differ in type.
            if (db::valueToText(f.newValue()) != db::valueToText(f.oldValue()))
                return true;
        } else if (state == db::DatasetState::Insert) {
            // A new row has no earlier values to compare with: one filled field is enough, even if
            // it was filled by a default.
            if (!f.isNull())
                return true;
        }
    }
    return false;
}

// Deletes every value stored under the key. InsereClausulaIN() only adds rows, so a key used again
// without this call still holds its earlier list.
void LimpaClausulaIN(int Chave) {
    db::Query q;
    q.sql().setText(sql(Q_LimpaClausulaIN));
    q.paramByName(QStringLiteral("Chave")).setAsInteger(Chave);
    q.execSql();
}

// Stores one value of a list under Chave, in the number, date or text column that suits its type;
// call it once per value. The type is settled before the statement is built, so a refused value
// writes nothing.
void InsereClausulaIN(int Chave, const QVariant& Valor) {
    enum class Coluna { Numero, Data, Caracter, Nenhuma };
    Coluna coluna = Coluna::Nenhuma;
    if (Valor.isValid() && !Valor.isNull()) {
        // This switch picks the column and the one below picks the binding, so the two must change
        // together: a type added only here would fall into the other's default and be bound
        // through toInt(). Types not listed, such as LongLong and Bool, are refused.
        switch (Valor.typeId()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::UChar:
        case QMetaType::Float:
        case QMetaType::Double:
            coluna = Coluna::Numero;
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            coluna = Coluna::Data;
            break;
        case QMetaType::QString:
            coluna = Coluna::Caracter;
            break;
        default:
            break;
        }
    }
    if (coluna == Coluna::Nenhuma)
        throwMessage(QStringLiteral("Tipo de dado inválido!"));

    db::Query q;
    q.sql().add(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , "));
    q.sql().add(coluna == Coluna::Numero ? QStringLiteral("NUMERO ) ")
                : coluna == Coluna::Data ? QStringLiteral("DATA )")
                                         : QStringLiteral("CARACTER ) "));
    q.sql().add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(Chave);
    db::Param& dados = q.paramByName(QStringLiteral("DADOS"));
    switch (Valor.typeId()) {
    case QMetaType::Float:
        // Bound as the decimal the float prints as: 0.1f goes in as 0.1 and not as 0.10000000149,
        // which an equality test against a decimal column would miss.
        dados.setAsFloat(singleAsDouble(Valor.toFloat()));
        break;
    case QMetaType::Double:
        dados.setAsFloat(Valor.toDouble());
        break;
    case QMetaType::QDate:
        dados.setAsDate(Valor.toDate());
        break;
    case QMetaType::QDateTime:
        dados.setAsDateTime(Valor.toDateTime());
        break;
    case QMetaType::QString:
        dados.setAsString(Valor.toString());
        break;
    default:
        dados.setAsInteger(Valor.toInt());
        break;
    }
    q.execSql();
}

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo) {
    // With an empty search text, QString::replace() would insert Novo around every character.
    if (Antigo.isEmpty())
        return Texto;
    QString result = Texto;
    return result.replace(Antigo, Novo);
}

QString JuntaLinhas(const QString& Texto) {
    // CR LF comes first in the pattern so that it counts as one break; tried after the single CR,
    // it would give an empty line in between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QString joined;
    // Each line is trimmed and followed by one blank, and an empty line adds its blank too: "a",
    // an empty line and "b" give "a  b" with two blanks. The last trim drops the blank at the end.
    for (const QString& line : Texto.split(breaks))
        joined += trimControl(line) + QLatin1Char(' ');
    return trimControl(joined);
}

// Passes on the library's own result code, except for "ISENTO", which gives 0 without loading the
// library. That comparison is exact, so "isento" goes to the check like any other text.
int ValidaInscricaoEstadual(const QString& Inscricao, const QString& UF) {
    if (Inscricao == QStringLiteral("ISENTO"))
        return 0;
    QString inscricao = Inscricao;
    // Only dots are taken out; dashes, slashes and blanks reach the library as typed.
    inscricao.remove(QLatin1Char('.'));

    // Must live until the call below has returned, because its destructor closes the library and
    // consiste points into it.
    const BibliotecaInscricao biblioteca;
    if (!biblioteca.loaded())
        throwMessage(QStringLiteral("DllInscE32.Dll Checagem Inscrição Estadual não carregada"));
    using Consiste = int (*)(const char*, const char*);
    const auto consiste = reinterpret_cast<Consiste>(biblioteca.symbol("ConsisteInscricaoEstadual"));
    if (consiste == nullptr)
        throwMessage(QStringLiteral("Entrypoint Download não encontrado em DllInscE32.Dll Checagem Inscrição "
                                    "Estadual"));
    // Both byte arrays are named variables because constData() points into them: they have to
    // outlive the call, and they end in the zero byte a C string needs.
    const QByteArray inscricao8 = toWindows1252(inscricao);
    const QByteArray uf8 = toWindows1252(UF);
    return consiste(inscricao8.constData(), uf8.constData());
}

// Switches named blocks of a statement on or off by rewriting their markers. In a block that is
// on, each marker is a complete SQL comment and the text between them runs; in one that is off,
// the opening marker leaves the comment open until the closing one, so the whole block is
// commented out. A block already in the wanted state has no marker of the kind looked for and
// stays as it is.
void HabilitaBlocosSQL(db::Query& Query, const QStringList& Blocos, bool Habilitar) {
    QString texto = Query.sql().text();
    for (const QString& nome : Blocos) {
        const QString abreLigado = QStringLiteral("/*") + nome + QStringLiteral("(I)*/");
        const QString fechaLigado = QStringLiteral("/*") + nome + QStringLiteral("(F)*/");
        const QString abreDesligado = QStringLiteral("/*") + nome + QStringLiteral("(R)");
        const QString fechaDesligado = nome + QStringLiteral("(R)*/");
        const QString& abreDe = Habilitar ? abreDesligado : abreLigado;
        const QString& fechaDe = Habilitar ? fechaDesligado : fechaLigado;
        const QString& abrePara = Habilitar ? abreLigado : abreDesligado;
        const QString& fechaPara = Habilitar ? fechaLigado : fechaDesligado;
        qsizetype desde = 0;
        for (;;) {
            const qsizetype inicio = texto.indexOf(abreDe, desde);
            if (inicio < 0)
                break;
            // The closing marker is looked for after the opening one: a stray closing marker before it
            // must not swallow the text in between.
            const qsizetype fecha = texto.indexOf(fechaDe, inicio + abreDe.size());
            // An opening marker without its closing one ends the work for this name; the remaining
            // names are still handled.
            if (fecha < 0)
                break;
            const qsizetype fim = fecha + fechaDe.size();
            QString bloco = texto.mid(inicio, fim - inicio);
            bloco = SubstituiTexto(bloco, abreDe, abrePara);
            bloco = SubstituiTexto(bloco, fechaDe, fechaPara);
            // Colons are doubled when a block goes off and halved when it comes back: ":UF"
            // becomes "::UF" and then ":UF" again. A cast survives the round trip as well, since
            // "::" becomes "::::" and returns to "::".
            bloco = Habilitar ? SubstituiTexto(bloco, QStringLiteral("::"), QStringLiteral(":"))
                              : SubstituiTexto(bloco, QStringLiteral(":"), QStringLiteral("::"));
            texto = texto.left(inicio) + bloco + texto.mid(fim);
            // The search goes on after the rewritten block, so each block is changed once and a
            // name may mark several blocks.
            desde = inicio + bloco.size();
        }
    }
    // The statement is replaced once, after all names are done.
    Query.sql().setText(texto);
}

// Picks one of two values by a condition of nearly any type: numbers are true unless 0, texts by
// word or number. Null and types without a rule throw instead of counting as false. Both values
// are already computed when the call is made, so this cannot guard an expression that must not
// run.
QVariant EscolheValor(const QVariant& Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso) {
    const auto naoConverte = [&Condicao]() {
        const char* tipo = Condicao.isValid() && !Condicao.isNull() ? Condicao.typeName() : "Null";
        return std::invalid_argument(std::string("Could not convert variant of type (") + tipo +
                                     ") into type (Boolean)");
    };
    if (!Condicao.isValid() || Condicao.isNull())
        throw naoConverte();
    bool condicao = false;
    switch (Condicao.typeId()) {
    case QMetaType::Bool:
        condicao = Condicao.toBool();
        break;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Only the test against zero matters, so a negative number turned unsigned still counts as
        // true: -1 becomes a large value, not 0.
        condicao = Condicao.toULongLong() != 0;
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        condicao = Condicao.toDouble() != 0;
        break;
    // A date counts as the number of days since 30/12/1899: only that day is false.
    case QMetaType::QDate:
        condicao = Condicao.toDate() != QDate(1899, 12, 30);
        break;
    case QMetaType::QDateTime:
        condicao = Condicao.toDateTime() != QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        break;
    case QMetaType::QString: {
        const QString texto = Condicao.toString().trimmed();
        if (texto.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
            condicao = true;
            break;
        }
        if (texto.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
            condicao = false;
            break;
        }
        QString numero = texto;
        // The number is read with "." as decimal point after the configured separator is exchanged
        // for it: where that is a comma, "0,00" is false and "0,5" is true. A text that is neither
        // true, false nor a number throws, an empty one included.
        numero.replace(db::formatSettings().decimalSeparator, QLatin1Char('.'));
        bool ok = false;
        const double valor = numero.toDouble(&ok);
        if (!ok || std::isnan(valor))
            throw naoConverte();
        condicao = valor != 0;
        break;
    }
    default:
        throw naoConverte();
    }
    return condicao ? SeVerdadeiro : SeFalso;
}
