// korva-pgcluster start|stop <base>
// The private cluster of one test run: start wipes whatever a killed run left at <base>, creates a cluster
// and the template database "korva_tpl" holding the ERP database; stop stops it and removes <base>.

#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpInit.h"
#include "platform/erpdb/PgCluster.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <libpq-fe.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("start") && args[1] != QLatin1String("stop"))) {
        std::fprintf(stderr, "usage: korva-pgcluster start|stop <base>\n");
        return 2;
    }
    erpdb::PgCluster cluster(args[2], erpdb::PgCluster::Purpose::Tests);
    try {
        if (args[1] == QLatin1String("stop")) {
            cluster.wipe();
            return 0;
        }
        cluster.createFresh();
        erpdb::createErpDatabase(cluster.conninfo(QStringLiteral("postgres")), QStringLiteral("korva_tpl"),
                                 cluster.conninfo(QStringLiteral("korva_tpl")));
        {
            // Every test database starts with a small demo company (the template is made once per run).
            PGconn* tpl = erpdb::connectOrThrow(cluster.conninfo(QStringLiteral("korva_tpl")));
            try {
                erpdb::generateDemo(tpl, 40);
                // The tests work as the person, the way the host does.
                erpdb::createPersonLogin(tpl, erpdb::PgCluster::personLogin());
            } catch (...) {
                PQfinish(tpl);
                throw;
            }
            PQfinish(tpl);
        }
        // No session may stay on the template, or cloning it waits and fails.
        PGconn* admin = erpdb::connectOrThrow(cluster.conninfo(QStringLiteral("postgres")));
        try {
            erpdb::execOrThrow(
                admin,
                QStringLiteral("ALTER DATABASE korva_tpl WITH IS_TEMPLATE true ALLOW_CONNECTIONS false"));
        } catch (...) {
            PQfinish(admin);
            throw;
        }
        PQfinish(admin);
        cluster.markReady();
        std::printf("test cluster ready at %s\n", qPrintable(cluster.base()));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korva-pgcluster: %s\n", e.what());
        return 1;
    }
}
