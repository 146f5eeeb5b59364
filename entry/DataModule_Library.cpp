/*
 * Prepares the module's database session and the translated texts of the grid suite. The
 * constructor gives Database1 its parameters and its after-connect handler, then loads the
 * translations. When the handler runs, it enables the role, sets the NLS parameters and selects
 * the company, in that order. LeParametrosSessao stands apart from the class: it turns session
 * rows into text and then deletes them.
 */
#include "entry/DataModule_Library.h"

#include "entry/InstallationSettings.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/ModuleApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <stdexcept>

namespace {

// In LIKE only % is a wildcard here, so the asterisks are literal and the names must begin with
// *BDE*. Q_ApagaSessao has to keep the same pattern, or rows would be deleted unread or left
// behind.
constexpr auto Q_Sessao =
    R"SQL(SELECT * FROM korva.korva_session WHERE name LIKE '*BDE*%' ORDER BY n_value)SQL";
constexpr auto Q_ApagaSessao = R"SQL(DELETE FROM korva.korva_session WHERE name LIKE '*BDE*%')SQL";
constexpr auto Q_HabilitaPapel = R"SQL(SELECT korva.habilita_papel_korva_user(:senha))SQL";
constexpr auto Q_NlsParameters = R"SQL(SELECT korva.set_nls_parameters())SQL";
constexpr auto Q_SetEmpresa = R"SQL(SELECT pkg_korva.set_empresa(:empresa))SQL";

// For statements whose result isn't needed. `bind` runs once the text is set and before execution,
// and an empty one is skipped.
void execOne(const char* sql, const std::function<void(db::Query&)>& bind = {}) {
    db::Query q;
    q.sql().setText(QString::fromUtf8(sql));
    if (bind)
        bind(q);
    q.execSql();
}

} // namespace

bool GridLocalizer::loadFromFile(const QString& path, int languageIndex) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // `order` and `sections` grow together, so one index gives a language's name and its texts.
    // The members are assigned only after the whole file is read, so a failed load leaves the
    // earlier texts in place.
    QStringList order;
    QList<QHash<QString, QString>> sections;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            order << line.mid(1, line.size() - 2);
            sections.append(QHash<QString, QString>());
            continue;
        }
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // Drops lines without "=" (-1), with an empty name (0) or ahead of the first section. Only
        // the first "=" splits: "a = b=c" gives the name "a" and the text " b=c", leading space
        // kept. A repeated name keeps its last text.
        if (eq > 0 && !sections.isEmpty())
            sections.last().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    if (sections.isEmpty())
        return false;
    // With index 1, three sections give min(1, 2) = 1, the second; a single section gives min(1,
    // 0) = 0, the first.
    const int chosen = std::min(languageIndex, int(sections.size()) - 1);
    m_language = order.at(chosen);
    m_texts = sections.at(chosen);
    m_active = true;
    return true;
}

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner), Database1(new db::Database(QStringLiteral("Data_Base"), this)),
      cxLocalizer(new GridLocalizer(this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    cxLocalizer->setObjectName(QStringLiteral("cxLocalizer"));
    Database1->setParams(designTimeParams());
    Database1->setAfterConnect([this](db::Database&) { Database1AfterConnect(); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

ui::LanguageDispatcher& TDataModule_Library::siLangDispatcher_Main() const {
    return ui::ModuleApplication::instance()->languageDispatcher();
}

QStringList TDataModule_Library::designTimeParams() {
    QStringList params{
        QStringLiteral("NET PROTOCOL=TNS"),     QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),  QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),    QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"), QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),      QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("ENABLE BCD=FALSE"),     QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),   QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),  QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1")};
    // The server, user and password are the installation's, never the module's.
    const QString dsn = qEnvironmentVariable("KORVA_DSN");
    // The environment variable wins; the settings file is consulted only when it is unset or
    // empty.
    if (!dsn.isEmpty())
        params << QStringLiteral("DSN=") + dsn;
    else if (QFileInfo::exists(InstallationSettings::path())) {
        // A failure here only leaves DSN out, so construction still completes.
        // Database1AfterConnect loads the settings again without catching.
        try {
            params << QStringLiteral("DSN=") + InstallationSettings::load().dsn;
        } catch (const std::exception&) {
            // A settings file that gives its password away is refused when the role is enabled.
        }
    }
    return params;
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
    // Index 1 asks for the file's second language. If loading fails, text() keeps returning its
    // callers' fallbacks.
    if (QFileInfo::exists(path))
        cxLocalizer->loadFromFile(path, 1);
}

void TDataModule_Library::Database1AfterConnect() {
    // The role's password is the installation's setting; it is bound, never written into the statement.
    const InstallationSettings settings = InstallationSettings::load();
    execOne(Q_HabilitaPapel,
            [&](db::Query& q) { q.paramByName(QStringLiteral("senha")).setAsString(settings.rolePassword); });
    execOne(Q_NlsParameters);
    // "DEFAULT COMPANY" read with the module's number format; 1 when missing or not a number.
    QString text = Database1->param(QStringLiteral("DEFAULT COMPANY")).trimmed();
    text.replace(db::formatSettings().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    double empresa = text.toDouble(&ok);
    if (!ok)
        empresa = 1;
    SetEmpresa(empresa);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    execOne(Q_SetEmpresa,
            [&](db::Query& q) { q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa); });
}

QString LeParametrosSessao() {
    QString out;
    {
        // The inner block destroys the query before the delete runs.
        db::Query q;
        q.sql().setText(QString::fromLatin1(Q_Sessao));
        q.open();
        for (; !q.eof(); q.next())
            out += q.fieldByName(QStringLiteral("NAME")).asString().remove(QStringLiteral("*BDE*")) +
                   QLatin1Char('=') + q.fieldByName(QStringLiteral("C_VALUE")).asString() +
                   QStringLiteral("\r\n");
    }
    // Reached only after every row was read, so an exception while reading leaves the rows in the
    // table.
    execOne(Q_ApagaSessao);
    return out;
}
