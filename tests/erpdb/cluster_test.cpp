#include "platform/erpdb/ErpInit.h"
#include "platform/erpdb/PgCluster.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/SystemUser.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

namespace {

bool answers(const erpdb::PgCluster& c) {
    PGconn* conn = PQconnectdb(c.conninfo(QStringLiteral("postgres")).toUtf8().constData());
    const bool ok = PQstatus(conn) == CONNECTION_OK;
    PQfinish(conn);
    return ok;
}

pid_t postmasterPid(const erpdb::PgCluster& c) {
    QFile f(c.base() + QStringLiteral("/data/postmaster.pid"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(f.readLine().trimmed().toInt());
}

} // namespace

// The embedded default: created once, started again after a crash, made again when its creation was cut
// short.
TEST(PgCluster, SurvivesAKilledServerAndAHalfMadeCluster) {
    erpdb::PgCluster cluster(QStringLiteral("/tmp/korva-cluster-test-%1").arg(getpid()),
                             erpdb::PgCluster::Purpose::Tests);
    EXPECT_TRUE(cluster.ensureRunning()) << "first use creates it";
    cluster.markReady();
    ASSERT_TRUE(answers(cluster));

    // A run killed hard leaves its lock file and socket behind.
    const pid_t pid = postmasterPid(cluster);
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i)
        usleep(20000);
    EXPECT_FALSE(answers(cluster));
    EXPECT_FALSE(cluster.ensureRunning()) << "an existing cluster is started, not made again";
    EXPECT_TRUE(answers(cluster));

    // Without the ready mark the cluster was never filled: it is made again.
    cluster.stop();
    QFile::remove(cluster.base() + QStringLiteral("/korva-ready"));
    EXPECT_TRUE(cluster.ensureRunning());
    EXPECT_TRUE(answers(cluster));

    cluster.wipe();
    EXPECT_FALSE(QFileInfo::exists(cluster.base()));
}

// The test run's cluster admits its owner only, and the tests work as the person, not as a superuser.
TEST(PgCluster, AdmitsOnlyItsOwnerAndTheTestsWorkAsThePerson) {
    TestDatabase testDb;
    EXPECT_EQ(pgScalar(testDb.conn(), "SELECT concat(session_user, '|', rolsuper) FROM pg_roles "
                                      "WHERE rolname = session_user"),
              TestDatabase::person() + QStringLiteral("|f"));
    const QString sock = TestDatabase::clusterBase() + QStringLiteral("/sock");
    for (const QString& login : {erpdb::PgCluster::adminLogin(), TestDatabase::person()}) {
        const OtherSystemUser other(sock, login);
        if (!other.possible)
            GTEST_SKIP() << "acting as another system user needs root";
        EXPECT_FALSE(other.connected) << login.toStdString() << ": " << other.output.toStdString();
    }
}
