/*
 * Builds the ERP database from the SQL files compiled into the program, and opens the connections
 * this needs. createErpDatabase creates an empty database over an administrator's connection,
 * connects to the new one and lets init apply the files; schemaDigest reads the same files in the
 * same order, so its result identifies what init would apply. Failures of libpq calls become
 * exceptions that carry the server's or libpq's message, copied before the result or connection it
 * belongs to is freed.
 */
#include "platform/erpdb/ErpInit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

// Q_INIT_RESOURCE has to be expanded outside any namespace, or it would refer to a function of
// that namespace and fail to link.
static void initErpdbResources() {
    Q_INIT_RESOURCE(erpdb_sql);
}

namespace erpdb {

namespace {
struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
} // namespace

QStringList sqlFileNames() {
    initErpdbResources();
    QDir dir(QStringLiteral(":/erpdb/sql"));
    // Sorting by name sets the order in which init applies the files, so a new file needs a name
    // that sorts after those it depends on.
    return dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

// Names are hashed along with contents, so renaming a file changes the digest just as editing one
// does. The result is 64 hex digits.
QByteArray schemaDigest() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : sqlFileNames()) {
        QFile f(QStringLiteral(":/erpdb/sql/") + name);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + name).toStdString());
        hash.addData(name.toUtf8());
        hash.addData(f.readAll());
    }
    return hash.result().toHex();
}

void execOrThrow(PGconn* conn, const QString& sql) {
    // PQexec takes several statements in one string, which init relies on to send whole files.
    // They run as one transaction unless the text has transaction commands of its own.
    PGresult* res = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType st = PQresultStatus(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(res);
        PQclear(res);
        throw std::runtime_error(msg);
    }
    PQclear(res);
}

QString conninfoSemSenha(const QString& conninfo) {
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(conninfo.toUtf8().constData(), &erro);
    // The raw string is not echoed here, since it may hold a password that could not be located.
    if (!opcoes) {
        PQfreemem(erro);
        return QStringLiteral("<connection string that cannot be read>");
    }
    QStringList partes;
    // The list ends at the entry with a null keyword. Options without a value are left out, and
    // "password=abc" comes out as "password=***".
    for (const PQconninfoOption* o = opcoes; o->keyword; ++o)
        if (o->val && *o->val)
            partes << QStringLiteral("%1=%2").arg(QString::fromUtf8(o->keyword),
                                                  QByteArray(o->keyword) == "password" ? QStringLiteral("***")
                                                                                       : QString::fromUtf8(o->val));
    PQconninfoFree(opcoes);
    return partes.join(QLatin1Char(' '));
}

// The caller owns the returned connection and must end it with PQfinish. A failed attempt also
// yields an object to free, hence the PQfinish before the throw.
PGconn* connectOrThrow(const QString& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(conn);
        PQfinish(conn);
        // The message reaches the screen and the host's output: never the password.
        throw std::runtime_error("cannot connect (" + conninfoSemSenha(conninfo).toStdString() + "): " + msg);
    }
    return conn;
}

void init(PGconn* conn) {
    // Silences notices for the rest of the session, not just for these files.
    execOrThrow(conn, QStringLiteral("SET client_min_messages = warning"));
    for (const QString& name : sqlFileNames()) {
        QFile f(QStringLiteral(":/erpdb/sql/") + name);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + name).toStdString());
        try {
            execOrThrow(conn, QString::fromUtf8(f.readAll()));
        } catch (const std::exception& e) {
            // The server's message does not say which file it came from, so the name is put in
            // front.
            throw std::runtime_error(name.toStdString() + ": " + e.what());
        }
    }
}

namespace {

// Runs a statement with bound text values; returns the first value of the first row (empty when none).
QByteArray execParamsOrThrow(PGconn* conn, const char* sql, const QByteArray& value) {
    // constData is never null, so an empty value is bound as an empty text and not as NULL.
    const char* values[] = {value.constData()};
    PGresult* res = PQexecParams(conn, sql, 1, nullptr, values, nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(res);
        PQclear(res);
        throw std::runtime_error(msg);
    }
    const QByteArray first = st == PGRES_TUPLES_OK && PQntuples(res) > 0 ? QByteArray(PQgetvalue(res, 0, 0))
                                                                          : QByteArray();
    PQclear(res);
    return first;
}

} // namespace

void createPersonLogin(PGconn* admin, const QString& login) {
    const QByteArray name = login.toUtf8();
    // The cast matters: a boolean cast to text reads "true", while a plain boolean result would
    // arrive as "t".
    if (execParamsOrThrow(admin, "SELECT CAST(session_user = $1 AS text)", name) == "true")
        return;
    if (execParamsOrThrow(admin, "SELECT 1 FROM pg_roles WHERE rolname = $1", name).isEmpty()) {
        // CREATE ROLE takes no bound parameters, so the name has to go into the statement as a
        // quoted identifier.
        char* quoted = PQescapeIdentifier(admin, name.constData(), size_t(name.size()));
        if (!quoted)
            throw std::runtime_error(PQerrorMessage(admin));
        const QString role = QString::fromUtf8(quoted);
        PQfreemem(quoted);
        execOrThrow(admin, QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE "
                                          "NOREPLICATION NOBYPASSRLS IN ROLE korva_user")
                               .arg(role));
    }
    // Runs for a role that already existed too, and skips rows already there, so calling again
    // adds just the companies still missing.
    execParamsOrThrow(admin,
                      "INSERT INTO acesso.usuario_empresa (usuario, codigo_empresa) "
                      "SELECT $1, codigo_empresa FROM acesso.usuario_empresa WHERE usuario = session_user "
                      "ON CONFLICT DO NOTHING",
                      name);
}

void createErpDatabase(const QString& adminConninfo, const QString& name, const QString& conninfoOfNew) {
    {
        // The block closes this connection before the new database is opened. template0 is needed
        // because PostgreSQL accepts an encoding or locale different from the template's only with
        // it.
        std::unique_ptr<PGconn, ConnCloser> admin(connectOrThrow(adminConninfo));
        // The name comes from the caller's code, never from a user.
        execOrThrow(admin.get(), QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8' "
                                                "LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                                     .arg(name));
    }
    std::unique_ptr<PGconn, ConnCloser> conn(connectOrThrow(conninfoOfNew));
    init(conn.get());
}

} // namespace erpdb
