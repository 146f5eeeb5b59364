/*
 * Creates, starts, stops and deletes a private PostgreSQL cluster under one base folder, reached
 * through a Unix socket. ensureRunning reuses a cluster that carries the ready mark and otherwise
 * rebuilds it through createFresh, which runs wipe, initdb and start in that order. The server's
 * programs go through runServerTool, which changes to the postgres user when the program runs as
 * root, because the server refuses to run as root. The methods decide by what is on disk (the pid
 * file, PG_VERSION, the mark), not by flags in the object, so a later run can pick up a cluster
 * made by an earlier one.
 */
#include "platform/erpdb/PgCluster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KORVA_PG_BINDIR
// The build can define another folder, and the environment variable read in binDir overrides both.
#define KORVA_PG_BINDIR "/usr/lib/postgresql/15/bin"
#endif

namespace erpdb {

namespace {

bool runningAsRoot() {
    return geteuid() == 0;
}

// getpwnam returns storage that a later lookup may overwrite, so take the numbers out at once and
// do not keep the pointer.
struct passwd* serverUser() {
    struct passwd* pw = getpwnam("postgres");
    if (!pw)
        throw std::runtime_error(
            "PostgreSQL's 'postgres' user does not exist: install postgresql-15 (scripts/setup)");
    return pw;
}

// Name of the file that tells a finished cluster from one whose creation was interrupted.
const char* const readyMark = "korva-ready";

std::runtime_error refusal(const QString& path, const char* why) {
    return std::runtime_error(("refusing to use " + path + ": " + QString::fromUtf8(why)).toStdString());
}

// Whether a folder's owner is one we may take as ours: the running user, or `other` (the server's user).
bool ownedByUs(uid_t owner, int other) {
    // With other = -1 just the running user passes. The sign test must come before the cast, which
    // would turn -1 into a huge uid.
    return owner == geteuid() || (other >= 0 && owner == uid_t(other));
}

// Throws unless `path` is absent or a real folder owned by the running user or `other`.
void checkOwnFolder(const QString& path, int other) {
    struct stat st {};
    // lstat describes a link itself where stat would follow it, and the link test below depends on
    // that. A missing path passes, so that it can be created afterwards.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return;
        throw refusal(path, std::strerror(errno));
    }
    if (S_ISLNK(st.st_mode))
        throw refusal(path, "it is a symbolic link");
    if (!S_ISDIR(st.st_mode))
        throw refusal(path, "it is not a folder");
    if (!ownedByUs(st.st_uid, other))
        throw refusal(path, "it belongs to another user");
}

// The server's user when we are root (it owns the cluster's folders then), -1 otherwise.
int serverUid() {
    return runningAsRoot() ? int(serverUser()->pw_uid) : -1;
}

} // namespace

void PgCluster::makePrivateDir(const QString& path, int owner, int group) {
    const QByteArray name = QFile::encodeName(path);
    // The mode is 0700 from the start, so a new folder is never open to others. EEXIST is accepted
    // because the checks below judge whatever is already there.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error(("cannot create " + path + ": " + std::strerror(errno)).toStdString());
    // Everything below works on the folder opened without following a link, so what was checked is what
    // gets changed.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw refusal(path, errno == ELOOP ? "it is a symbolic link" : "it is not a folder");
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && ownedByUs(st.st_uid, owner);
    // ours and ok are kept apart so that the descriptor is closed once, before either error is
    // thrown, and the message still tells a foreign folder from a failed change.
    bool ok = ours;
    // A negative owner leaves the ownership as it is; changing it to another user takes root.
    if (ok && owner >= 0)
        ok = ::fchown(fd, uid_t(owner), gid_t(group)) == 0;
    if (ok)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    if (!ours)
        throw refusal(path, "it belongs to another user");
    if (!ok)
        throw std::runtime_error(("cannot close " + path + " to other users").toStdString());
}

QString PgCluster::newPrivateBase() {
    QByteArray name("/tmp/korva-pg-XXXXXX");
    // mkdtemp replaces the X's inside the buffer and creates the folder with mode 0700, so two
    // calls never share a folder. Removing it is left to whoever asked for it.
    if (!::mkdtemp(name.data()))
        throw std::runtime_error(std::string("cannot create a folder in /tmp: ") + std::strerror(errno));
    return QFile::decodeName(name);
}

void PgCluster::checkBase() const {
    checkOwnFolder(m_base, serverUid());
}

// cleanPath drops a trailing slash, which initdb needs: the parent of "/x/pg/" would come out as
// "/x/pg" itself instead of "/x".
PgCluster::PgCluster(QString base, Purpose purpose)
    : m_base(QDir::cleanPath(std::move(base))), m_purpose(purpose) {}

QString PgCluster::binDir() {
    const QByteArray env = qgetenv("KORVA_PG_BINDIR");
    return env.isEmpty() ? QStringLiteral(KORVA_PG_BINDIR) : QString::fromLocal8Bit(env);
}

QString PgCluster::defaultEmbeddedBase() {
    // The server cannot run as root, and the postgres user cannot enter root's home folder.
    if (runningAsRoot())
        return QStringLiteral("/var/lib/korva-host/pg");
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/korva-host/pg");
}

QString PgCluster::adminLogin() {
    return QStringLiteral("postgres");
}

QString PgCluster::personLogin() {
    // The effective user is what peer authentication sees at the other end of the socket, so this
    // name must come from geteuid.
    const struct passwd* pw = getpwuid(geteuid());
    if (!pw)
        throw std::runtime_error("the operating-system user running this program has no name");
    return QString::fromLocal8Bit(pw->pw_name);
}

// A host that starts with a slash is a socket folder to libpq. No TCP is involved: the port just
// forms part of the socket's file name and must match the one initdb configures.
QString PgCluster::conninfo(const QString& dbname) const {
    return QStringLiteral("host='%1' port=5432 user='%2' dbname='%3'").arg(socketDir(), adminLogin(), dbname);
}

QString PgCluster::personConninfo(const QString& dbname) const {
    return QStringLiteral("host='%1' port=5432 user='%2' dbname='%3'").arg(socketDir(), personLogin(), dbname);
}

// Returns the tool's exit code, or -1 when it crashed. Error output is merged into *output, so
// callers can put it in their messages.
int PgCluster::runServerTool(const QString& tool, const QStringList& args, QString* output) const {
    QProcess proc;
    // The server user must be able to enter the working folder.
    proc.setWorkingDirectory(QStringLiteral("/"));
    proc.setProcessChannelMode(QProcess::MergedChannels);
    const QString exe = binDir() + QLatin1Char('/') + tool;
    if (runningAsRoot()) {
        // The "--" keeps runuser from taking the tool's own options, such as -D, as its own.
        QStringList all{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), exe};
        all += args;
        proc.start(QStringLiteral("runuser"), all);
    } else {
        proc.start(exe, args);
    }
    if (!proc.waitForStarted(10000))
        throw std::runtime_error(("cannot start " + exe).toStdString());
    proc.waitForFinished(120000);
    const QString out = QString::fromLocal8Bit(proc.readAll());
    if (output)
        *output = out;
    return proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
}

void PgCluster::prepareDir(const QString& path) const {
    // Nobody but the server's user may look into the cluster or reach its socket.
    if (runningAsRoot())
        makePrivateDir(path, int(serverUser()->pw_uid), int(serverUser()->pw_gid));
    else
        makePrivateDir(path);
}

void PgCluster::restrictAccess() const {
    const auto writeConf = [this](const char* name, const QByteArray& text) {
        // The file exists (initdb made it) and keeps its owner and mode.
        QFile f(m_base + QStringLiteral("/data/") + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
            throw std::runtime_error(("cannot write " + f.fileName()).toStdString());
    };
    // Replaces the rules initdb wrote. "map=owner" refers to the map in the next file, so the name
    // must be the same in both.
    writeConf("pg_hba.conf", "# Only the cluster's owner, over the Unix socket, as the system knows him.\n"
                             "local all all peer map=owner\n");
    // For a system user clerk the map holds clerk to postgres and clerk to clerk: that user may
    // log in as the administrator or under his own name, and nobody else gets in.
    const QByteArray system = personLogin().toUtf8();
    writeConf("pg_ident.conf", "owner \"" + system + "\" \"" + adminLogin().toUtf8() + "\"\n" +
                                   "owner \"" + system + "\" \"" + system + "\"\n");
}

bool PgCluster::isRunning() const {
    // initdb writes PG_VERSION, so without it there is no cluster and no need to start pg_ctl.
    if (!QFileInfo::exists(m_base + QStringLiteral("/data/PG_VERSION")))
        return false;
    return runServerTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_base + QStringLiteral("/data"),
                                                    QStringLiteral("status")}) == 0;
}

// The pid file exists while a server runs, and may outlive one that was killed. The exit code is
// not looked at; wipe checks the file again instead. A fast stop ends open sessions and rolls back
// their transactions.
void PgCluster::stop() {
    if (!QFileInfo::exists(m_base + QStringLiteral("/data/postmaster.pid")))
        return;
    runServerTool(QStringLiteral("pg_ctl"),
                  {QStringLiteral("-D"), m_base + QStringLiteral("/data"), QStringLiteral("-m"),
                   QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"),
                   QStringLiteral("stop")});
}

void PgCluster::stopWhenUnused(int ownBackendPid) {
    if (!QFileInfo::exists(m_base + QStringLiteral("/data/postmaster.pid")))
        return;
    PGconn* conn = PQconnectdb(conninfo(QStringLiteral("postgres")).toUtf8().constData());
    bool others = false;
    if (PQstatus(conn) == CONNECTION_OK) {
        // Counts client sessions other than this one and the caller's own, given by ownBackendPid.
        // The server's background processes have another backend_type and do not keep it running.
        // When just the caller's session is left, the count is 0 and the cluster stops.
        const QByteArray own = QByteArray::number(ownBackendPid);
        const char* values[] = {own.constData()};
        PGresult* r = PQexecParams(conn,
                                   "SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend' "
                                   "AND pid <> pg_backend_pid() AND pid <> CAST($1 AS integer)",
                                   1, nullptr, values, nullptr, nullptr, 0);
        others = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)).toInt() > 0;
        PQclear(r);
    }
    PQfinish(conn);
    if (!others)
        stop();
}

void PgCluster::wipe() {
    // Never stop, empty or delete through a link or another user's folder.
    checkBase();
    stop();
    // A server left running by a killed run may survive a failed 'fast' stop: ask harder.
    if (QFileInfo::exists(m_base + QStringLiteral("/data/postmaster.pid")))
        runServerTool(QStringLiteral("pg_ctl"),
                      {QStringLiteral("-D"), m_base + QStringLiteral("/data"), QStringLiteral("-m"),
                       QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    // Deleting comes after the stops because a running server still uses these files. The ready
    // mark goes with the folder, so if the rebuilding is interrupted, ensureRunning starts over.
    QDir(m_base).removeRecursively();
}

void PgCluster::initdb() {
    // Every parent must be enterable by the server's user.
    const QString parent = QFileInfo(m_base).path();
    QDir().mkpath(parent);
    checkBase();
    // The initdb tool runs as the server's user and creates data inside this folder, so the folder
    // must exist and belong to that user first.
    prepareDir(m_base);
    prepareDir(socketDir());
    QStringList args{
        QStringLiteral("-D"),       m_base + QStringLiteral("/data"),   QStringLiteral("-U"),
        adminLogin(),               QStringLiteral("--auth-local=peer"), QStringLiteral("--auth-host=reject"),
        QStringLiteral("-E"),
        QStringLiteral("UTF8"),     QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-instructions")};
    // A cluster for tests gives up surviving a crash in return for speed, here and in the settings
    // at the end.
    if (m_purpose == Purpose::Tests)
        args << QStringLiteral("--no-sync");
    QString out;
    if (runServerTool(QStringLiteral("initdb"), args, &out) != 0)
        throw std::runtime_error(("initdb failed: " + out).toStdString());
    // Needs the files initdb has just made, and must come before start so that the server's first
    // run already uses these rules.
    restrictAccess();

    QFile conf(m_base + QStringLiteral("/data/postgresql.conf"));
    if (!conf.open(QIODevice::Append | QIODevice::Text))
        throw std::runtime_error("cannot write postgresql.conf");
    // Appending is enough to override the defaults, since PostgreSQL takes the last value of a
    // setting that appears twice. The empty listen_addresses turns TCP off, which leaves the
    // socket as the one way in.
    QByteArray extra = "\n# private cluster of the fiscal-assessment module\n"
                       "listen_addresses = ''\n"
                       "port = 5432\n"
                       "unix_socket_directories = '" +
                       socketDir().toUtf8() +
                       "'\n"
                       "unix_socket_permissions = 0700\n"
                       // The module's statements are many, short or read once: compiling them (JIT) costs more
                       // than it saves, and a query the planner overrates can spend seconds compiling.
                       "jit = off\n";
    if (m_purpose == Purpose::Tests)
        extra += "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\nmax_connections = 200\n";
    conf.write(extra);
}

// With -w, pg_ctl returns once the server accepts connections or the 30 seconds are over, so
// callers can connect right after this.
void PgCluster::start() {
    QString out;
    const int rc =
        runServerTool(QStringLiteral("pg_ctl"),
                      {QStringLiteral("-D"), m_base + QStringLiteral("/data"), QStringLiteral("-l"),
                       m_base + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"),
                       QStringLiteral("30"), QStringLiteral("start")},
                      &out);
    if (rc != 0) {
        QFile log(m_base + QStringLiteral("/server.log"));
        QString tail;
        // pg_ctl itself says little about the cause, so the last 2000 bytes of the server's log go
        // into the message.
        if (log.open(QIODevice::ReadOnly))
            tail = QString::fromLocal8Bit(log.readAll().right(2000));
        throw std::runtime_error(
            ("cannot start the PostgreSQL cluster at " + m_base + ": " + out + tail).toStdString());
    }
}

// The wipe comes first because initdb refuses a data folder that is not empty. No ready mark is
// written here: the new cluster is still without content.
void PgCluster::createFresh() {
    wipe();
    initdb();
    start();
}

// Call it after the cluster has been filled. The stamp replaces an earlier one, and readyStamp
// gives it back unchanged for comparison.
void PgCluster::markReady(const QByteArray& stamp) {
    QFile mark(m_base + QStringLiteral("/") + QLatin1String(readyMark));
    if (!mark.open(QIODevice::WriteOnly) || mark.write(stamp) != stamp.size())
        throw std::runtime_error(("cannot write " + mark.fileName()).toStdString());
}

QByteArray PgCluster::readyStamp() const {
    QFile mark(m_base + QStringLiteral("/") + QLatin1String(readyMark));
    // An empty result can mean a missing mark or one written with an empty stamp.
    return mark.open(QIODevice::ReadOnly) ? mark.readAll() : QByteArray();
}

// True means a new cluster that the caller still has to fill and then mark with markReady; until
// that is done, each call wipes it and starts again. False means the marked cluster was kept, and
// started if it was down.
bool PgCluster::ensureRunning() {
    checkBase();
    if (!QFileInfo::exists(m_base + QStringLiteral("/") + QLatin1String(readyMark))) {
        createFresh();
        return true;
    }
    if (!isRunning())
        start();
    return false;
}

} // namespace erpdb
