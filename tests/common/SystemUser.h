#pragma once

#include "platform/erpdb/PgCluster.h"

#include <QProcess>
#include <QString>
#include <unistd.h>

// Whether another operating-system user ("nobody") gets into the cluster whose socket folder is given, as
// `login`. Needs root to act as that user: `possible` is false otherwise.
struct OtherSystemUser {
    bool possible = false;
    bool connected = false;
    QString output;

    OtherSystemUser(const QString& socketDir, const QString& login) {
        if (geteuid() != 0)
            return;
        possible = true;
        QProcess psql;
        psql.setWorkingDirectory(QStringLiteral("/"));
        psql.setProcessChannelMode(QProcess::MergedChannels);
        psql.start(QStringLiteral("runuser"),
                   {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                    erpdb::PgCluster::binDir() + QStringLiteral("/psql"), QStringLiteral("-X"),
                    QStringLiteral("host=%1 port=5432 user=%2 dbname=postgres connect_timeout=5")
                        .arg(socketDir, login),
                    QStringLiteral("-c"), QStringLiteral("SELECT 1")});
        psql.waitForFinished(30000);
        output = QString::fromLocal8Bit(psql.readAll());
        connected = psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
    }
};
