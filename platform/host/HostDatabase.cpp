/*
 * Opens the host's one database connection and prepares its session for the module. A given
 * connection string is used as it stands; otherwise a private PostgreSQL cluster is started,
 * filled when new, and entered through the person's login. The constructor either leaves m_conn
 * open or throws, so the session methods use it unchecked. The connection is closed before the
 * cluster is asked to stop, after a failed start as well.
 */
#include "platform/host/HostDatabase.h"

#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpInit.h"
#include "platform/erpdb/PgCluster.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <stdexcept>

namespace {

const char* const embeddedDatabase = "korva";

// Binds the values as text to $1, $2 and so on. An empty value arrives as an empty string, not as
// SQL NULL, because constData() never returns null.
void execParams(PGconn* conn, const char* sql, const QList<QByteArray>& values) {
    std::vector<const char*> ptrs;
    for (const QByteArray& v : values)
        ptrs.push_back(v.constData());
    PGresult* res = PQexecParams(conn, sql, int(ptrs.size()), nullptr, ptrs.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(res);
    // Copied before PQclear(), which frees the text along with the result.
    const std::string msg = PQresultErrorMessage(res);
    PQclear(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(msg);
}

} // namespace

HostDatabase::HostDatabase(const QString& dsn, const QString& embeddedBase) {
    if (!dsn.isEmpty()) {
        m_conn = erpdb::connectOrThrow(dsn);
        m_description = QStringLiteral("servidor: ") + QString::fromUtf8(PQdb(m_conn));
        return;
    }
    const QString base = embeddedBase.isEmpty() ? erpdb::PgCluster::defaultEmbeddedBase() : embeddedBase;
    m_cluster = std::make_unique<erpdb::PgCluster>(base, erpdb::PgCluster::Purpose::Embedded);
    // A constructor that throws gets no destructor call, so the connection and the server are
    // released here.
    try {
        openEmbedded(base);
    } catch (...) {
        if (m_conn)
            PQfinish(m_conn);
        m_cluster->stopWhenUnused(0);
        throw;
    }
}

void HostDatabase::openEmbedded(const QString& base) {
    erpdb::PgCluster& cluster = *m_cluster;
    const QString database = QString::fromLatin1(embeddedDatabase);
    if (cluster.ensureRunning()) {
        erpdb::createErpDatabase(cluster.conninfo(QStringLiteral("postgres")), database,
                                 cluster.conninfo(database));
        {
            // The demo company, so that a first start shows periods and invoices to work with, and the
            // person's own login.
            PGconn* conn = erpdb::connectOrThrow(cluster.conninfo(database));
            try {
                erpdb::generateDemo(conn, 1000);
                erpdb::createPersonLogin(conn, erpdb::PgCluster::personLogin());
            } catch (...) {
                PQfinish(conn);
                throw;
            }
            PQfinish(conn);
        }
        // Comes last: a first start broken off while filling leaves no ready mark, and the next
        // one creates the cluster anew.
        cluster.markReady(erpdb::schemaDigest());
    } else if (cluster.readyStamp() != erpdb::schemaDigest()) {
        // Made by another version of the module: its tables may not be what this one reads. It holds the
        // user's data, so it is never replaced without being asked.
        throw std::runtime_error(("O banco embutido em " + base +
                                  " foi criado por outra versão do módulo. Para recriá-lo com os dados de "
                                  "demonstração, remova essa pasta (os dados nela serão perdidos).")
                                     .toStdString());
    }
    m_conn = erpdb::connectOrThrow(cluster.personConninfo(database));
    m_description = QStringLiteral("banco embutido: ") + base;
}

HostDatabase::~HostDatabase() {
    // Read before PQfinish() frees the connection; the id keeps our own closing backend from
    // counting as another client.
    const int ownBackend = m_conn ? PQbackendPID(m_conn) : 0;
    if (m_conn)
        PQfinish(m_conn);
    // The embedded server lives as long as the host that started or took it over, unless another program
    // still works on it.
    if (m_cluster)
        m_cluster->stopWhenUnused(ownBackend);
}

void HostDatabase::startSession(double company) {
    execParams(m_conn, "SELECT korva.set_nls_parameters()", {});
    // Fifteen significant digits keep long codes whole: 1234567 stays "1234567", where the default
    // six would give "1.23457e+06".
    execParams(m_conn, "SELECT pkg_korva.set_empresa($1)", {QByteArray::number(company, 'g', 15)});
}

void HostDatabase::writeSessionRows(const QStringList& params) {
    int order = 0;
    for (const QString& p : params) {
        const int eq = int(p.indexOf(QLatin1Char('=')));
        // Refuses a missing '=' (-1) and an empty name (0). "LANGUAGE=1" in first place is stored
        // as "*BDE*LANGUAGE", "1", 1; in "A=b=c" the value is "b=c".
        if (eq <= 0)
            throw std::invalid_argument(("session parameter without NAME=VALUE: " + p).toStdString());
        execParams(m_conn, "INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                   {"*BDE*" + p.left(eq).toUtf8(), p.mid(eq + 1).toUtf8(), QByteArray::number(++order)});
    }
}
