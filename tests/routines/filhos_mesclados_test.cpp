// The merged read of child rows: one ordered query walked with ordered parent keys.
#include "routines/FilhosMesclados.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class FilhosMescladosTest : public ::testing::Test {
protected:
    TestDatabase testDb;
    db::Database database{QStringLiteral("Data_Base")};
    db::Query filhos;

    void SetUp() override {
        database.adoptHandle(testDb.conn());
        // Children of keys 0, 1, 1, 3, 5, 5, 7 and a Null key, in the server's order; a chunk of 2 rows
        // makes the walk cross chunks.
        filhos.sql().setText(QStringLiteral(
            "SELECT * FROM (VALUES (CAST(1 AS numeric), 'a'), (0, 'x'), (1, 'b'), (3, 'c'), (5, 'd'), (5, 'e'),"
            " (7, 'y'), (NULL, 'z')) AS f (chave, texto) ORDER BY chave, texto"));
        filhos.setChunkSize(2);
    }
    // The query is closed first because it reads its rows from this connection in chunks; the
    // connection itself stays with testDb.
    void TearDown() override {
        filhos.close();
        database.dropHandle();
    }

    // Joins the texts of the rows with this key; a key without children gives an empty text.
    QString textos(FilhosMesclados& m, const QVariant& chave) {
        QString t;
        for (m.posiciona({chave}); m.temLinha(); m.proxima())
            t += m.query().fieldByName(QStringLiteral("texto")).asString();
        return t;
    }
};

TEST_F(FilhosMescladosTest, EachParentGetsItsOwnChildrenAndOrphansAreSkipped) {
    FilhosMesclados m(filhos, {QStringLiteral("chave")});
    // Going to 1 skips the orphan of key 0, and going from 6 to 9 skips the one of 7. The Null
    // parent gets nothing, although one child has a Null key, and it doesn't disturb the walk: 5.0
    // still finds "de".
    const QList<std::pair<QVariant, QString>> casos = {
        {1.0, "ab"}, {2, ""}, {3, "c"}, {QVariant(), ""}, {5.0, "de"}, {6, ""}, {9, ""}};
    for (const auto& [chave, esperado] : casos)
        EXPECT_EQ(textos(m, chave), esperado) << chave.toString().toStdString();
}

TEST_F(FilhosMescladosTest, ParentsOutOfOrderAreAProgrammingError) {
    FilhosMesclados m(filhos, {QStringLiteral("chave")});
    EXPECT_EQ(textos(m, 3), QStringLiteral("c"));
    // The walk goes forward only. The rows of key 1 are already behind it, and an empty answer
    // would look like a parent without children.
    EXPECT_THROW(m.posiciona({1}), std::logic_error);
}

TEST(FilhosMescladosCompara, FollowsTheServersOrder) {
    // As numbers 2 comes before 10.5, as texts it would not. Capitals sort before small letters,
    // digits before letters, and Null after a text, as in the fixture's ORDER BY.
    EXPECT_LT(FilhosMesclados::compara(QVariant(2), QVariant(10.5)), 0);
    EXPECT_LT(FilhosMesclados::compara(QVariant(QStringLiteral("B001")), QVariant(QStringLiteral("a"))), 0);
    EXPECT_LT(FilhosMesclados::compara(QVariant(QStringLiteral("9900")), QVariant(QStringLiteral("B001"))), 0);
    EXPECT_GT(FilhosMesclados::compara(QVariant(), QVariant(QStringLiteral("z"))), 0);
    EXPECT_EQ(FilhosMesclados::compara(QVariantList{1, QStringLiteral("a")}, QVariantList{1.0, QStringLiteral("a")}),
              0);
}

} // namespace
