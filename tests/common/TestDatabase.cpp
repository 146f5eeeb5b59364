/*
 * Gives each test a database of its own: the constructor clones korva_tpl under a fresh name and
 * the destructor drops the clone. Both work through a short-lived administrator connection to the
 * postgres database, on the cluster whose folder clusterBase() reads from a record file. The
 * connections handed out by conn() and admin() open on first use and are closed before the drop.
 */
#include "tests/common/TestDatabase.h"

#include "platform/erpdb/ErpInit.h"
#include "platform/erpdb/PgCluster.h"

#include <QFile>
#include <QFileInfo>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace {
erpdb::PgCluster cluster() {
    return erpdb::PgCluster(TestDatabase::clusterBase(), erpdb::PgCluster::Purpose::Tests);
}
} // namespace

// Read once per process. When the lambda throws, the static stays uninitialised, so the next call
// tries again.
QString TestDatabase::clusterBase() {
    static const QString base = [] {
        QFile record(qEnvironmentVariable("KORVA_TEST_PG_RUN"));
        const QString named = record.open(QIODevice::ReadOnly) ? QString::fromUtf8(record.readAll()).trimmed()
                                                               : QString();
        // An unreadable record gives an empty name and so ends in the same error as an empty one.
        if (named.isEmpty() || !QFileInfo::exists(named + QStringLiteral("/sock")))
            throw std::runtime_error("no test cluster: run the tests through ctest (fixture pg_start), or start "
                                     "one with korva-pgcluster start <record> and set KORVA_TEST_PG_RUN=<record>");
        return named;
    }();
    return base;
}

TestDatabase::TestDatabase() {
    static int counter = 0;
    // The process id keeps test programs running at once apart, the counter the objects within
    // one: process 4711 makes t_4711_1, then t_4711_2.
    m_name = QStringLiteral("t_%1_%2").arg(getpid()).arg(++counter);
    PGconn* admin = erpdb::connectOrThrow(cluster().conninfo(QStringLiteral("postgres")));
    try {
        erpdb::execOrThrow(admin, QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE korva_tpl OWNER \"%2\"")
                                      .arg(m_name, erpdb::PgCluster::personLogin()));
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection must be closed
        // here.
        PQfinish(admin);
        throw;
    }
    PQfinish(admin);
}

TestDatabase::~TestDatabase() {
    if (m_conn)
        PQfinish(m_conn);
    if (m_admin)
        PQfinish(m_admin);
    try {
        PGconn* admin = erpdb::connectOrThrow(cluster().conninfo(QStringLiteral("postgres")));
        // FORCE ends sessions still open on the database, such as one from newConnection(), which
        // would otherwise block the drop.
        PGresult* r =
            PQexec(admin, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name).toUtf8());
        PQclear(r);
        PQfinish(admin);
    } catch (...) {
        // The cluster goes at the end of the run anyway.
    }
}

QString TestDatabase::conninfo() const {
    return cluster().personConninfo(m_name);
}

PGconn* TestDatabase::admin() {
    if (!m_admin)
        m_admin = erpdb::connectOrThrow(cluster().conninfo(m_name));
    return m_admin;
}

void TestDatabase::grantCompanies(const QList<int>& codes) {
    const QByteArray who = person().toUtf8();
    for (int code : codes) {
        const QByteArray c = QByteArray::number(code);
        const char* values[] = {who.constData(), c.constData()};
        PGresult* r = PQexecParams(admin(),
                                   "INSERT INTO acesso.usuario_empresa (usuario, codigo_empresa) "
                                   "VALUES ($1, CAST($2 AS numeric)) ON CONFLICT DO NOTHING",
                                   2, nullptr, values, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        // The message belongs to the result, so it is copied before PQclear frees it.
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok)
            throw std::runtime_error("granting company " + std::to_string(code) + ": " + msg);
    }
}

QString TestDatabase::person() {
    return erpdb::PgCluster::personLogin();
}

PGconn* TestDatabase::conn() {
    if (!m_conn)
        m_conn = newConnection();
    return m_conn;
}

PGconn* TestDatabase::newConnection() const {
    return erpdb::connectOrThrow(conninfo());
}
