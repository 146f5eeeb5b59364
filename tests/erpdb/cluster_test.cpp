#include "platform/erpdb/ErpInit.h"
#include "platform/erpdb/PgCluster.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/SystemUser.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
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

namespace {

struct EstadoPasta {
    bool existe = false;
    uid_t dono = 0;
    mode_t modo = 0;
    QStringList conteudo;
    bool operator==(const EstadoPasta&) const = default;
};

EstadoPasta estado(const QString& pasta) {
    EstadoPasta e;
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0)
        return e;
    e.existe = true;
    e.dono = st.st_uid;
    e.modo = st.st_mode & 07777;
    e.conteudo = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return e;
}

} // namespace

// A cluster folder name that another user could guess: a link planted there, a file, or a folder of another
// user is refused by every step that would empty, make or hand over the folder, and nothing behind it changes.
TEST(PgCluster, RefusesABaseThatIsALinkOrNotItsOwnAndChangesNothingBehindIt) {
    QTemporaryDir dir;
    const QString vitima = dir.filePath(QStringLiteral("vitima"));
    ASSERT_TRUE(QDir().mkdir(vitima));
    ASSERT_TRUE(QFile::setPermissions(vitima, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther));
    {
        QFile f(vitima + QStringLiteral("/dados"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de outro");
    }
    const EstadoPasta antes = estado(vitima);
    const QString base = dir.filePath(QStringLiteral("base"));
    // Copied: getpwnam's answer is overwritten by the next call.
    const struct passwd* pw = getpwnam("nobody");
    const std::optional<std::pair<uid_t, gid_t>> nobody =
        pw ? std::optional(std::pair(pw->pw_uid, pw->pw_gid)) : std::nullopt;
    const struct {
        const char* nome;
        std::function<bool()> planta; // false: not possible here
    } bases[] = {
        {"a link to another folder", [&] { return QFile::link(vitima, base); }},
        {"a file", [&] {
             QFile f(base);
             return f.open(QIODevice::WriteOnly);
         }},
        {"another user's folder", [&] {
             return geteuid() == 0 && nobody && QDir().mkdir(base) &&
                    ::chown(QFile::encodeName(base).constData(), nobody->first, nobody->second) == 0;
         }},
    };
    const struct {
        const char* nome;
        std::function<void(erpdb::PgCluster&)> faz;
    } passos[] = {
        {"wipe", [](erpdb::PgCluster& c) { c.wipe(); }},
        {"createFresh", [](erpdb::PgCluster& c) { c.createFresh(); }},
        {"ensureRunning", [](erpdb::PgCluster& c) { c.ensureRunning(); }},
        {"makePrivateDir", [](erpdb::PgCluster& c) { erpdb::PgCluster::makePrivateDir(c.base()); }},
    };
    for (const auto& b : bases) {
        for (const auto& p : passos) {
            SCOPED_TRACE(std::string(b.nome) + ", " + p.nome);
            if (!b.planta()) {
                QFile::remove(base);
                QDir(base).removeRecursively();
                continue;
            }
            const EstadoPasta plantada = estado(base);
            erpdb::PgCluster cluster(base, erpdb::PgCluster::Purpose::Tests);
            EXPECT_THROW(p.faz(cluster), std::runtime_error);
            EXPECT_EQ(estado(vitima), antes);
            EXPECT_EQ(estado(base), plantada);
            if (QFileInfo(base).isSymLink() || QFileInfo(base).isFile())
                ASSERT_TRUE(QFile::remove(base));
            else
                ASSERT_TRUE(QDir(base).removeRecursively());
        }
    }
}

// The run's cluster and a new private base: real folders with random names, closed to everyone else.
TEST(PgCluster, PrivateBasesHaveRandomNamesAndAreClosedToOthers) {
    const QString a = erpdb::PgCluster::newPrivateBase();
    const QString b = erpdb::PgCluster::newPrivateBase();
    EXPECT_NE(a, b);
    for (const QString& pasta : {a, b, TestDatabase::clusterBase()}) {
        SCOPED_TRACE(pasta.toStdString());
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(pasta).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, mode_t(0700));
    }
    for (const QString& pasta : {a, b})
        erpdb::PgCluster(pasta, erpdb::PgCluster::Purpose::Tests).wipe();
    EXPECT_FALSE(QFileInfo::exists(a));
}
