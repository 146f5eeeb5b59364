// The host's embedded default: who gets in, whose login the host works as, and how long its server lives.

#include "platform/erpdb/PgCluster.h"
#include "platform/host/HostDatabase.h"
#include "platform/host/HostSignals.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/SystemUser.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

TEST(EmbeddedDefault, AdmitsOnlyItsOwnerWorksAsThePersonAndStopsWithTheHost) {
    const QString base = QStringLiteral("/tmp/korva-host-test-%1").arg(getpid());
    erpdb::PgCluster cluster(base, erpdb::PgCluster::Purpose::Embedded);
    cluster.wipe();
    {
        HostDatabase host(QString(), base);
        EXPECT_EQ(pgScalar(host.conn(), "SELECT concat(session_user, '|', rolsuper) FROM pg_roles "
                                        "WHERE rolname = session_user"),
                  TestDatabase::person() + QStringLiteral("|f"));
        host.startSession(1); // a demo company the person was granted
        for (const QString& login : {erpdb::PgCluster::adminLogin(), TestDatabase::person()}) {
            const OtherSystemUser other(cluster.socketDir(), login);
            EXPECT_FALSE(other.possible && other.connected)
                << login.toStdString() << ": " << other.output.toStdString();
        }
    }
    EXPECT_FALSE(cluster.isRunning()) << "the server the host started stops when the host goes";

    // Left running by a host that crashed: the next host takes it over and stops it in its turn; while a
    // second host still works on it, the first to go leaves it running.
    cluster.ensureRunning();
    {
        auto first = std::make_unique<HostDatabase>(QString(), base);
        HostDatabase second(QString(), base);
        first.reset();
        EXPECT_TRUE(cluster.isRunning());
        EXPECT_EQ(pgScalar(second.conn(), "SELECT 1"), "1");
    }
    EXPECT_FALSE(cluster.isRunning());
    cluster.wipe();
}

// Ended from outside (SIGTERM, or Ctrl+C), the host leaves its event loop as its quit action makes it, so
// that it unloads the module and stops its server as above instead of dying with them running.
TEST(HostProgram, ARequestToEndTheProcessEndsTheEventLoopLikeTheQuitAction) {
    quitOnTermination();
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QTimer::singleShot(0, [sig] { ::raise(sig); });
        QTimer reserva; // only so that a handler that never comes cannot hang the test
        reserva.setSingleShot(true);
        QObject::connect(&reserva, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        reserva.start(30000);
        EXPECT_EQ(QCoreApplication::exec(), 0);
    }
}
