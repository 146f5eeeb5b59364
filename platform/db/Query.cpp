/*
 * Runs a parameterised SQL text against a named database and fills the dataset with the rows. An
 * edit of the SQL lines closes the dataset, drops its prepared statement and parses the parameters
 * again. Opening builds a statement from the current parameter values and then either loads the
 * whole result or, when unidirectional, streams it through a server cursor, holding one chunk
 * while the next is already requested. Cleanup finds the database by the current name, so the
 * cursor and the prepared statement must go before that name changes.
 */
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>
#include <algorithm>
#include <libpq-fe.h>

namespace db {

// ---------------------------------------------------------------- SqlLines

void SqlLines::changed() {
    m_owner->sqlChanged();
}

void SqlLines::clear() {
    m_lines.clear();
    changed();
}

void SqlLines::add(const QString& line) {
    m_lines.append(line);
    changed();
}

void SqlLines::insert(int index, const QString& line) {
    m_lines.insert(index, line);
    changed();
}

void SqlLines::removeAt(int index) {
    m_lines.removeAt(index);
    changed();
}

void SqlLines::setLine(int i, const QString& line) {
    m_lines[i] = line;
    changed();
}

int SqlLines::lastIndexContaining(const QString& text) const {
    for (int i = int(m_lines.size()) - 1; i >= 0; --i)
        if (m_lines[i].contains(text))
            return i;
    return -1;
}

void SqlLines::setText(const QString& text) {
    // CRLF stands first in the pattern so that it counts as one break. "a\nb\n" splits into "a",
    // "b" and an empty string, which is dropped; an empty line in the middle stays.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    m_lines = text.split(breaks);
    if (!m_lines.isEmpty() && m_lines.last().isEmpty() && text.endsWith(QLatin1Char('\n')))
        m_lines.removeLast();
    changed();
}

void SqlLines::setLines(const QStringList& lines) {
    m_lines = lines;
    changed();
}

// ---------------------------------------------------------------- Query

Query::Query(QObject* parent, const QString& databaseName)
    : Dataset(parent), m_databaseName(databaseName), m_sql(this) {}

Query::~Query() {
    closeCursor();
    forgetPrepared();
    if (Database* d = Database::find(m_databaseName))
        d->unregisterDataset(this);
}

void Query::setDatabaseName(const QString& name) {
    close();
    forgetPrepared();
    m_databaseName = name;
}

Database& Query::database() const {
    return Database::byName(m_databaseName);
}

void Query::sqlChanged() {
    close();
    forgetPrepared();
    m_parsed = parseSqlParams(m_sql.text());
    m_params.rebuild(m_parsed.names);
}

// Deallocates on the server only while the epoch is still that of the prepare; otherwise the name
// is simply dropped. The run count restarts, so the next run goes unprepared.
void Query::forgetPrepared() {
    if (!m_prepared.isEmpty()) {
        if (Database* d = Database::find(m_databaseName); d && d->epoch() == m_preparedEpoch)
            d->deallocate(m_prepared);
        m_prepared.clear();
    }
    m_runs = 0;
}

Statement Query::buildStatement(bool stringsAsText) const {
    Statement st;
    st.sql = m_parsed.text;
    st.original = m_sql.text();
    const int n = m_params.count();
    st.types.reserve(size_t(n));
    st.values.resize(size_t(n));
    st.nulls.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const Param& p = m_params[i];
        st.types.push_back(p.typeOid(stringsAsText));
        st.nulls[size_t(i)] = !p.boundText(&st.values[size_t(i)]);
    }
    return st;
}

PgResult Query::runWithRetry(Statement& st, bool allowPrepared) {
    Database& d = database();
    auto runOnce = [&](Statement& s) {
        if (!allowPrepared)
            return d.run(s);
        ++m_runs;
        // Prepared from the second run on: a query re-opened per parent row parses once.
        if (m_prepared.isEmpty() && m_runs >= 2) {
            const QByteArray name = d.newServerName("s");
            d.prepare(name, s);
            // Stored only after prepare returned, so a failed prepare leaves no name behind.
            m_prepared = name;
            m_preparedTypes = s.types;
            m_preparedEpoch = d.epoch();
        }
        // A statement prepared in another epoch or for other parameter types is not reused. This
        // run goes direct and counts as the first, so the next one prepares with the new types.
        if (!m_prepared.isEmpty() && (m_preparedEpoch != d.epoch() || m_preparedTypes != s.types)) {
            forgetPrepared();
            m_runs = 1;
            return d.run(s);
        }
        if (!m_prepared.isEmpty()) {
            Statement p = s;
            p.preparedName = m_prepared;
            return d.run(p);
        }
        return d.run(s);
    };
    try {
        return runOnce(st);
    } catch (const DbError& e) {
        // A text value whose type the server could not infer from its place: send it as text.
        if (e.sqlState() != QLatin1String("42P18"))
            throw;
    }
    st = buildStatement(true);
    return runOnce(st);
}

void Query::open() {
    if (isOpen())
        return;
    // The handler runs before the statement is built, so parameters it sets still count.
    fire(DatasetEvent::BeforeOpen);
    Database& d = database();
    d.registerDataset(this);
    Statement st = buildStatement(false);
    if (m_unidirectional) {
        // Rows stream through a cursor. Outside a transaction it must be held past the statement's commit.
        m_cursorHeld = !d.inTransaction();
        m_cursor = d.newServerName("c");
        Statement decl = st;
        decl.sql = QStringLiteral("DECLARE %1 NO SCROLL CURSOR %2 FOR %3")
                       .arg(QString::fromLatin1(m_cursor),
                            m_cursorHeld ? QStringLiteral("WITH HOLD") : QString(), st.sql);
        try {
            runWithRetry(decl, false);
        } catch (...) {
            // No cursor exists yet; with the name kept, closeCursor would try to close it.
            m_cursor.clear();
            throw;
        }
        setStreamEnded(false);
        clearRows();
        PgResult res = fetch(m_chunkSize);
        setFieldsFromResult(res.get());
        const int got = PQntuples(res.get());
        m_fetchRows = nextChunkRows(res.get());
        appendResultRows(std::shared_ptr<PGresult>(res.release(), ResultDeleter()));
        // A short chunk proves the end. A result of exactly m_chunkSize rows looks unfinished
        // until the next fetch brings none.
        if (got < m_chunkSize) {
            setStreamEnded(true);
            closeCursor();
        } else {
            prefetch();
        }
        setActive(true);
    } else {
        PgResult res = runWithRetry(st, true);
        clearRows();
        setFieldsFromResult(res.get());
        appendResultRows(std::shared_ptr<PGresult>(res.release(), ResultDeleter()));
        setStreamEnded(true);
        setActive(false);
    }
    fire(DatasetEvent::AfterOpen);
}

PgResult Query::fetch(int rows) {
    return database().run(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(QString::fromLatin1(m_cursor)));
}

void Query::prefetch() {
    // Remembered because fetchMore compares the rows received with the number asked for in this
    // request.
    m_prefetchRows = m_fetchRows;
    m_prefetch = database().sendAsync(
        QStringLiteral("FETCH FORWARD %1 FROM %2").arg(m_prefetchRows).arg(QString::fromLatin1(m_cursor)));
}

// Sizes later chunks by memory, taking the first chunk as a sample. Ten fields of 20 bytes make 10
// * 21 for text plus 10 * 12 for length and pointer on a 64-bit build, 330 bytes a row;
// kChunkBytes / 330 rows are then asked for, but no fewer than m_chunkSize and no more than a
// million. An empty sample returns early, before the division by rows.
int Query::nextChunkRows(const PGresult* first) const {
    const int rows = PQntuples(first);
    if (m_chunkFixed || rows == 0)
        return m_chunkSize;
    const int fields = PQnfields(first);
    qsizetype bytes = 0;
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < fields; ++f)
            bytes += PQgetlength(first, r, f) + 1;
    // libpq keeps a length and a pointer per value besides its text.
    bytes += qsizetype(rows) * fields * qsizetype(sizeof(int) + sizeof(char*));
    const qsizetype perRow = std::max<qsizetype>(1, bytes / rows);
    return int(std::clamp<qsizetype>(kChunkBytes / perRow, m_chunkSize, 1000000));
}

bool Query::fetchMore() {
    if (!streaming() || m_cursor.isEmpty())
        return false;
    Database& d = database();
    int asked = m_fetchRows;
    PgResult res;
    if (m_prefetch) {
        const quint64 ticket = m_prefetch;
        // Given up before the result is taken, so that closeCursor does not discard the same
        // ticket again.
        m_prefetch = 0;
        asked = m_prefetchRows;
        res = d.takeResult(ticket);
    } else {
        res = fetch(asked);
    }
    const int got = PQntuples(res.get());
    if (got < asked) {
        setStreamEnded(true);
        closeCursor();
    } else {
        prefetch();
    }
    // Leaves before clearRows, so the last chunk and its current row stay in place at the end.
    if (got == 0)
        return false;
    clearRows();
    appendResultRows(std::shared_ptr<PGresult>(res.release(), ResultDeleter()));
    return true;
}

void Query::closeCursor() {
    if (m_cursor.isEmpty())
        return;
    const QByteArray name = m_cursor;
    m_cursor.clear();
    Database* d = Database::find(m_databaseName);
    // The answer to a request still under way is dropped before CLOSE is sent.
    if (d && m_prefetch)
        d->discardResult(m_prefetch);
    m_prefetch = 0;
    if (!d || !d->connected())
        return;
    // A cursor without hold is gone once its transaction ended.
    if (!m_cursorHeld && !d->inTransaction())
        return;
    try {
        d->run(QStringLiteral("CLOSE ") + QString::fromLatin1(name));
    } catch (const DbError&) {
        // Already closed with its transaction.
    }
}

void Query::close() {
    if (!isOpen())
        return;
    closeCursor();
    Dataset::close();
}

void Query::execSql() {
    close();
    Statement st = buildStatement(false);
    PgResult res = runWithRetry(st, true);
    // PQcmdTuples gives an empty string for commands that report no count, which becomes 0.
    m_rowsAffected = QByteArray(PQcmdTuples(res.get())).toInt();
}

} // namespace db
