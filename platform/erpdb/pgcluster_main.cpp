// korva-pgcluster start|stop <record>
// The private cluster of one test run, in a folder with a private random name that <record> (a file of the
// build folder) names: start wipes the cluster a killed run left, creates a new folder and cluster and the
// template database "korva_tpl" holding the ERP database, and writes the folder's name into <record>; stop
// stops the cluster, removes its folder and the record.

#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpInit.h"
#include "platform/erpdb/PgCluster.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <exception>
#include <libpq-fe.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("start") && args[1] != QLatin1String("stop"))) {
        std::fprintf(stderr, "usage: korva-pgcluster start|stop <record>\n");
        return 2;
    }
    const QString record = args[2];
    try {
        // The cluster of the run before, if any: a killed run leaves it behind.
        QFile previous(record);
        if (previous.open(QIODevice::ReadOnly)) {
            const QString base = QString::fromUtf8(previous.readAll()).trimmed();
            previous.close();
            if (!base.isEmpty())
                erpdb::PgCluster(base, erpdb::PgCluster::Purpose::Tests).wipe();
            QFile::remove(record);
        }
        if (args[1] == QLatin1String("stop"))
            return 0;
        erpdb::PgCluster cluster(erpdb::PgCluster::newPrivateBase(), erpdb::PgCluster::Purpose::Tests);
        {
            QSaveFile out(record);
            const QByteArray text = cluster.base().toUtf8() + '\n';
            if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
                throw std::runtime_error(("cannot write " + record).toStdString());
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
