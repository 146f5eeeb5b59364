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
    // Codes sort byte by byte: digits first, upper case before lower case.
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
    PGconn* c = db.conn();
    // An ended session that had the same backend id left a row behind.
    pgExec(db.admin(), QStringLiteral("INSERT INTO korva.clausula_in_sessao (sessao, chave, numero) VALUES "
                                      "(korva.chave_sessao(%1, TIMESTAMPTZ '2020-01-01'), 5, 1)")
                           .arg(PQbackendPID(c))
                           .toUtf8()
                           .constData());
    EXPECT_EQ(pgScalar(c, "SELECT count(*) FROM korva.clausula_in"), "0") << "not even before a first insert";
    pgExec(c, "INSERT INTO korva.clausula_in (chave, numero) VALUES (6, 1)");
    EXPECT_EQ(pgScalar(c, "SELECT string_agg(CAST(chave AS text), ',') FROM korva.clausula_in"), "6");
    EXPECT_EQ(pgScalar(db.admin(), "SELECT count(*) FROM korva.clausula_in_sessao WHERE chave = 5"), "0")
        << "the first use of a session clears what ended sessions left";
}

// The server keeps each session's rows to itself, through the tables as well as through the views, also
// after the ERP role was switched on; and what only the installation may change stays out of reach.
TEST(ErpDatabase, PrivateRowsCompanyRightsAndTheAuditLogAreGuardedByTheServer) {
    TestDatabase db;
    PGconn* a = db.conn();
    PGconn* b = db.newConnection();
    pgExec(a, "INSERT INTO korva.clausula_in (chave, numero) VALUES (2, 10)");
    pgExec(a, "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (990, 'Sem acesso')");
    pgExec(a, "SET ROLE korva_user");
    EXPECT_EQ(pgScalar(b, "SELECT count(*) FROM korva.clausula_in_sessao"), "0");
    const QString chaveA = pgScalar(a, "SELECT korva.chave_sessao()");
    struct Case {
        const char* sql;
        const char* state; // "" when the statement runs (and must leave a's row alone)
    } const cases[] = {
        {"DELETE FROM korva.clausula_in_sessao", ""},
        {"UPDATE korva.clausula_in_sessao SET numero = 0", ""},
        {"INSERT INTO korva.clausula_in_sessao (sessao, chave) VALUES ('<a>', 2)", "42501"},
        {"INSERT INTO korva.tabela_privada VALUES ('korva.log_korva')", "42501"},
        {"DELETE FROM korva.tabela_privada", "42501"},
        {"SELECT pkg_korva.set_empresa(990)", "42501"},
        {"DELETE FROM korva.log_korva", "42501"},
        {"UPDATE korva.log_korva SET observacao = NULL", "42501"},
        {"TRUNCATE korva.log_korva", "42501"},
        {"UPDATE korva.config_korva SET ativa_log_auditoria = 1", "42501"},
        {"DELETE FROM korva.config_korva", "42501"},
    };
    for (PGconn* c : {b, a})
        for (const Case& k : cases) {
            if (c == a && QByteArray(k.sql).contains("sessao"))
                continue;
            EXPECT_EQ(pgFailureState(c, QString::fromLatin1(k.sql).replace(QStringLiteral("<a>"), chaveA)),
                      QLatin1String(k.state))
                << k.sql;
        }
    EXPECT_EQ(pgScalar(a, "SELECT string_agg(concat(chave, ':', numero), ',') FROM korva.clausula_in"), "2:10");
    // What they may: a granted company, and adding to the log.
    pgExec(b, "SELECT pkg_korva.set_empresa(1)");
    EXPECT_EQ(pgScalar(b, "SELECT pkg_korva.get_empresa()"), "1");
    pgExec(b, "INSERT INTO korva.log_korva (usuario, form) VALUES (session_user, 'teste')");
    PQfinish(b);
}
