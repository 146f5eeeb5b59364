/*
 * Runs the data layer against a real PostgreSQL server: finding a Database by name, adopting or
 * opening its connection, transactions, and the binding, type mapping, preparing and streaming
 * done by Query. Most tests use a fixture whose Database adopts the connection of a fresh
 * TestDatabase, so the same session can be reached through the data layer and through libpq.
 * Queries reach their Database by name, not by pointer, so it must exist when they open. As each
 * test has its own database, tables called t in different tests never meet.
 */
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <functional>
#include <memory>

namespace {

// First field of the first row, or an invalid QVariant when no row comes. toInt() turns that into
// 0 as well, so the checks for 0 rely on count(*), which gives a row even for an empty table.
QVariant scalar(const QString& sql, const QString& dbName = QStringLiteral("Data_Base")) {
    db::Query q(nullptr, dbName);
    q.sql().setText(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

// Member order matters: testDb is declared first and so destroyed last, which keeps the adopted
// connection open until the Database is gone. The Database sits in a unique_ptr so that a test can
// destroy it early.
class DatabaseTest : public ::testing::Test {
protected:
    TestDatabase testDb;
    std::unique_ptr<db::Database> database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    void SetUp() override { database->adoptHandle(testDb.conn()); }
};

} // namespace

TEST_F(DatabaseTest, NamesMatchWithoutRegardToCase) {
    EXPECT_EQ(db::Database::find(QStringLiteral("data_base")), database.get());
    EXPECT_EQ(db::Database::find(QStringLiteral("DATA_BASE")), database.get());
    EXPECT_EQ(db::Database::find(QStringLiteral("other")), nullptr);
    // A third spelling, this time through a query's lookup; the field is likewise asked for as UM
    // although the SQL names it um.
    db::Query q(nullptr, QStringLiteral("Data_base"));
    q.sql().add(QStringLiteral("SELECT 1 AS um"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("UM")).asInteger(), 1);
}

TEST_F(DatabaseTest, AdoptingDoesNotConnectAgainNorRunTheAfterConnectStep) {
    // The backend's process id identifies the server session: the same number later means that no
    // second connection was made.
    const int hostPid = PQbackendPID(testDb.conn());
    bool afterConnectRan = false;
    database->setAfterConnect([&](db::Database&) { afterConnectRan = true; });
    EXPECT_EQ(scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt(), hostPid);
    database->dropHandle();
    EXPECT_FALSE(database->connected());
    EXPECT_EQ(PQstatus(testDb.conn()), CONNECTION_OK) << "dropping must not close the host's connection";
    database->adoptHandle(testDb.conn());
    EXPECT_EQ(scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt(), hostPid);
    // Destroys the Database while it still holds the adopted handle, unlike the dropHandle() case
    // above.
    database.reset();
    EXPECT_EQ(PQstatus(testDb.conn()), CONNECTION_OK) << "destroying must not close the host's connection";
    // Checked last, so that it covers both adoptions and the statements run after them.
    EXPECT_FALSE(afterConnectRan);
}

TEST_F(DatabaseTest, RefusesAHandleThatIsNotAnOpenConnection) {
    EXPECT_THROW(database->adoptHandle(nullptr), db::DbError);
    // PQconnectdb returns an object even when connecting fails, so this handle is not null but has
    // a bad status. Being refused, it remains the test's to finish.
    PGconn* bad = PQconnectdb("host=/nonexistent-socket-dir dbname=x connect_timeout=1");
    EXPECT_THROW(database->adoptHandle(bad), db::DbError);
    PQfinish(bad);
}

// Uses no fixture, so no Database named Data_Base exists here and each query has to name the one
// it wants.
TEST(DatabaseSelfConnect, ConnectsFromItsParametersAndRunsTheAfterConnectStep) {
    TestDatabase testDb;
    db::Database own(QStringLiteral("Own"));
    const QString info = testDb.conninfo();
    own.setParams({QStringLiteral("NET PROTOCOL=TNS"), QStringLiteral("DSN=") + info,
                   QStringLiteral("DEFAULT COMPANY=7")});
    QStringList seen;
    // The step runs a query on the very Database that is connecting, which must therefore already
    // accept statements. It also reads the parameter in lower case although it was set in
    // capitals.
    own.setAfterConnect([&](db::Database& d) {
        db::Query q(nullptr, d.databaseName());
        // The last argument, false, makes the setting last for the session instead of the
        // transaction, so a later statement on the same connection can read it.
        q.sql().setText(QStringLiteral("SELECT set_config('korva.teste', :v, false)"));
        q.paramByName(QStringLiteral("v")).setAsString(d.param(QStringLiteral("default company")));
        q.open();
        seen << q.field(0).asString();
    });
    // Nothing has connected yet: opening this query makes the connection and runs the step first,
    // which is why the setting already holds 7.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT current_setting('korva.teste')"), QStringLiteral("own")).toString(),
        "7");
    // A single entry shows that the step ran once, for the one connection made.
    EXPECT_EQ(seen, QStringList{"7"});
    EXPECT_NE(own.handle(), testDb.conn());

    // A failing after-connect step passes to whatever opened, and leaves no half-made connection behind.
    db::Database failing(QStringLiteral("Failing"));
    failing.setParams({QStringLiteral("DSN=") + info});
    // The connection itself succeeds here; only the step fails, as the role does not exist.
    failing.setAfterConnect([](db::Database& d) { d.run(QStringLiteral("SET ROLE no_such_role")); });
    EXPECT_THROW(scalar(QStringLiteral("SELECT 1"), QStringLiteral("Failing")), db::DbError);
    EXPECT_FALSE(failing.connected());
}

TEST_F(DatabaseTest, AFailedStatementInsideATransactionUndoesOnlyItself) {
    database->run(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY)"));
    database->startTransaction();
    database->run(QStringLiteral("INSERT INTO t VALUES (1)"));
    try {
        database->run(QStringLiteral("INSERT INTO t VALUES (1)"));
        // Reached only if the second insert passes; FAIL() also leaves the test at once.
        FAIL() << "duplicate key accepted";
    } catch (const db::DbError& e) {
        // 23505 is PostgreSQL's code for a unique violation.
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_TRUE(e.serverText().contains("duplicate key")) << e.serverText().toStdString();
        EXPECT_EQ(e.statement(), "INSERT INTO t VALUES (1)");
    }
    EXPECT_TRUE(database->inTransaction());
    // After a plain error PostgreSQL refuses further statements until a rollback. That this insert
    // works, and that row 1 is still there after the commit, shows that only the duplicate was
    // undone.
    database->run(QStringLiteral("INSERT INTO t VALUES (2)"));
    database->commit();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT string_agg(CAST(id AS text), ',' ORDER BY id) FROM t")).toString(),
        "1,2");
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(DatabaseTest, ACommitThatTheServerDidNotCarryOutFails) {
    // The table refers to itself and the check waits for the commit, so a row pointing at the
    // missing id 99 can be inserted without an error.
    database->run(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY, ref integer REFERENCES t "
                                 "DEFERRABLE INITIALLY DEFERRED)"));
    struct Case {
        const char* name;
        std::function<void()> spoil;
    } const cases[] = {
        // A statement that failed outside the data layer's savepoints: the server answers COMMIT with
        // ROLLBACK.
        {"aborted transaction", [&] { PQclear(PQexec(testDb.conn(), "SELECT 1/0")); }},
        // A deferred check that fails at the commit itself.
        {"deferred constraint", [&] { database->run(QStringLiteral("INSERT INTO t VALUES (2, 99)")); }},
    };
    // Both rounds insert id 1, so the second also depends on the first having left no row behind.
    for (const Case& c : cases) {
        database->startTransaction();
        database->run(QStringLiteral("INSERT INTO t VALUES (1, NULL)"));
        c.spoil();
        // In the aborted case libpq reports the answer to COMMIT as a successful command whose tag
        // is ROLLBACK, so the result status alone would not show the failure.
        EXPECT_THROW(database->commit(), db::DbError) << c.name;
        EXPECT_FALSE(database->inTransaction()) << c.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0) << c.name;
    }
}

TEST_F(DatabaseTest, OutsideATransactionEveryStatementCommitsByItself) {
    database->run(QStringLiteral("CREATE TABLE t (id integer)"));
    database->run(QStringLiteral("INSERT INTO t VALUES (1)"));
    // A second session sees only committed rows, whereas the first would see its own insert either
    // way.
    PGconn* other = testDb.newConnection();
    PGresult* r = PQexec(other, "SELECT count(*) FROM t");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "1");
    PQclear(r);
    PQfinish(other);
    database->startTransaction();
    database->run(QStringLiteral("INSERT INTO t VALUES (2)"));
    database->rollback();
    // Still 1: the rollback took row 2 away, while row 1 had been committed by its own statement.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

TEST_F(DatabaseTest, TypedBindingReachesTheServerAsTheRightTypes) {
    db::Query q;
    // The parameter :i stands in two places and is set once. pg_typeof reports the type the server
    // gave it, which a text value would not show as integer.
    q.sql().setText(
        QStringLiteral("SELECT CAST(:i AS text) AS i, pg_typeof(:i) AS ti, CAST(:f AS text) AS f, "
                       ":d AS d, :ts AS ts, :s IS NULL AS vazio, :txt AS txt, :n AS n"));
    q.paramByName(QStringLiteral("i")).setAsInteger(12);
    // 1.1 has no exact binary form, so the text that comes back would reveal stray digits added on
    // the way.
    q.paramByName(QStringLiteral("f")).setAsFloat(1.1);
    q.paramByName(QStringLiteral("d")).setAsDate(QDate(2026, 2, 28));
    q.paramByName(QStringLiteral("ts")).setAsDateTime(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58)));
    q.paramByName(QStringLiteral("s")).setAsString(QString());
    q.paramByName(QStringLiteral("txt")).setAsString(QStringLiteral("São Paulo"));
    q.paramByName(QStringLiteral("n")).clear();
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("i")).asString(), "12");
    EXPECT_EQ(q.fieldByName(QStringLiteral("ti")).asString(), "integer");
    EXPECT_EQ(q.fieldByName(QStringLiteral("f")).asString(), "1.1");
    EXPECT_EQ(q.fieldByName(QStringLiteral("d")).value(), QVariant(QDate(2026, 2, 28)));
    EXPECT_EQ(q.fieldByName(QStringLiteral("ts")).value(),
              QVariant(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58))));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("vazio")).asBoolean()) << "empty text binds as NULL";
    EXPECT_EQ(q.fieldByName(QStringLiteral("txt")).asString(), "São Paulo");
    EXPECT_TRUE(q.fieldByName(QStringLiteral("n")).isNull());

    // A text value is converted to the column's type by the server.
    database->run(QStringLiteral("CREATE TABLE n (valor numeric, dia date)"));
    // Built without a database name, the query still runs on the fixture's Database, where
    // scalar() then finds the row.
    db::Query ins;
    ins.sql().setText(QStringLiteral("INSERT INTO n VALUES (:v, :d)"));
    ins.paramByName(QStringLiteral("v")).setAsString(QStringLiteral("10.25"));
    ins.paramByName(QStringLiteral("d")).setAsString(QStringLiteral("2026-05-01"));
    ins.execSql();
    EXPECT_EQ(ins.rowsAffected(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT valor FROM n")).toDouble(), 10.25);
}

TEST_F(DatabaseTest, FieldsFollowTheTypeMapping) {
    db::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT CAST(12.5 AS numeric(15,2)) AS num, CAST(3 AS integer) AS inteiro, CAST(2 AS smallint) AS "
        "pequeno, "
        "DATE '2026-01-31' AS dia, CAST(TIMESTAMP '2026-01-31 10:20:30' AS timestamp(0)) AS momento, "
        "CAST('\\x41ff' AS bytea) AS blob, CAST('abc' AS varchar(20)) AS texto, CAST(NULL AS numeric) AS "
        "nulo, "
        "CAST(123456789.123456789 AS numeric) AS exato"));
    q.open();
    using C = db::FieldCategory;
    // The first name is in capitals although the alias is num, so the loop checks the lookup as
    // well as category and value.
    const struct {
        const char* name;
        C category;
        QVariant value;
    } expected[] = {
        {"NUM", C::Float, QVariant(12.5)},
        {"inteiro", C::Integer, QVariant(3)},
        {"pequeno", C::SmallInt, QVariant(2)},
        {"dia", C::Date, QVariant(QDate(2026, 1, 31))},
        {"momento", C::DateTime, QVariant(QDateTime(QDate(2026, 1, 31), QTime(10, 20, 30)))},
        {"blob", C::Blob, QVariant(QByteArray("A\xff", 2))},
        {"texto", C::String, QVariant(QStringLiteral("abc"))},
    };
    for (const auto& e : expected) {
        const db::Field& f = q.fieldByName(QString::fromLatin1(e.name));
        EXPECT_EQ(f.category(), e.category) << e.name;
        EXPECT_EQ(f.value(), e.value) << e.name;
    }
    // The declared length of varchar(20), not the three characters of the value.
    EXPECT_EQ(q.fieldByName(QStringLiteral("texto")).size(), 20);
    EXPECT_EQ(q.fieldByName(QStringLiteral("num")).fieldName(), "num") << "the name as the server reports it";
    EXPECT_TRUE(q.fieldByName(QStringLiteral("nulo")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("nulo")).asString(), "");
    // These 18 digits are more than a double can keep, so numericText() has to give the number
    // without passing through one.
    EXPECT_EQ(q.fieldByName(QStringLiteral("exato")).numericText(), "123456789.123456789");
    EXPECT_THROW(q.fieldByName(QStringLiteral("nada")), db::DbError);
}

TEST_F(DatabaseTest, AReopenedQueryRunsAPreparedStatementAndSeesNewValues) {
    db::Query q;
    q.sql().setText(QStringLiteral("SELECT CAST(:v AS integer) * 2 AS dobro"));
    // Runs the same SQL with 1 to 4 and expects 2, 4, 6 and 8. Repeating it is what brings the
    // prepared statement checked below into being.
    for (int v = 1; v <= 4; ++v) {
        q.close();
        q.paramByName(QStringLiteral("v")).setAsInteger(v);
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), v * 2);
    }
    // The view lists the prepared statements of the current session only, so this query must share
    // the connection of q.
    EXPECT_GE(
        scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE '%dobro%'"))
            .toInt(),
        1);
    // Changing the SQL lets the prepared statement go.
    q.sql().setText(QStringLiteral("SELECT 1"));
    // The text of this counting query matches the pattern too, so 0 also requires that a query
    // opened just once is not left in the list.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE '%dobro%'"))
            .toInt(),
        0);
}

TEST_F(DatabaseTest, TwoCursorsStreamAtOnceInsideATransaction) {
    // An ordinary PostgreSQL cursor lives only as long as its transaction, hence the transaction
    // around both streams.
    database->startTransaction();
    db::Query a, b;
    for (db::Query* q : {&a, &b}) {
        q->setUnidirectional(true);
        // Small chunks that do not divide the row counts: 100 rows come as 14 chunks of 7 and one
        // of 2, 50 rows as 7 of 7 and one of 1.
        q->setChunkSize(7);
    }
    a.sql().setText(QStringLiteral("SELECT g AS n FROM generate_series(1, 100) g ORDER BY g"));
    b.sql().setText(QStringLiteral("SELECT -g AS n FROM generate_series(1, 50) g ORDER BY g"));
    a.open();
    b.open();
    EXPECT_EQ(a.recordCount(), -1) << "a stream does not know its size before its end";
    long sumA = 0, sumB = 0;
    int rowsA = 0, rowsB = 0;
    // Takes one row from each in turn, so the fetches of the two cursors mix; after 50 rounds b
    // has ended and a goes on alone.
    while (!a.eof() || !b.eof()) {
        if (!a.eof()) {
            sumA += a.field(0).asInteger();
            ++rowsA;
            a.next();
        }
        if (!b.eof()) {
            sumB += b.field(0).asInteger();
            ++rowsB;
            b.next();
        }
    }
    EXPECT_EQ(rowsA, 100);
    // 1 to 100 add up to 100 * 101 / 2 = 5050, and the negated 1 to 50 to -1275; a lost or
    // repeated row would change the sum.
    EXPECT_EQ(sumA, 5050);
    EXPECT_EQ(rowsB, 50);
    EXPECT_EQ(sumB, -1275);
    database->commit();

    // Outside a transaction a stream still works (held cursor).
    db::Query c;
    c.setUnidirectional(true);
    c.setChunkSize(3);
    c.sql().setText(QStringLiteral("SELECT g FROM generate_series(1, 10) g"));
    c.open();
    int n = 0;
    for (; !c.eof(); c.next())
        ++n;
    EXPECT_EQ(n, 10);
}

// A stream asks for its next chunk as soon as one arrives; whatever else runs on the connection meanwhile
// (statements, buffered queries, another stream, the end of the transaction of a held cursor) first receives
// that chunk and keeps it, so every row comes once and in order.
TEST_F(DatabaseTest, AStreamAsksForItsNextChunkAheadAndOtherStatementsRunMeanwhile) {
    database->run(QStringLiteral("CREATE TABLE t (id integer)"));
    // The second round has no transaction, so each insert commits by itself while the streams are
    // open.
    for (const bool inTransaction : {true, false}) {
        database->run(QStringLiteral("DELETE FROM t"));
        if (inTransaction)
            database->startTransaction();
        db::Query stream, other, insert;
        stream.setUnidirectional(true);
        stream.setChunkSize(7);
        stream.sql().setText(QStringLiteral("SELECT g FROM generate_series(1, 60) g ORDER BY g"));
        other.setUnidirectional(true);
        other.setChunkSize(5);
        other.sql().setText(QStringLiteral("SELECT g FROM generate_series(1, 12) g"));
        insert.sql().setText(QStringLiteral("INSERT INTO t VALUES (:id)"));
        stream.open();
        int expected = 1;
        int otherRows = 0;
        for (; !stream.eof(); stream.next(), ++expected) {
            ASSERT_EQ(stream.field(0).asInteger(), expected) << inTransaction;
            // Inserts at 3, 6, up to 60, which makes the 20 rows counted at the end.
            if (expected % 3 == 0) {
                insert.paramByName(QStringLiteral("id")).setAsInteger(expected);
                insert.execSql();
            }
            if (expected % 10 == 0) {
                // The count runs after the insert of the same pass: at 10 the rows 3, 6 and 9 are
                // there, at 30 the tenth has just been added.
                EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), expected / 3);
            }
            if (expected == 20)
                other.open();
            // Opened at row 20, the other stream gives one row per pass and its 12 rows are used
            // up at row 31, well before the first stream ends.
            if (other.isOpen() && !other.eof()) {
                ++otherRows;
                other.next();
            }
            // Held cursors outlive the statements that commit by themselves.
            EXPECT_EQ(database->inTransaction(), inTransaction) << expected;
        }
        // One past the last row, as the loop steps once more before it sees the end.
        EXPECT_EQ(expected, 61) << inTransaction;
        EXPECT_EQ(otherRows, 12) << inTransaction;
        if (inTransaction)
            database->commit();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 20) << inTransaction;
    }
}

// A chunk that fails on the server fails the read that needs it, even when another statement received it
// first; inside a transaction it undid only itself.
TEST_F(DatabaseTest, AFailingChunkFailsTheReadThatNeedsItAndLeavesTheTransactionUsable) {
    database->run(QStringLiteral("CREATE TABLE t (id integer)"));
    // The first round lets the stream itself meet the failed chunk; in the second an insert
    // receives it first.
    for (const bool receivedByAnother : {false, true}) {
        database->run(QStringLiteral("DELETE FROM t"));
        database->startTransaction();
        db::Query stream;
        stream.setUnidirectional(true);
        stream.setChunkSize(7);
        // Only row 18 divides by zero, and it lies in the third chunk, rows 15 to 21.
        stream.sql().setText(
            QStringLiteral("SELECT CASE WHEN g = 18 THEN 1 / (g - 18) ELSE g END FROM generate_series(1, 30) g"));
        stream.open();
        int rows = 0;
        try {
            for (; !stream.eof(); stream.next()) {
                ++rows;
                // Row 14 is the last of the second chunk, when the third has already been asked
                // for. The insert thus receives the error, yet must succeed itself and leave the
                // error for the stream's next read.
                if (receivedByAnother && rows == 14)
                    database->run(QStringLiteral("INSERT INTO t VALUES (1)"));
            }
            // ADD_FAILURE() goes on where FAIL() would leave the test, so the checks below still
            // run.
            ADD_FAILURE() << "division by zero not reported";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.sqlState(), "22012") << receivedByAnother;
        }
        // Rows 15 to 17 could be computed, but they share the failing chunk and never arrive.
        EXPECT_EQ(rows, 14) << "the rows of the chunks before the failing one are read";
        stream.close();
        EXPECT_TRUE(database->inTransaction());
        database->run(QStringLiteral("INSERT INTO t VALUES (2)"));
        database->commit();
        // Row 1 exists only in the round where the insert met the failed chunk, which shows that
        // the failure did not undo it.
        EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(CAST(id AS text), ',' ORDER BY id) FROM t")).toString(),
                  receivedByAnother ? "1,2" : "2");
    }
}

TEST_F(DatabaseTest, AQueryCanRewriteItsSqlBeforeOpening) {
    db::Query q;
    q.sql().setText(QStringLiteral("SELECT CAST(:a AS integer) AS a"));
    q.paramByName(QStringLiteral("a")).setAsInteger(5);
    // Runs inside open(), before the statement is sent. The added line brings in a new parameter,
    // :b, which can be set at once.
    q.setHandler(db::DatasetEvent::BeforeOpen, [](db::Dataset& ds) {
        // The cast holds because the handler is set on a Query.
        auto& self = static_cast<db::Query&>(ds);
        self.sql().add(QStringLiteral(", CAST(:b AS integer) AS b"));
        self.paramByName(QStringLiteral("b")).setAsInteger(6);
    });
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("a")).asInteger(), 5)
        << "the value set before the rewrite survives";
    EXPECT_EQ(q.fieldByName(QStringLiteral("b")).asInteger(), 6);
}

TEST_F(DatabaseTest, NullAndEmptyTextStayApartInBufferedAndStreamedReads) {
    // Runs the same checks on both ways of reading, which must give equal results.
    for (bool streamed : {false, true}) {
        db::Query q;
        q.setUnidirectional(streamed);
        q.sql().setText(
            QStringLiteral("SELECT CAST('' AS varchar(5)) AS vazio, CAST(NULL AS varchar(5)) AS nulo, "
                           "CAST(NULL AS numeric) AS num, CAST('2,5' AS varchar(5)) AS texto, "
                           "CAST(7.25 AS numeric) AS valor, DATE '2023-02-01' AS dia"));
        q.open();
        const db::Field& vazio = q.fieldByName(QStringLiteral("vazio"));
        // Unlike binding, where empty text becomes NULL, reading keeps an empty text as a value of
        // its own.
        EXPECT_FALSE(vazio.isNull()) << streamed;
        EXPECT_EQ(vazio.value(), QVariant(QString())) << streamed;
        EXPECT_TRUE(q.fieldByName(QStringLiteral("nulo")).isNull()) << streamed;
        EXPECT_FALSE(q.fieldByName(QStringLiteral("nulo")).value().isValid()) << streamed;
        // A NULL number reads as 0 and as empty text, so only isNull() or value() tells it from a
        // real zero.
        EXPECT_EQ(q.fieldByName(QStringLiteral("num")).asFloat(), 0.0) << streamed;
        EXPECT_EQ(q.fieldByName(QStringLiteral("num")).asString(), "") << streamed;
        EXPECT_EQ(q.fieldByName(QStringLiteral("texto")).asString(), "2,5") << streamed;
        EXPECT_EQ(q.fieldByName(QStringLiteral("valor")).asFloat(), 7.25) << streamed;
        // asString() writes a number with a decimal comma, whereas the text field above keeps its
        // characters as stored.
        EXPECT_EQ(q.fieldByName(QStringLiteral("valor")).asString(), "7,25") << streamed;
        EXPECT_EQ(q.fieldByName(QStringLiteral("valor")).asInteger(), 7) << streamed;
        EXPECT_EQ(q.fieldByName(QStringLiteral("dia")).asDate(), QDate(2023, 2, 1)) << streamed;
    }
}
