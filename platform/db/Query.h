#pragma once

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqlParams.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class Database;
class Query;

// The SQL of a query as lines. Changing it closes the query and parses its parameters again, keeping the
// values of the names that survive.
class SqlLines {
public:
    explicit SqlLines(Query* owner) : m_owner(owner) {}
    void clear();
    void add(const QString& line);
    void insert(int index, const QString& line);
    void removeAt(int index);
    int count() const { return int(m_lines.size()); }
    const QString& line(int i) const { return m_lines.at(i); }
    void setLine(int i, const QString& line);
    // Index of the last line that contains `text`, or -1.
    int lastIndexContaining(const QString& text) const;
    // The lines joined by CR LF.
    QString text() const { return m_lines.join(QStringLiteral("\r\n")); }
    // Replaces the whole text (split into lines at line breaks).
    void setText(const QString& text);
    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines);

private:
    void changed();
    Query* m_owner;
    QStringList m_lines;
};

// A query on a named database ("Data_Base" unless told otherwise): SQL lines with :name parameters,
// open (rows) or execSql (no rows). A unidirectional query streams its rows through a cursor in chunks
// instead of loading them whole: the next chunk is asked for as soon as one arrives, so that the server
// reads it while the caller works through the current one, and after the first chunk (2,000 rows) the
// chunks hold about kChunkBytes each, so that memory stays flat whatever the width of the rows. A query
// opened again with the same SQL runs a prepared statement.
class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr, const QString& databaseName = QStringLiteral("Data_Base"));
    ~Query() override;

    const QString& databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& name);
    Database& database() const;
    Database* updateDatabase() const override { return &database(); }

    SqlLines& sql() { return m_sql; }
    const SqlLines& sql() const { return m_sql; }
    Params& params() { return m_params; }
    Param& paramByName(const QString& name) { return m_params.byName(name); }

    void open() override;
    void close() override;
    // Runs a statement that returns no rows (or whose rows are not wanted).
    void execSql();
    int rowsAffected() const { return m_rowsAffected; }

    void setUnidirectional(bool on) { m_unidirectional = on; }
    bool unidirectional() const { return m_unidirectional; }
    // Every chunk of a stream this many rows, instead of chunks sized by their bytes.
    void setChunkSize(int rows) {
        m_chunkSize = rows > 1 ? rows : 2;
        m_chunkFixed = true;
    }
    // The bytes of a chunk after the first (the rows' text and libpq's own share per value).
    static constexpr qsizetype kChunkBytes = 1024 * 1024;

protected:
    bool fetchMore() override;

private:
    friend class SqlLines;
    void sqlChanged();
    Statement buildStatement(bool stringsAsText) const;
    PgResult runWithRetry(Statement& st, bool allowPrepared);
    void forgetPrepared();
    void closeCursor();
    PgResult fetch(int rows);
    // Asks for the next chunk without waiting (the stream did not end with the chunk just received).
    void prefetch();
    // Rows of the chunks after the first: fixed, or those that make about kChunkBytes at the first chunk's width.
    int nextChunkRows(const PGresult* first) const;

    QString m_databaseName;
    SqlLines m_sql;
    ParsedSql m_parsed;
    Params m_params;
    int m_rowsAffected = 0;
    bool m_unidirectional = false;
    int m_chunkSize = 2000;
    bool m_chunkFixed = false;
    int m_fetchRows = 2000;
    // The next chunk asked for and not taken yet (a ticket of the database), with the rows asked for.
    quint64 m_prefetch = 0;
    int m_prefetchRows = 0;
    QByteArray m_cursor;
    bool m_cursorHeld = false;
    // Prepared statement of the current SQL: made on the second run, reused after.
    QByteArray m_prepared;
    std::vector<unsigned int> m_preparedTypes;
    quint64 m_preparedEpoch = 0;
    int m_runs = 0;
};

} // namespace db
