/*
 * These tests run the cached-updates mode of db::Query against a live three-row table, then a
 * db::Dataset that has fields but no SQL. The fixture gives the query its own insert, update and
 * delete statements, so posted edits gather in the cache and reach the table when applyUpdates
 * runs. Two helpers show the two sides as text: one asks the server, the other walks the cached
 * rows. The usual order is post, applyUpdates, commitUpdates, with a database transaction around
 * the apply where the test needs one.
 */
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <memory>

namespace {

class CachedUpdatesTest : public ::testing::Test {
protected:
    // Declared before database, so it is destroyed after it: the adopted connection outlives the
    // Database that uses it.
    TestDatabase testDb;
    std::unique_ptr<db::Database> database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    db::Query q;
    db::UpdateSql upd;

    void SetUp() override {
        database->adoptHandle(testDb.conn());
        database->run(QStringLiteral("CREATE TABLE item (id numeric PRIMARY KEY, nome varchar(30) NOT NULL, "
                                     "valor numeric)"));
        database->run(
            QStringLiteral("INSERT INTO item VALUES (1, 'um', 10), (2, 'dois', 20), (3, 'tres', 30)"));
        q.sql().setText(QStringLiteral("SELECT id, nome, valor FROM item ORDER BY id"));
        q.setCachedUpdates(true);
        upd.insertSql = QStringList{"INSERT INTO item (id, nome, valor)", "VALUES (:ID, :NOME, :VALOR)"};
        // The WHERE uses :OLD_ID, the key before the edit, so that the key itself can change. With
        // :ID there, a change from 3 to 5 would look for row 5 and find none.
        upd.modifySql =
            QStringList{"UPDATE item SET id = :ID, nome = :NOME, valor = :VALOR", "WHERE id = :OLD_ID"};
        upd.deleteSql = QStringList{"DELETE FROM item WHERE id = :OLD_ID"};
        q.setUpdateObject(&upd);
        q.open();
    }

    // Reads through a query of its own, so the cache and position of q play no part. The server
    // builds the text, so decimals carry a point (40.5), and the ORDER BY inside string_agg fixes
    // the row order.
    QString table() {
        db::Query t;
        t.sql().setText(QStringLiteral(
            "SELECT string_agg(concat(id, ':', nome, ':', valor), ' ' ORDER BY id) FROM item"));
        t.open();
        return t.field(0).asString();
    }
    // Gives the cached rows in cache order, with the bookmark restoring the current row
    // afterwards. Values pass through valueToText, so the number the table shows as 40.5 reads
    // 40,5 here.
    QString cache() {
        QStringList rows;
        const auto bm = q.bookmark();
        for (int i = 0; i < q.recordCount(); ++i)
            rows << QStringLiteral("%1:%2:%3")
                        .arg(db::valueToText(q.valueAt(i, 0)), db::valueToText(q.valueAt(i, 1)),
                             db::valueToText(q.valueAt(i, 2)));
        q.gotoBookmark(bm);
        return rows.join(QLatin1Char(' '));
    }
};

} // namespace

TEST_F(CachedUpdatesTest, ChangesStayInTheCacheUntilAppliedThenReachTheTableInOrder) {
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("UM"));
    // The old value survives the edit; it is what :OLD_ parameters need to find the stored row.
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).oldValue(), QVariant(QStringLiteral("um")));
    q.post();
    q.next();
    q.deleteRow();
    q.append();
    q.fieldByName(QStringLiteral("ID")).setAsFloat(4);
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("quatro"));
    // Typed text uses the decimal comma; the table check after the apply shows it stored as 40.5.
    q.fieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("40,5"));
    q.post();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(table(), "1:um:10 2:dois:20 3:tres:30");
    EXPECT_EQ(cache(), "1:UM:10 3:tres:30 4:quatro:40,5");

    database->startTransaction();
    q.applyUpdates();
    database->commit();
    // This follows the database commit, so the cache does not take its changes as settled while
    // the transaction could still roll back.
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(table(), "1:UM:10 3:tres:30 4:quatro:40.5");
}

TEST_F(CachedUpdatesTest, AFailedApplyLeavesTheCacheExactlyAsItWasAndTheTableUntouched) {
    q.first();
    q.edit();
    // This change is valid by itself. It gives the apply something to undo when the later row
    // fails: the table must still show 10, not 11.
    q.fieldByName(QStringLiteral("valor")).setAsFloat(11);
    q.post();
    q.last();
    q.edit();
    q.fieldByName(QStringLiteral("id")).setAsFloat(1); // collides with the first row's key
    q.post();
    const QString before = cache();

    // Inside the caller's transaction: its own work before and after the failed apply is kept, the apply's
    // first row is not.
    database->startTransaction();
    database->run(QStringLiteral("INSERT INTO item VALUES (7, 'antes', 70)"));
    EXPECT_THROW(q.applyUpdates(), db::DbError);
    // After a failed statement PostgreSQL refuses further ones in the transaction until a
    // rollback, if need be to a savepoint. That this insert works, and that row 7 is still there,
    // shows the apply undid its own part only.
    database->run(QStringLiteral("INSERT INTO item VALUES (8, 'depois', 80)"));
    database->commit();
    EXPECT_EQ(cache(), before);
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(table(), "1:um:10 2:dois:20 3:tres:30 7:antes:70 8:depois:80");
    // Removes rows 7 and 8, so the last comparison sees only what the cache writes.
    database->run(QStringLiteral("DELETE FROM item WHERE id > 3"));

    // Mended, the same cache applies.
    q.last();
    q.edit();
    // The third row's id has now gone 3, 1, 5 without a successful apply. :OLD_ID must still be 3:
    // if it had moved to 1 with the failed attempt, the update would hit the first row.
    q.fieldByName(QStringLiteral("id")).setAsFloat(5);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(table(), "1:um:11 2:dois:20 5:tres:30");
}

TEST_F(CachedUpdatesTest, CancelUpdatesRevertsEveryKindOfChange) {
    const QString before = cache();
    q.first();
    q.deleteRow();
    // No move comes between the delete and this edit, so it changes one of the rows that remain.
    // Together with the append below, the cache then holds a delete, a modify and an insert.
    q.edit();
    q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("mudado"));
    q.post();
    q.append();
    q.fieldByName(QStringLiteral("id")).setAsFloat(9);
    q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("novo"));
    q.post();
    q.cancelUpdates();
    EXPECT_EQ(cache(), before);
    EXPECT_FALSE(q.updatesPending());
}

TEST_F(CachedUpdatesTest, PostingTheValuesARowAlreadyHadRecordsNoUpdate) {
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("um"));
    // The value is set as a double, whatever type the column was loaded as, and must still compare
    // equal to the stored 10. Posting compares values; being in edit state is not enough to mark
    // the row.
    q.fieldByName(QStringLiteral("valor")).setAsFloat(10);
    q.post();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Unmodified);
}

TEST_F(CachedUpdatesTest, EmptyOrCommentOnlyStatementsApplyNothingAndKeepTheRows) {
    db::UpdateSql none;
    // Only an insert is pending in this test, so this is the statement applyUpdates meets. It has
    // text but no command, and must count as nothing to run, not as an error.
    none.insertSql = QStringList{"/* nothing to write */"};
    q.setUpdateObject(&none);
    q.append();
    q.fieldByName(QStringLiteral("id")).setAsFloat(7);
    q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("marca"));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    // The new row lives on in the cache, four rows against three in the table.
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(table(), "1:um:10 2:dois:20 3:tres:30");
}

TEST_F(CachedUpdatesTest, AModifyThatFindsNoRowFails) {
    // The row goes away behind the open query, which still holds it in its cache.
    database->run(QStringLiteral("DELETE FROM item WHERE id = 2"));
    q.first();
    q.next();
    q.edit();
    q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("sumiu"));
    q.post();
    // An UPDATE that matches no row is no error to the server, so applyUpdates must notice it
    // itself. Otherwise the edit would be lost silently; instead it stays pending.
    EXPECT_THROW(q.applyUpdates(), db::DbError);
    EXPECT_TRUE(q.updatesPending());
}

TEST(Dataset, RowsOfItsOwnWithStatesAndBlobFlag) {
    db::Dataset ds;
    ds.addField(QStringLiteral("CODIGO"), db::FieldCategory::Integer);
    ds.addField(QStringLiteral("LOGO"), db::FieldCategory::Blob);
    ds.setCachedUpdates(true);
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    // A field takes a value only in an edit or insert state, and the open dataset is merely
    // browsing.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("codigo")).setAsInteger(1), db::DbError) << "browse state";
    ds.append();
    EXPECT_EQ(ds.state(), db::DatasetState::Insert);
    ds.fieldByName(QStringLiteral("codigo")).setAsInteger(1);
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("logo")).blobModified());
    ds.fieldByName(QStringLiteral("logo")).setAsBlob(QByteArray("png"));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("logo")).blobModified());
    ds.post();
    // Posting does not reset the flag, so code that runs between post and commitUpdates can still
    // tell that the blob changed.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("logo")).blobModified()) << "until the updates are done";
    ds.commitUpdates();
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("logo")).blobModified());
    ds.append();
    // Cancelling drops the unposted row and returns to the posted one, whose code 1 is read below.
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("codigo")).asInteger(), 1);
}

namespace {

// A number that is not finite never reaches a numeric column or parameter: the server would store NaN or
// Infinity and every sum over it would be one too. A text column keeps such words as text.
TEST_F(CachedUpdatesTest, NonFiniteNumbersAndTextsWithANulAreRefusedWhenAFieldOrParameterIsSet) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    q.first();
    q.edit();
    // One reference serves all the cases, within the single edit begun above.
    db::Field& valor = q.fieldByName(QStringLiteral("VALOR"));
    const struct {
        const char* nome;
        std::function<void()> define;
    } recusados[] = {
        {"typed nan", [&] { valor.setAsString(QStringLiteral("nan")); }},
        {"typed inf", [&] { valor.setAsString(QStringLiteral("inf")); }},
        {"typed -Infinity", [&] { valor.setAsString(QStringLiteral("-Infinity")); }},
        {"NaN double", [&] { valor.setAsFloat(nan); }},
        {"-inf double", [&] { valor.setValue(-inf); }},
        {"NaN text into a numeric field", [&] { valor.setValue(QStringLiteral(" NaN ")); }},
        {"parameter NaN", [&] { db::Param(QStringLiteral("p")).setAsFloat(nan); }},
        {"parameter inf variant", [&] { db::Param(QStringLiteral("p")).setValue(QVariant(inf)); }},
    };
    for (const auto& r : recusados) {
        SCOPED_TRACE(r.nome);
        EXPECT_THROW(r.define(), db::DbError);
        // A refused value must leave the old one in place: the check comes before the assignment.
        EXPECT_EQ(valor.asFloat(), 10);
    }
    // A text with a NUL inside is refused, not cut at the NUL.
    const QString comNul = QStringLiteral("um") + QChar(u'\0') + QStringLiteral("resto");
    EXPECT_THROW(q.fieldByName(QStringLiteral("NOME")).setAsString(comNul), db::DbError);
    EXPECT_THROW(db::Param(QStringLiteral("p")).setValue(comNul), db::DbError);
    EXPECT_THROW(db::Param(QStringLiteral("p")).setAsString(comNul), db::DbError);
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("NaN"));
    // The refusals did not end the edit, so valid values can still be set and posted. "NaN" passes
    // in NOME because that column is text.
    valor.setAsString(QStringLiteral("1,5"));
    q.post();
    q.applyUpdates();
    EXPECT_EQ(table(), QStringLiteral("1:NaN:1.5 2:dois:20 3:tres:30"));
}

} // namespace
