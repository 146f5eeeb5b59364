#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace erpdb {

// A private PostgreSQL cluster: Unix socket only, no TCP, owned by this program.
// Serves the test runs (one per ctest run) and the host's embedded default.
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
    void wipe();
    bool isRunning() const;

    QString base() const { return m_base; }
    QString socketDir() const { return m_base + QStringLiteral("/sock"); }
    QString conninfo(const QString& dbname) const;

    static QString binDir();
    // The embedded default's base folder for the current user.
    static QString defaultEmbeddedBase();

private:
    void initdb();
    void start();
    // Runs a server binary, as the postgres user when we are root.
    int runServerTool(const QString& tool, const QStringList& args, QString* output = nullptr) const;
    void prepareDir(const QString& path) const;

    QString m_base;
    Purpose m_purpose;
};

} // namespace erpdb
