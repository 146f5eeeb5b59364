#pragma once

#include <QString>
#include <QStringList>

typedef struct pg_conn PGconn;

// The host's database: the embedded default (a private cluster in the user's data folder, created and filled
// on first use) or a server given by its connection string.
class HostDatabase {
public:
    // Empty dsn: the embedded default.
    explicit HostDatabase(const QString& dsn);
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
    PGconn* m_conn = nullptr;
    QString m_description;
};
