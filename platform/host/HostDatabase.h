#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace erpdb {
class PgCluster;
}

typedef struct pg_conn PGconn;

// The host's database: the embedded default (a private cluster in the user's data folder, created and filled
// on first use) or a server given by its connection string. On the embedded default the host works as the
// person's own login, not as the cluster's superuser, and the server stops when the host lets go of it (one
// left running by a host that crashed is taken over).
class HostDatabase {
public:
    // Empty dsn: the embedded default, in `embeddedBase` (the user's data folder when empty).
    explicit HostDatabase(const QString& dsn, const QString& embeddedBase = QString());
    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    PGconn* conn() const { return m_conn; }
    const QString& description() const { return m_description; }

    // The ERP's login steps the module expects of the host: session settings and company.
    void startSession(double company);
    // Writes the "*BDE*" session rows (NAME=VALUE each) on this connection, in the order given.
    void writeSessionRows(const QStringList& params);

private:
    void openEmbedded(const QString& base);

    std::unique_ptr<erpdb::PgCluster> m_cluster;
    PGconn* m_conn = nullptr;
    QString m_description;
};
