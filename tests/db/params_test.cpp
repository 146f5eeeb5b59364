/*
 * Follows named parameters from SQL text to bound value, without running any SQL. parseSqlParams
 * turns each ":name" into a numbered "$n" and lists the names, Params::rebuild carries values over
 * to a new list of names, and Param yields the text and type number to bind.
 */
#include "platform/db/SqlParams.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using db::parseSqlParams;

TEST(SqlParams, ParsesNamesOutsideLiteralsQuotedNamesAndComments) {
    // Names stand in the order of their numbers, so the first belongs to $1, spelled as at its
    // first occurrence. A colon starts no parameter when it is doubled, as in y::int, or followed
    // by a space, as in a[1: 2]. Once C++ has read it, the E'' case holds a backslash before a
    // quote, which keeps the literal open past that quote.
    struct Case {
        const char* sql;
        const char* text;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM t WHERE a = :A AND b = :b", "SELECT * FROM t WHERE a = $1 AND b = $2", {"A", "b"}},
        // one name, one value, wherever it occurs; case does not matter
        {"WHERE a = :Cod OR b = :COD OR c = :cod", "WHERE a = $1 OR b = $1 OR c = $1", {"Cod"}},
        {"SELECT CAST(x AS int), y::int FROM t WHERE z = :1",
         "SELECT CAST(x AS int), y::int FROM t WHERE z = $1",
         {"1"}},
        {"SELECT ':nao', 'it''s :nao', E'\\' :nao' FROM t WHERE a = :sim",
         "SELECT ':nao', 'it''s :nao', E'\\' :nao' FROM t WHERE a = $1",
         {"sim"}},
        {"SELECT \"col:nao\" FROM t -- :nao\nWHERE a = :x /* :nao /* nested :nao */ */ AND b = :y",
         "SELECT \"col:nao\" FROM t -- :nao\nWHERE a = $1 /* :nao /* nested :nao */ */ AND b = $2",
         {"x", "y"}},
        // a disabled optional block keeps its parameters written with "::" inside a comment
        {"WHERE 1=1 /*B1(R) AND c = ::cod B1(R)*/", "WHERE 1=1 /*B1(R) AND c = ::cod B1(R)*/", {}},
        {"SELECT $$ :nao $$, $f$ :nao $f$ FROM t WHERE a = :v",
         "SELECT $$ :nao $$, $f$ :nao $f$ FROM t WHERE a = $1",
         {"v"}},
        {"SELECT a[1: 2], :x_1, ': ' FROM t", "SELECT a[1: 2], $1, ': ' FROM t", {"x_1"}},
        {"SELECT :DATA_INICIAL, :OLD_CODIGO", "SELECT $1, $2", {"DATA_INICIAL", "OLD_CODIGO"}},
    };
    for (const Case& c : cases) {
        const db::ParsedSql p = parseSqlParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.text, QString::fromUtf8(c.text)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

TEST(SqlParams, RebuildKeepsTheValuesOfSurvivingNames) {
    db::Params params;
    params.rebuild({"EMPRESA", "INICIO"});
    params.byName("empresa").setAsFloat(1);
    params.byName("INICIO").setAsDate(QDate(2026, 1, 1));
    // EMPRESA drops out, FIM is new and INICIO returns in another case. The date must follow the
    // name, since its position moves from second to first.
    params.rebuild({"inicio", "FIM"});
    ASSERT_EQ(params.count(), 2);
    EXPECT_EQ(params.byName("Inicio").value().toDate(), QDate(2026, 1, 1));
    EXPECT_TRUE(params.byName("FIM").isNull());
    // find answers an unknown name with a null pointer, while byName throws.
    EXPECT_EQ(params.find("EMPRESA"), nullptr);
    EXPECT_THROW(params.byName("EMPRESA"), std::exception);
}

TEST(SqlParams, BindsCanonicalTextWhateverTheDisplayFormat) {
    struct Case {
        db::Param p;
        const char* text; // nullptr: NULL
        unsigned int oid;
    };
    // Builds a parameter and applies one setter to it, so that each case fits in a single
    // initializer.
    auto make = [](auto setter) {
        db::Param p(QStringLiteral("x"));
        setter(p);
        return p;
    };
    // An empty string binds as NULL, just as a null one does. Text has type 0, which leaves the
    // type to the server, while a cleared integer keeps its 23. The blob's bytes 01 and ff become
    // the hex text \x01ff.
    const Case cases[] = {
        {make([](db::Param& p) { p.setAsInteger(-42); }), "-42", 23},
        {make([](db::Param& p) { p.setAsFloat(1234.5); }), "1234.5", 1700},
        {make([](db::Param& p) { p.setAsFloat(0.1); }), "0.1", 1700},
        {make([](db::Param& p) { p.setAsDate(QDate(2026, 12, 31)); }), "2026-12-31", 1082},
        {make([](db::Param& p) { p.setAsDateTime(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6))); }),
         "2026-02-03 04:05:06.000", 1114},
        {make([](db::Param& p) { p.setAsString(QStringLiteral("ação")); }), "ação", 0},
        {make([](db::Param& p) { p.setAsString(QString()); }), nullptr, 0},
        {make([](db::Param& p) { p.setAsString(QStringLiteral("")); }), nullptr, 0},
        {make([](db::Param& p) { p.setValue(QVariant(7)); }), "7", 23},
        {make([](db::Param& p) {
             p.setAsInteger(3);
             p.clear();
         }),
         nullptr, 23},
        {make([](db::Param& p) { p.setAsBlob(QByteArray("\x01\xff", 2)); }), "\\x01ff", 17},
    };
    for (const Case& c : cases) {
        QByteArray text;
        // A false return means NULL; the text is then not looked at, but the type is still
        // checked.
        const bool notNull = c.p.boundText(&text);
        EXPECT_EQ(notNull, c.text != nullptr) << c.p.value().toString().toStdString();
        if (c.text) {
            EXPECT_EQ(QString::fromUtf8(text), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(c.p.typeOid(), c.oid) << (c.text ? c.text : "null");
    }
}
