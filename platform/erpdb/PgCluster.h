#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace erpdb {

// A private PostgreSQL cluster: Unix socket only, no TCP, owned by this program.
// Serves the test runs (one per ctest run) and the host's embedded default.
// Only the operating-system user who runs this program gets in: the socket folder is closed to everyone else
// and the server checks the connecting user with the system (peer), mapping that one user to two logins:
// the administrator (the superuser that creates and fills databases) and the person's own login.
class PgCluster {
public:
    enum class Purpose { Tests, Embedded };

    PgCluster(QString base, Purpose purpose);

    // Wipes whatever is at the base (a stale cluster of a killed run included), creates and starts a new
    // cluster.
    void createFresh();
    // Starts the cluster at the base, creating it first when there is none or only a half-made one.
    // Returns true when it had to be created: the caller fills it and then calls markReady().
    bool ensureRunning();
    // Marks the cluster filled, with the stamp of what filled it (see readyStamp()).
    void markReady(const QByteArray& stamp = QByteArray());
    // The stamp markReady() wrote; empty when there is none.
    QByteArray readyStamp() const;
    void stop();
    // Stops the server unless a client other than the caller's own connection (its backend's process id) is
    // still connected: another program working on the same cluster keeps it.
    void stopWhenUnused(int ownBackendPid);
    void wipe();
    bool isRunning() const;

    QString base() const { return m_base; }
    QString socketDir() const { return m_base + QStringLiteral("/sock"); }
    // The administrator's connection string (superuser: creating, filling and dropping databases).
    QString conninfo(const QString& dbname) const;
    // The person's connection string: a login without superuser rights, the one the module works as.
    QString personConninfo(const QString& dbname) const;

    // The administrator's login name.
    static QString adminLogin();
    // The person's login name: the name of the operating-system user who runs this program.
    static QString personLogin();

    static QString binDir();
    // The embedded default's base folder for the current user.
    static QString defaultEmbeddedBase();
    // A new base folder with a private random name in /tmp (a folder every user may enter, as the server's
    // user must when we are root), made by this program and closed to everyone else.
    static QString newPrivateBase();

    // Makes the folder when it is absent and closes it to everyone but its owner, which becomes `owner` and
    // `group` (-1: the running user's). Refuses, before it changes anything, a path that is a symbolic link, not a
    // folder, or a folder owned by anyone but the running user or `owner`: a name another user could guess
    // must never make us hand over or change what a link planted there points to.
    static void makePrivateDir(const QString& path, int owner = -1, int group = -1);

private:
    void initdb();
    void start();
    // Runs a server binary, as the postgres user when we are root.
    int runServerTool(const QString& tool, const QStringList& args, QString* output = nullptr) const;
    void prepareDir(const QString& path) const;
    // Throws unless the base is absent or a real folder of ours (of the server's user when we are root):
    // what wipe() and initdb() may empty and hand over.
    void checkBase() const;
    // Admits only this program's operating-system user, as the administrator or as the person.
    void restrictAccess() const;

    QString m_base;
    Purpose m_purpose;
};

} // namespace erpdb
