#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

TEST(ErpDatabase, HasTheSchemasAndSortsTextByBytes) {
    TestDatabase db;
    EXPECT_EQ(pgScalar(db.conn(), "SELECT count(*) FROM pg_namespace WHERE nspname IN ('korva','korva_fis',"
                                  "'korva_ven','korva_mat','korva_fin','korva_nfe','korva_pcp','korva_pec',"
                                  "'korva_pdv','korva_ger','korva_coop')"),
              "11");
    // Codes sort as the original did: upper case before lower case, digits first.
    EXPECT_EQ(
        pgScalar(db.conn(), "SELECT string_agg(x, ',' ORDER BY x) FROM (VALUES ('a'),('B'),('1')) v(x)"),
        "1,B,a");
}

TEST(ErpDatabase, SysdateIsTheStatementTimeNotTheTransactionTime) {
    TestDatabase db;
    pgExec(db.conn(), "BEGIN");
    const QString t0 = pgScalar(db.conn(), "SELECT CAST(korva.sysdate() AS text)");
    pgScalar(db.conn(), "SELECT pg_sleep(1.1)");
    const QString t1 = pgScalar(db.conn(), "SELECT CAST(korva.sysdate() AS text)");
    pgExec(db.conn(), "COMMIT");
    EXPECT_LT(t0, t1);
    EXPECT_EQ(t0.size(), 19) << "whole seconds";
}

TEST(ErpDatabase, KeyListsOfTwoSessionsDoNotSeeEachOther) {
    TestDatabase db;
    PGconn* a = db.conn();
    PGconn* b = db.newConnection();
    pgExec(a, "INSERT INTO korva.clausula_in (chave, numero) VALUES (2, 10), (2, 11)");
    pgExec(b, "INSERT INTO korva.clausula_in (chave, caracter) VALUES (2, 'B')");
    EXPECT_EQ(pgScalar(a,
                       "SELECT string_agg(CAST(numero AS text), ',' ORDER BY numero) FROM korva.clausula_in "
                       "WHERE chave = 2"),
              "10,11");
    EXPECT_EQ(pgScalar(b, "SELECT string_agg(caracter, ',') FROM korva.clausula_in WHERE chave = 2"), "B");
    // A session deletes only its own rows.
    pgExec(b, "DELETE FROM korva.clausula_in WHERE chave = 2");
    EXPECT_EQ(pgScalar(a, "SELECT count(*) FROM korva.clausula_in WHERE chave = 2"), "2");
    PQfinish(b);
}

TEST(ErpDatabase, KeyListRowsLeftByAnEndedSessionAreNotInheritedByItsBackendId) {
    TestDatabase db;
    PGconn* a = db.newConnection();
    pgExec(a, "INSERT INTO korva.clausula_in (chave, numero) VALUES (5, 1)");
    const QString pid = pgScalar(a, "SELECT pg_backend_pid()");
    PQfinish(a);
    // Pretend a later session got the same backend id: its first use clears what the old one left.
    PGconn* c = db.conn();
    pgExec(c,
           QStringLiteral("UPDATE korva.clausula_in_sessao SET sessao = pg_backend_pid() WHERE sessao = %1")
               .arg(pid)
               .toUtf8()
               .constData());
    pgExec(c, "INSERT INTO korva.clausula_in (chave, numero) VALUES (6, 1)");
    EXPECT_EQ(pgScalar(c, "SELECT string_agg(CAST(chave AS text), ',') FROM korva.clausula_in"), "6");
}
