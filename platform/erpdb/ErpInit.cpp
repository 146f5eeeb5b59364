#include "platform/erpdb/ErpInit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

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
    return dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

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
    PGresult* res = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType st = PQresultStatus(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(res);
        PQclear(res);
        throw std::runtime_error(msg);
    }
    PQclear(res);
}

PGconn* connectOrThrow(const QString& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot connect (" + conninfo.toStdString() + "): " + msg);
    }
    return conn;
}

void init(PGconn* conn) {
    execOrThrow(conn, QStringLiteral("SET client_min_messages = warning"));
    for (const QString& name : sqlFileNames()) {
        QFile f(QStringLiteral(":/erpdb/sql/") + name);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + name).toStdString());
        try {
            execOrThrow(conn, QString::fromUtf8(f.readAll()));
        } catch (const std::exception& e) {
            throw std::runtime_error(name.toStdString() + ": " + e.what());
        }
    }
}

void createErpDatabase(const QString& adminConninfo, const QString& name, const QString& conninfoOfNew) {
    {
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
