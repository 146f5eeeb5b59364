#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace db {

class Dataset;

struct ResultDeleter {
    void operator()(PGresult* r) const;
};
using PgResult = std::unique_ptr<PGresult, ResultDeleter>;

// One statement ready for the server: text with $n, bound values in canonical text.
struct Statement {
    QString sql;      // as sent ($n placeholders)
    QString original; // as written (for error reports)
    std::vector<unsigned int> types;
    std::vector<QByteArray> values;
    std::vector<bool> nulls;
    QByteArray preparedName; // non-empty: run the prepared statement of that name
};

// A named database through which queries run. It adopts an open connection of the host (without connecting
// again and without its after-connect step) or connects by itself from its NAME=VALUE parameters and then
// runs its after-connect step. Outside a transaction every statement commits by itself; inside one, a failing
// statement undoes only itself, so that a caught error leaves the rest of the transaction usable.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& databaseName, QObject* parent = nullptr);
    ~Database() override;

    // The database registered under this name, matched without regard to case; nullptr when there is none.
    static Database* find(const QString& name);
    // As find(), but throws DbError when there is none.
    static Database& byName(const QString& name);

    const QString& databaseName() const { return m_name; }

    // Takes the host's open connection. Not a connect: the after-connect step does not run.
    void adoptHandle(PGconn* conn);
    // Lets go of an adopted connection without closing it (the host owns it).
    void dropHandle();
    PGconn* handle() const { return m_conn; }
    bool connected() const { return m_conn != nullptr; }
    bool adopted() const { return m_conn && !m_owned; }

    // Connects by itself from its parameters (when not connected yet) and runs the after-connect step.
    void open();
    // Closes every dataset, then lets go of the connection (closing it only when this object opened it).
    void close();
    void closeDatasets();

    // Parameters as NAME=VALUE lines.
    const QStringList& params() const { return m_params; }
    void setParams(const QStringList& lines) { m_params = lines; }
    // Value of NAME=VALUE by name, without regard to case; empty when missing.
    QString param(const QString& name) const;
    // Runs after the database connected by itself (never after adoptHandle).
    void setAfterConnect(std::function<void(Database&)> fn) { m_afterConnect = std::move(fn); }

    bool inTransaction() const;
    void startTransaction();
    // Throws when the server did not commit (a failed statement left the transaction to be rolled back).
    void commit();
    void rollback();
    // Undoes the work since the savepoint and lets go of it, leaving the transaction usable.
    void rollbackToSavepoint(const QString& name);

    // Runs one statement; connects first when needed. Inside a transaction a savepoint surrounds it.
    PgResult run(const Statement& st);
    // Runs a statement without parameters (session commands, cursors).
    PgResult run(const QString& sql);
    // Prepares `st.sql` under `name`.
    void prepare(const QByteArray& name, const Statement& st);
    void deallocate(const QByteArray& name);
    // A name for a prepared statement or cursor that no other object of this process uses.
    QByteArray newServerName(const char* kind);
    // Changes whenever the connection changes: prepared statements of an older epoch are gone.
    quint64 epoch() const { return m_epoch; }

    // Sends a statement without parameters (a cursor's next FETCH) and returns at once, so that the server
    // works while the caller does: takeResult() gives its result. One statement is in flight at a time;
    // whatever runs on the connection before the result is taken (another statement, another sendAsync, a
    // transaction's end) receives it first and keeps it for its taker. Inside a transaction it undoes only
    // itself on failure, as run() does.
    quint64 sendAsync(const QString& sql);
    // Waits for the statement sent under that ticket; throws its error.
    PgResult takeResult(quint64 ticket);
    // The result is not wanted: received (when still in flight) and dropped.
    void discardResult(quint64 ticket);

    void registerDataset(Dataset* ds);
    void unregisterDataset(Dataset* ds);

private:
    PgResult runPlain(const Statement& st);
    PgResult runGuarded(const Statement& st);
    PgResult runGuarded(const std::function<int(PGconn*)>& send, const QString& statement);
    // SAVEPOINT, the statement and RELEASE in one pipeline; false when the connection refused them.
    bool sendGuarded(const std::function<int(PGconn*)>& send);
    // The results of what sendGuarded sent: the statement's, or its error after going back to the savepoint.
    PgResult receiveGuarded(bool sent, const QString& statement);
    // Receives the statement in flight, if any, and keeps its result (or error) for its ticket.
    void receiveInFlight();
    // Drops every result kept or in flight (the connection goes or changes).
    void dropAsync();
    void checkConnectionUsable();
    QString conninfoFromParams() const;

    QString m_name;
    PGconn* m_conn = nullptr;
    bool m_owned = false;
    QStringList m_params;
    std::function<void(Database&)> m_afterConnect;
    QList<QPointer<Dataset>> m_datasets;
    quint64 m_epoch = 0;
    quint64 m_serverNames = 0;
    QByteArray m_nonce;

    struct InFlight {
        quint64 ticket;
        bool guarded;
        QString statement;
        bool inTransaction; // before it was sent: the server says "active" while it runs
        bool sent;
    };
    struct Received {
        PgResult result;
        std::exception_ptr error;
    };
    std::optional<InFlight> m_inFlight;
    std::map<quint64, Received> m_received;
    quint64 m_tickets = 0;
};

// Throws DbError built from a failed result (or from the connection when there is no result).
[[noreturn]] void throwResultError(PGconn* conn, const PGresult* res, const QString& statement);

} // namespace db
