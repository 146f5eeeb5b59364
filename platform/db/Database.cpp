/*
 * Wraps one libpq connection, opened here or borrowed from a host, and runs statements on it
 * synchronously or by ticket. Inside a transaction a statement travels between a savepoint and its
 * release, so a failure undoes that statement and leaves the transaction usable. Only one
 * asynchronous statement is in flight at a time: methods that need the connection first call
 * receiveInFlight, which stores its result or error until takeResult collects it. Failed results
 * become DbError through throwResultError. m_owned decides whether close may end the connection,
 * and m_epoch moves on when the connection changes.
 */
#include "platform/db/Database.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <libpq-fe.h>

namespace db {

void ResultDeleter::operator()(PGresult* r) const {
    PQclear(r);
}

namespace {

// Holds plain pointers: the constructor adds each Database and the destructor removes it, so the
// list never owns one.
QList<Database*>& registry() {
    static QList<Database*> list;
    return list;
}

QString diag(const PGresult* res, int field) {
    const char* v = res ? PQresultErrorField(res, field) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// Everything else counts as failure, including a null result, which libpq reports as a fatal
// error.
bool succeeded(const PGresult* r) {
    const ExecStatusType s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

// Statements that open, end or mark transactions cannot sit inside the per-statement savepoint.
bool isTransactionControl(const QString& sql) {
    // The closing \b keeps longer words out, and ROLLBACK TO SAVEPOINT matches through its first
    // word. PREPARE matches only as PREPARE TRANSACTION, so preparing an ordinary statement stays
    // guarded.
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s*(BEGIN|COMMIT|ROLLBACK|START\\s+TRANSACTION|END|ABORT|SAVEPOINT|RELEASE|PREPARE\\s+"
            "TRANSACTION)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

QString quoteConninfo(const QString& v) {
    QString out = v;
    // Backslashes are doubled first; in the other order the backslash added before a quote would
    // be doubled too. For example, a'b becomes 'a\'b'.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace

void throwResultError(PGconn* conn, const PGresult* res, const QString& statement) {
    QString text = res ? QString::fromUtf8(PQresultErrorMessage(res)) : QString();
    if (text.isEmpty() && conn)
        text = QString::fromUtf8(PQerrorMessage(conn));
    text = text.trimmed();
    QString state = diag(res, PG_DIAG_SQLSTATE);
    // A broken connection gives no SQLSTATE of its own, so the standard code for a connection
    // failure is filled in.
    if (state.isEmpty() && conn && PQstatus(conn) == CONNECTION_BAD)
        state = QStringLiteral("08006");
    // The raw text carries its code after the severity ("ERROR:  23505: duplicate key ..."): the error
    // screen chooses its user texts by that code.
    const QString severity = diag(res, PG_DIAG_SEVERITY);
    // The 3 is the length of the colon and two spaces. With severity "ERROR" the code goes in at 5
    // + 3 = 8, just before the message. A text that does not start that way is left alone.
    if (!state.isEmpty() && !severity.isEmpty() && text.startsWith(severity + QStringLiteral(":  ")))
        text.insert(severity.size() + 3, state + QStringLiteral(": "));
    throw DbError(text, state, statement, diag(res, PG_DIAG_MESSAGE_PRIMARY),
                  diag(res, PG_DIAG_MESSAGE_DETAIL));
}

Database::Database(const QString& databaseName, QObject* parent) : QObject(parent), m_name(databaseName) {
    m_nonce = QByteArray::number(QRandomGenerator::global()->generate(), 16);
    registry().append(this);
}

Database::~Database() {
    registry().removeAll(this);
    close();
}

// Names compare without regard to case, and of two equal names the one registered first is found.
Database* Database::find(const QString& name) {
    for (Database* d : registry())
        if (d->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

Database& Database::byName(const QString& name) {
    if (Database* d = find(name))
        return *d;
    throw DbError(QStringLiteral("Database '%1' not found").arg(name));
}

// Borrows a connection that the caller keeps and must finish. The handle is checked before any
// state changes, so a refused one leaves the current connection in place. Adopting the same handle
// again keeps the epoch and the pending results.
void Database::adoptHandle(PGconn* conn) {
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        throw DbError(QStringLiteral("The database handle given is not an open connection"),
                      QStringLiteral("08003"));
    if (m_conn && m_owned && m_conn != conn)
        close();
    if (m_conn != conn) {
        // Must come before m_conn changes, because a pending result has to be read from the
        // connection it was sent on.
        dropAsync();
        ++m_epoch;
    }
    m_conn = conn;
    m_owned = false;
}

void Database::dropHandle() {
    // Only a borrowed handle is let go here; a connection opened by this object ends through
    // close.
    if (m_owned)
        return;
    dropAsync();
    m_conn = nullptr;
    ++m_epoch;
}

QString Database::param(const QString& name) const {
    for (const QString& line : m_params) {
        // Only the first '=' separates name and value, so "DSN=host=a port=1" gives "host=a
        // port=1". The value is returned untrimmed.
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

QString Database::conninfoFromParams() const {
    // The parameters a stand-alone connection understands; any other parameter of the host's is ignored.
    static const struct {
        const char* param;
        const char* keyword;
    } map[] = {{"SERVER NAME", "host"}, {"HOST", "host"},      {"PORT", "port"}, {"DATABASE NAME", "dbname"},
               {"DBNAME", "dbname"},    {"USER NAME", "user"}, {"USER", "user"}, {"PASSWORD", "password"}};
    QStringList parts;
    const QString dsn = param(QStringLiteral("DSN"));
    if (!dsn.isEmpty())
        parts << dsn;
    // These come after the DSN because libpq keeps the last value given for a keyword, so a single
    // parameter overrides the DSN. Empty ones are left out, which lets libpq use its defaults.
    for (const auto& m : map) {
        const QString v = param(QLatin1String(m.param));
        if (!v.isEmpty())
            parts << QLatin1String(m.keyword) + QLatin1Char('=') + quoteConninfo(v);
    }
    parts << QStringLiteral("application_name=korva_apuracao");
    return parts.join(QLatin1Char(' '));
}

void Database::open() {
    if (m_conn)
        return;
    PGconn* conn = PQconnectdb(conninfoFromParams().toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message is copied first because PQfinish frees the memory it lives in.
        const QString msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw DbError(msg, QStringLiteral("08001"));
    }
    m_conn = conn;
    m_owned = true;
    ++m_epoch;
    // The handler runs with m_conn already set, so it can run statements through this object. If
    // it throws, the connection is closed again and the caller gets the handler's exception.
    if (m_afterConnect) {
        try {
            m_afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::closeDatasets() {
    // Works on a copy, so the loop stays valid if closing a dataset changes the list. The QPointer
    // test skips datasets destroyed meanwhile.
    const auto sets = m_datasets;
    for (const QPointer<Dataset>& ds : sets)
        if (ds)
            ds->close();
}

void Database::close() {
    // Datasets close and pending results are read while the connection is still there; only then
    // is it finished, and only if it is owned.
    closeDatasets();
    dropAsync();
    if (m_conn && m_owned)
        PQfinish(m_conn);
    if (m_conn)
        ++m_epoch;
    m_conn = nullptr;
    m_owned = false;
}

void Database::registerDataset(Dataset* ds) {
    if (!m_datasets.contains(ds))
        m_datasets.append(ds);
}

void Database::unregisterDataset(Dataset* ds) {
    m_datasets.removeAll(ds);
}

bool Database::inTransaction() const {
    if (!m_conn)
        return false;
    // While a statement is in flight libpq reports the connection as active even outside a
    // transaction, so the state noted at sending is used instead.
    if (m_inFlight)
        return m_inFlight->inTransaction;
    const PGTransactionStatusType s = PQtransactionStatus(m_conn);
    // A failed transaction still counts as open, since it needs a ROLLBACK to end.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::startTransaction() {
    if (inTransaction())
        throw DbError(QStringLiteral("A transaction is already active"), QStringLiteral("25001"));
    run(QStringLiteral("BEGIN"));
}

void Database::commit() {
    // The server ends a transaction whose statement failed with ROLLBACK, even when asked to COMMIT, and says
    // so only in the command tag: that is a failure, never a save.
    receiveInFlight();
    // Read before COMMIT is sent, because afterwards the connection is idle and the failed state
    // can no longer be seen.
    const bool aborted = m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR;
    const PgResult res = run(QStringLiteral("COMMIT"));
    if (aborted || qstrcmp(PQcmdStatus(res.get()), "ROLLBACK") == 0)
        throw DbError(QStringLiteral("The transaction was rolled back instead of committed: a statement in it "
                                     "had failed"),
                      QStringLiteral("25P02"), QStringLiteral("COMMIT"));
}

void Database::rollback() {
    receiveInFlight();
    // Outside a transaction this does nothing, so it can be called without a check.
    if (inTransaction())
        run(QStringLiteral("ROLLBACK"));
}

void Database::rollbackToSavepoint(const QString& name) {
    // Two commands: the server takes one command per call with parameters.
    run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
    // ROLLBACK TO keeps the savepoint alive, so it is released separately. The name goes into the
    // SQL unquoted and must be a plain identifier.
    run(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

QByteArray Database::newServerName(const char* kind) {
    // The counter keeps names apart within this object, and the random nonce keeps them apart from
    // those of another Database on the same session.
    return QByteArray("korva_") + kind + '_' + m_nonce + '_' + QByteArray::number(++m_serverNames);
}

void Database::checkConnectionUsable() {
    // A connection never opened, or closed, is opened on demand. One that was lost is reported
    // instead, because its transaction and prepared statements went with it.
    if (!m_conn)
        open();
    if (PQstatus(m_conn) == CONNECTION_BAD)
        throw DbError(QStringLiteral("The connection to the database was lost"), QStringLiteral("08006"));
}

PgResult Database::run(const QString& sql) {
    Statement st;
    st.sql = sql;
    st.original = sql;
    return run(st);
}

PgResult Database::run(const Statement& st) {
    // The pending result must be read first: it frees the connection and settles the transaction
    // state tested below.
    receiveInFlight();
    checkConnectionUsable();
    if (inTransaction() && !isTransactionControl(st.sql))
        return runGuarded(st);
    return runPlain(st);
}

namespace {

int sendStatement(PGconn* c, const Statement& st, std::vector<const char*>& ptrs) {
    ptrs.resize(st.values.size());
    // values and nulls run in parallel. A null pointer sends SQL NULL, while an empty value stays
    // an empty text.
    for (size_t i = 0; i < st.values.size(); ++i)
        ptrs[i] = st.nulls[i] ? nullptr : st.values[i].constData();
    const int n = int(st.values.size());
    if (!st.preparedName.isEmpty())
        return PQsendQueryPrepared(c, st.preparedName.constData(), n, ptrs.data(), nullptr, nullptr, 0);
    return PQsendQueryParams(c, st.sql.toUtf8().constData(), n, st.types.empty() ? nullptr : st.types.data(),
                             ptrs.data(), nullptr, nullptr, 0);
}

} // namespace

PgResult Database::runPlain(const Statement& st) {
    std::vector<const char*> ptrs(st.values.size());
    for (size_t i = 0; i < st.values.size(); ++i)
        ptrs[i] = st.nulls[i] ? nullptr : st.values[i].constData();
    const int n = int(st.values.size());
    PgResult res(
        st.preparedName.isEmpty()
            ? PQexecParams(m_conn, st.sql.toUtf8().constData(), n,
                           st.types.empty() ? nullptr : st.types.data(), ptrs.data(), nullptr, nullptr, 0)
            : PQexecPrepared(m_conn, st.preparedName.constData(), n, ptrs.data(), nullptr, nullptr, 0));
    // res still owns the result when the exception is thrown, and the error texts have been copied
    // into it by then.
    if (!res || !succeeded(res.get()))
        throwResultError(m_conn, res.get(), st.original.isEmpty() ? st.sql : st.original);
    return res;
}

// SAVEPOINT, the statement and RELEASE go to the server in one round trip (a pipeline); when the statement
// fails, the transaction goes back to the savepoint, so the statement undoes only itself.
PgResult Database::runGuarded(const Statement& st) {
    std::vector<const char*> ptrs;
    // The lambda can refer to st and ptrs because it is called before this method returns.
    return runGuarded([&](PGconn* c) { return sendStatement(c, st, ptrs); },
                      st.original.isEmpty() ? st.sql : st.original);
}

namespace {
const char* const savepoint = "SAVEPOINT korva_stmt";
const char* const releaseSavepoint = "RELEASE SAVEPOINT korva_stmt";
} // namespace

PgResult Database::runGuarded(const std::function<int(PGconn*)>& send, const QString& statement) {
    if (!PQenterPipelineMode(m_conn))
        throwResultError(m_conn, nullptr, statement);
    const bool sent = sendGuarded(send);
    // Called even when sending failed, since it is the step that takes the connection out of
    // pipeline mode.
    return receiveGuarded(sent, statement);
}

bool Database::sendGuarded(const std::function<int(PGconn*)>& send) {
    PGconn* c = m_conn;
    // Stops at the first command that cannot be queued. If the middle statement fails on the
    // server, everything up to the sync point is skipped, so the RELEASE does not run and the
    // savepoint is still there to roll back to.
    return PQsendQueryParams(c, savepoint, 0, nullptr, nullptr, nullptr, nullptr, 0) && send(c) &&
           PQsendQueryParams(c, releaseSavepoint, 0, nullptr, nullptr, nullptr, nullptr, 0) && PQpipelineSync(c);
}

PgResult Database::receiveGuarded(bool sent, const QString& statement) {
    PGconn* c = m_conn;
    PgResult saveRes;
    PgResult stmtRes;
    if (sent) {
        // One round for each queued command: savepoint, statement, release. PQgetResult returns
        // null at the end of each, and the first result of the first two is kept.
        for (int q = 0; q < 3; ++q) {
            while (PGresult* r = PQgetResult(c)) {
                if (q == 0 && !saveRes)
                    saveRes.reset(r);
                else if (q == 1 && !stmtRes)
                    stmtRes.reset(r);
                else
                    PQclear(r);
            }
        }
        // The sync point.
        if (PGresult* r = PQgetResult(c))
            PQclear(r);
    }
    const QString connError = QString::fromUtf8(PQerrorMessage(c));
    // Pipeline mode must end before the rollback below, whose synchronous calls libpq refuses in
    // that mode. The connection's error text is taken before this.
    PQexitPipelineMode(c);
    if (!sent)
        throw DbError(connError.trimmed(), QStringLiteral("08006"), statement);
    // Without a savepoint there is nothing to go back to, so the failure is reported at once,
    // under the SAVEPOINT text.
    if (!saveRes || !succeeded(saveRes.get()))
        throwResultError(c, saveRes.get(), QString::fromLatin1(savepoint));
    if (!stmtRes || !succeeded(stmtRes.get())) {
        try {
            rollbackToSavepoint(QStringLiteral("korva_stmt"));
        } catch (const DbError&) {
            // The statement's own failure is the one to report.
        }
        throwResultError(c, stmtRes.get(), statement);
    }
    return stmtRes;
}

quint64 Database::sendAsync(const QString& sql) {
    receiveInFlight();
    checkConnectionUsable();
    // Noted before sending, because afterwards the connection reads as active in either case.
    const bool guarded = inTransaction();
    const QByteArray text = sql.toUtf8();
    auto send = [&](PGconn* c) {
        return PQsendQueryParams(c, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    };
    const quint64 ticket = ++m_tickets;
    InFlight f{ticket, guarded, sql, guarded, true};
    if (guarded) {
        if (!PQenterPipelineMode(m_conn))
            throwResultError(m_conn, nullptr, sql);
        // A failed send is only recorded here; receiveInFlight then leaves pipeline mode and keeps
        // the error for the ticket. Outside a transaction a failed send throws at once.
        f.sent = sendGuarded(send);
    } else if (!send(m_conn)) {
        throwResultError(m_conn, nullptr, sql);
    }
    m_inFlight = f;
    return ticket;
}

void Database::receiveInFlight() {
    if (!m_inFlight)
        return;
    const InFlight f = *m_inFlight;
    // Cleared before reading: a failed guarded statement rolls back through run, which calls this
    // method again and must find nothing in flight.
    m_inFlight.reset();
    Received& r = m_received[f.ticket];
    try {
        if (f.guarded) {
            r.result = receiveGuarded(f.sent, f.statement);
        } else {
            // The first result is the statement's; the rest (none for a FETCH) is read off the connection.
            PgResult res(PQgetResult(m_conn));
            while (PGresult* more = PQgetResult(m_conn))
                PQclear(more);
            if (!res || !succeeded(res.get()))
                throwResultError(m_conn, res.get(), f.statement);
            r.result = std::move(res);
        }
    } catch (...) {
        // Kept rather than thrown, so the error reaches whoever takes this ticket and not the
        // unrelated call that needed the connection.
        r.error = std::current_exception();
    }
}

PgResult Database::takeResult(quint64 ticket) {
    if (m_inFlight && m_inFlight->ticket == ticket)
        receiveInFlight();
    const auto it = m_received.find(ticket);
    if (it == m_received.end())
        throw DbError(QStringLiteral("No statement was sent under this ticket"));
    Received r = std::move(it->second);
    // Erased before a stored error is rethrown, so a ticket yields its result or error once and a
    // second call throws as unknown.
    m_received.erase(it);
    if (r.error)
        std::rethrow_exception(r.error);
    return std::move(r.result);
}

void Database::discardResult(quint64 ticket) {
    // Even an unwanted result is read, because the connection takes no other command until then.
    // Its error is dropped, and an unknown ticket is ignored.
    if (m_inFlight && m_inFlight->ticket == ticket)
        receiveInFlight();
    m_received.erase(ticket);
}

void Database::dropAsync() {
    // On a live connection the pending statement is read to its end, which leaves a borrowed
    // handle ready for its host. On a broken one it is just forgotten. Every ticket issued so far
    // becomes invalid.
    if (m_inFlight && m_conn && PQstatus(m_conn) == CONNECTION_OK)
        receiveInFlight();
    m_inFlight.reset();
    m_received.clear();
}

void Database::prepare(const QByteArray& name, const Statement& st) {
    receiveInFlight();
    checkConnectionUsable();
    const QByteArray sql = st.sql.toUtf8();
    const int nTypes = int(st.types.size());
    const unsigned int* types = st.types.empty() ? nullptr : st.types.data();
    // A failed prepare would abort the whole transaction, so it gets the same savepoint as other
    // statements.
    if (inTransaction()) {
        runGuarded(
            [&](PGconn* c) { return PQsendPrepare(c, name.constData(), sql.constData(), nTypes, types); },
            st.original);
        return;
    }
    PgResult res(PQprepare(m_conn, name.constData(), sql.constData(), nTypes, types));
    if (!res || !succeeded(res.get()))
        throwResultError(m_conn, res.get(), st.original);
}

void Database::deallocate(const QByteArray& name) {
    receiveInFlight();
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK)
        return;
    // A failed transaction accepts only commands that end it or roll it back, so the statement
    // stays prepared on the session.
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        return;
    try {
        // The name is unquoted and the server folds it to lower case, so it has to be a plain
        // lower-case identifier to match the one given to prepare.
        run(QStringLiteral("DEALLOCATE ") + QString::fromLatin1(name));
    } catch (const DbError&) {
        // Already gone with the session it was made on.
    }
}

} // namespace db
