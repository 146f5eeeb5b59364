#include "platform/host/HostDatabase.h"

#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpInit.h"
#include "platform/erpdb/PgCluster.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <stdexcept>

namespace {

const char* const embeddedDatabase = "korva";

void execParams(PGconn* conn, const char* sql, const QList<QByteArray>& values) {
    std::vector<const char*> ptrs;
    for (const QByteArray& v : values)
        ptrs.push_back(v.constData());
    PGresult* res = PQexecParams(conn, sql, int(ptrs.size()), nullptr, ptrs.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(res);
    const std::string msg = PQresultErrorMessage(res);
    PQclear(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(msg);
}

} // namespace

HostDatabase::HostDatabase(const QString& dsn) {
    if (!dsn.isEmpty()) {
        m_conn = erpdb::connectOrThrow(dsn);
        m_description = QStringLiteral("servidor: ") + QString::fromUtf8(PQdb(m_conn));
        return;
    }
    erpdb::PgCluster cluster(erpdb::PgCluster::defaultEmbeddedBase(), erpdb::PgCluster::Purpose::Embedded);
    if (cluster.ensureRunning()) {
        erpdb::createErpDatabase(cluster.conninfo(QStringLiteral("postgres")),
                                 QString::fromLatin1(embeddedDatabase),
                                 cluster.conninfo(QString::fromLatin1(embeddedDatabase)));
        {
            // The demo company, so that a first start shows periods and invoices to work with.
            PGconn* conn = erpdb::connectOrThrow(cluster.conninfo(QString::fromLatin1(embeddedDatabase)));
            try {
                erpdb::generateDemo(conn, 1000);
            } catch (...) {
                PQfinish(conn);
                throw;
            }
            PQfinish(conn);
        }
        cluster.markReady(erpdb::schemaDigest());
    } else if (cluster.readyStamp() != erpdb::schemaDigest()) {
        // Made by another version of the module: its tables may not be what this one reads. It holds the
        // user's data, so it is never replaced without being asked.
        throw std::runtime_error(("O banco embutido em " + cluster.base() +
                                  " foi criado por outra versão do módulo. Para recriá-lo com os dados de "
                                  "demonstração, remova essa pasta (os dados nela serão perdidos).")
                                     .toStdString());
    }
    m_conn = erpdb::connectOrThrow(cluster.conninfo(QString::fromLatin1(embeddedDatabase)));
    m_description = QStringLiteral("banco embutido: ") + cluster.base();
}

HostDatabase::~HostDatabase() {
    if (m_conn)
        PQfinish(m_conn);
}

void HostDatabase::startSession(double company) {
    execParams(m_conn, "SELECT korva.set_nls_parameters()", {});
    execParams(m_conn, "SELECT pkg_korva.set_empresa($1)", {QByteArray::number(company, 'g', 15)});
}

void HostDatabase::writeSessionRows(const QStringList& params) {
    int order = 0;
    for (const QString& p : params) {
        const int eq = int(p.indexOf(QLatin1Char('=')));
        if (eq <= 0)
            throw std::invalid_argument(("session parameter without NAME=VALUE: " + p).toStdString());
        execParams(m_conn, "INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                   {"*BDE*" + p.left(eq).toUtf8(), p.mid(eq + 1).toUtf8(), QByteArray::number(++order)});
    }
}
