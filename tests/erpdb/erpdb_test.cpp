#include "platform/erpdb/ErpInit.h"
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

// The clean-up of ended sessions reads the live sessions as they are, not as its transaction first saw them:
// a session that began after that keeps its rows.
TEST(ErpDatabase, TheCleanUpOfEndedSessionsKeepsTheRowsOfASessionBegunDuringItsTransaction) {
    TestDatabase db;
    PGconn* limpa = db.conn();
    pgExec(limpa, "BEGIN");
    EXPECT_NE(pgScalar(limpa, "SELECT count(*) FROM pg_stat_activity"), "0");
    PGconn* nova = db.newConnection();
    pgExec(nova, "INSERT INTO korva.clausula_in (chave, numero) VALUES (3, 1)");
    pgExec(limpa, "SELECT korva.limpa_sessoes_encerradas()");
    pgExec(limpa, "COMMIT");
    EXPECT_EQ(pgScalar(nova, "SELECT count(*) FROM korva.clausula_in WHERE chave = 3"), "1");
    PQfinish(nova);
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
        {"SELECT * FROM acesso.sessao_korva", "42501"},
        {"UPDATE acesso.sessao_korva SET empresa = 990", "42501"},
        {"INSERT INTO acesso.usuario_direitos VALUES (session_user, 0, 0, 0)", "42501"},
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

    // The company and the rights are not session settings a login may write: set_config changes neither, and
    // what the installation forbade the user stays forbidden whatever the login asks.
    pgExec(b, "SELECT set_config('korva.empresa', '990', false), set_config('korva.no_update', '0', false)");
    EXPECT_EQ(pgScalar(b, "SELECT pkg_korva.get_empresa()"), "1");
    pgExec(db.admin(), QStringLiteral("INSERT INTO acesso.usuario_direitos VALUES ('%1', NULL, 1, NULL)")
                           .arg(TestDatabase::person())
                           .toUtf8()
                           .constData());
    pgExec(b, "SELECT pkg_korva.set_direitos(0, 0, 0)");
    EXPECT_EQ(pgScalar(b, "SELECT concat_ws('|', pkg_korva.get_no_insert(), pkg_korva.get_no_update(), "
                          "pkg_korva.get_no_delete())"),
              "0|1|0");
    // Another session, even of the same user, has neither the company nor the rights of this one.
    EXPECT_EQ(pgScalar(a, "SELECT concat_ws('|', pkg_korva.get_empresa(), pkg_korva.get_no_update())"), "");

    // The audit log's user and time are the server's, whatever the caller writes.
    pgExec(b, "INSERT INTO korva.log_korva (usuario, data, form) VALUES ('OUTRO', TIMESTAMP '2000-01-01', 'forjado')");
    EXPECT_EQ(pgScalar(b, "SELECT concat_ws('|', usuario = session_user, data > TIMESTAMP '2000-01-02') "
                          "FROM korva.log_korva WHERE form = 'forjado'"),
              "t|t");
    PQfinish(b);
}

// The assessment's tables of a company the login was not granted are out of its reach on the server, whatever
// SQL it writes: it neither reads them (through the tables or a view) nor adds, changes, deletes or moves rows
// into them; the granted company's periods stay its to work with.
TEST(ErpDatabase, TheAssessmentTablesOfAnUngrantedCompanyAreOutOfTheLoginsReach) {
    TestDatabase db;
    PGconn* adm = db.admin();
    pgExec(adm, QStringLiteral("DELETE FROM acesso.usuario_empresa WHERE usuario = '%1'")
                    .arg(TestDatabase::person())
                    .toUtf8()
                    .constData());
    db.grantCompanies({1});
    // Company 990's period with a row in every table that hangs on it; a period of company 1 beside it.
    pgExec(adm, R"SQL(
        INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (990, 'Sem acesso');
        INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final,
                                             data_apuracao)
        VALUES (99001, 990, 'P', DATE '2030-01-01', DATE '2030-01-31', TIMESTAMP '2030-02-01'),
               (99100, 1, 'P', DATE '2030-01-01', DATE '2030-01-31', NULL),
               (99101, 1, 'S', DATE '2030-01-01', DATE '2030-01-15', NULL);
        INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, data_inicial, data_final)
        VALUES (99001, 990, DATE '2030-01-01', DATE '2030-01-31');
        INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor)
        SELECT v.id, v.p, (SELECT min(id_historico_icms) FROM korva_fis.historico_icms), 10
          FROM (VALUES (99011, 99001), (99111, 99100)) v (id, p);
        INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi)
        SELECT 99001, min(id_historico_ipi) FROM korva_fis.historico_ipi;
        INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf) VALUES (99021, 99001, 'RJ');
        INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, id_historico_icms)
        SELECT 99021, 99001, min(id_historico_icms) FROM korva_fis.historico_icms;
        INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem)
        VALUES (99031, 99001, 'RJ', 'D');
        INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms)
        SELECT 99031, min(id_historico_icms) FROM korva_fis.historico_icms;
        INSERT INTO korva_fis.ressarcimento (id_apuracao_icms_item, tipo_tabela) VALUES (99011, 'Q25');
        INSERT INTO korva_fis.historico_icms_doc (id_historico_icms_doc, id_apuracao_icms_item) VALUES (99041, 99011);
        INSERT INTO korva_fis.historico_icms_doc_itens (id_historico_icms_doc, valor_ajuste) VALUES (99041, 1);
        INSERT INTO korva_fis.historico_icms_inf_adicionais (id_apuracao_icms_item, descricao) VALUES (99011, 'x');
        INSERT INTO korva_fis.inventario_efd (empresa, data_inicial, data_final, data_base, cod_item)
        VALUES ('990', DATE '2030-01-01', DATE '2030-01-31', DATE '2029-12-31', 'A');
    )SQL");
    const char* const kLinhas990 = R"SQL(
        SELECT concat_ws('|',
            (SELECT count(*) FROM korva_fis.apuracao_icms WHERE codigo_empresa = 990),
            (SELECT count(*) FROM korva_fis.apuracao_ipi WHERE codigo_empresa = 990),
            (SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 99001),
            (SELECT count(*) FROM korva_fis.apuracao_ipi_item WHERE id_apuracao_ipi = 99001),
            (SELECT count(*) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 99001),
            (SELECT count(*) FROM korva_fis.apuracao_icms_st_item WHERE id_apuracao_icms_st = 99021),
            (SELECT count(*) FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 99001),
            (SELECT count(*) FROM korva_fis.apuracao_difal_item WHERE id_apuracao_difal = 99031),
            (SELECT count(*) FROM korva_fis.ressarcimento WHERE id_apuracao_icms_item = 99011),
            (SELECT count(*) FROM korva_fis.historico_icms_doc WHERE id_apuracao_icms_item = 99011),
            (SELECT count(*) FROM korva_fis.historico_icms_doc_itens WHERE id_historico_icms_doc = 99041),
            (SELECT count(*) FROM korva_fis.historico_icms_inf_adicionais WHERE id_apuracao_icms_item = 99011),
            (SELECT count(*) FROM korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_principal = 99001),
            (SELECT count(*) FROM korva_fis.inventario_efd WHERE empresa = '990'),
            (SELECT count(*) FROM korva_fis.v_apuracao_dief WHERE id_apuracao_icms = 99001),
            (SELECT string_agg(concat(id_apuracao_icms, ':', codigo_empresa, ':', mes), ',' ORDER BY id_apuracao_icms)
               FROM korva_fis.apuracao_icms WHERE id_apuracao_icms IN (99001, 99100)),
            (SELECT string_agg(concat(id_apuracao_icms_item, ':', id_apuracao_icms, ':', valor), ','
                               ORDER BY id_apuracao_icms_item)
               FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms_item IN (99011, 99111)))
    )SQL";
    const QString antes = pgScalar(adm, kLinhas990);
    ASSERT_EQ(antes, "1|1|1|1|1|1|1|1|1|1|1|1|0|1|1|99001:990:,99100:1:|99011:99001:10.00,99111:99100:10.00");

    PGconn* eu = db.conn();
    EXPECT_EQ(pgScalar(eu, kLinhas990), "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|99100:1:|99111:99100:10.00")
        << "the login reads company 1's period and entry alone";

    // Each write reaching company 990: a change or deletion finds no row, a row that would be its is refused.
    struct Caso {
        const char* sql;
        const char* estado;
    } const casos[] = {
        {"UPDATE korva_fis.apuracao_icms SET mes = 1 WHERE id_apuracao_icms = 99001", ""},
        {"DELETE FROM korva_fis.apuracao_icms WHERE codigo_empresa = 990", ""},
        {"UPDATE korva_fis.apuracao_icms_item SET valor = 0 WHERE id_apuracao_icms = 99001", ""},
        {"DELETE FROM korva_fis.historico_icms_doc_itens", ""},
        {"DELETE FROM korva_fis.inventario_efd WHERE empresa = '990'", ""},
        {"UPDATE korva_fis.apuracao_icms SET codigo_empresa = 990 WHERE id_apuracao_icms = 99100", "42501"},
        {"UPDATE korva_fis.apuracao_icms_item SET id_apuracao_icms = 99001 WHERE id_apuracao_icms_item = 99111",
         "42501"},
        {"INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, data_inicial, data_final) "
         "VALUES (99002, 990, DATE '2030-02-01', DATE '2030-02-28')",
         "42501"},
        {"INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, data_inicial, data_final) "
         "VALUES (99100, 990, DATE '2030-01-01', DATE '2030-01-31')",
         "42501"},
        {"INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms) "
         "SELECT 99001, min(id_historico_icms) FROM korva_fis.historico_icms",
         "42501"},
        {"INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi) "
         "SELECT 99001, min(id_historico_ipi) FROM korva_fis.historico_ipi",
         "42501"},
        {"INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf) VALUES (99001, 'SP')", "42501"},
        // An ST entry of company 1's period under company 990's ST row.
        {"INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, id_historico_icms) "
         "SELECT 99021, 99100, min(id_historico_icms) FROM korva_fis.historico_icms",
         "42501"},
        {"INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem) VALUES (99001, 'SP', 'D')", "42501"},
        {"INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms) "
         "SELECT 99031, min(id_historico_icms) FROM korva_fis.historico_icms",
         "42501"},
        {"INSERT INTO korva_fis.ressarcimento (id_apuracao_icms_item, tipo_tabela) VALUES (99011, 'Q26')", "42501"},
        {"INSERT INTO korva_fis.historico_icms_doc (id_apuracao_icms_item) VALUES (99011)", "42501"},
        {"INSERT INTO korva_fis.historico_icms_doc_itens (id_historico_icms_doc) VALUES (99041)", "42501"},
        {"INSERT INTO korva_fis.historico_icms_inf_adicionais (id_apuracao_icms_item) VALUES (99011)", "42501"},
        {"INSERT INTO korva_fis.inventario_efd (empresa, data_inicial, data_final, data_base, cod_item) "
         "VALUES (' 990', DATE '2030-01-01', DATE '2030-01-31', DATE '2029-12-31', 'B')",
         "42501"},
        // Company 1's partial period under company 990's principal.
        {"INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, id_apuracao_icms_principal) "
         "VALUES (99101, 99001)",
         "P0001"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(pgFailureState(eu, QString::fromLatin1(k.sql)), QLatin1String(k.estado)) << k.sql;
    EXPECT_EQ(pgScalar(adm, kLinhas990), antes) << "company 990's rows and company 1's period as they were";

    // The granted company's period stays the login's to work with.
    pgExec(eu, "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor) "
               "SELECT 99100, min(id_historico_icms), 5 FROM korva_fis.historico_icms");
    pgExec(eu, "UPDATE korva_fis.apuracao_icms SET mes = 1 WHERE id_apuracao_icms = 99100");
    pgExec(eu, "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
               "id_apuracao_icms_principal) VALUES (99101, 99100)");
    pgExec(eu, "DELETE FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms_item = 99111");
    EXPECT_EQ(pgScalar(adm, "SELECT concat_ws('|', (SELECT mes FROM korva_fis.apuracao_icms WHERE id_apuracao_icms "
                            "= 99100), (SELECT string_agg(CAST(valor AS text), ',') FROM korva_fis.apuracao_icms_item "
                            "WHERE id_apuracao_icms = 99100), (SELECT count(*) FROM "
                            "korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_principal = 99100))"),
              "1|5.00|1");
}

// What the older layouts read under their own names: the IBGE code of a state, the CT-e access key by the
// public rule, and the older schema's names of the voided CT-e numbers over the rows the newer ones read.
TEST(ErpDatabase, TheOlderSchemasNamesGiveStateCodesCteKeysAndTheSameVoidings) {
    TestDatabase db;
    PGconn* c = db.conn();
    EXPECT_EQ(pgScalar(c, "SELECT concat_ws(',', korva.codigo_uf_ibge('SP'), korva.codigo_uf_ibge(' mg'), "
                          "korva.codigo_uf_ibge('DF'), korva.codigo_uf_ibge('RO'), korva.codigo_uf_ibge('TO'), "
                          "COALESCE(CAST(korva.codigo_uf_ibge('XX') AS text), 'null'))"),
              "35,31,53,11,17,null");

    // State, year and month, the company's CNPJ, model, series, number, emission type 1, the code from the
    // identifier (its last 8 digits), and the modulus 11 check digit computed here.
    const QString cnpj = pgScalar(c, "SELECT korva.so_numero(cgc) FROM korva_fis.empresa WHERE codigo_empresa = 1");
    ASSERT_EQ(cnpj.size(), 14);
    const QString chave = pgScalar(c, "SELECT korva_nfe.chave_acesso_cte(korva.codigo_uf_ibge('SP'), "
                                      "DATE '2012-08-15', 1, '57', '1', 1234, 987654321)");
    ASSERT_EQ(chave.size(), 44) << chave.toStdString();
    EXPECT_EQ(chave.left(43), QStringLiteral("351208") + cnpj + QStringLiteral("57001000001234187654321"));
    int soma = 0;
    for (int i = 0; i < 43; ++i)
        soma += chave[i].digitValue() * (2 + (42 - i) % 8);
    EXPECT_EQ(chave[43].digitValue(), soma % 11 < 2 ? 0 : 11 - soma % 11);
    // No key where a part is missing or does not fit its size.
    EXPECT_EQ(pgScalar(c, "SELECT concat_ws(',', "
                          "korva_nfe.chave_acesso_cte(35, DATE '2012-08-15', 1, '57', '1', 1000000000, 1) IS NULL, "
                          "korva_nfe.chave_acesso_cte(35, DATE '2012-08-15', 999, '57', '1', 1, 1) IS NULL, "
                          "korva_nfe.chave_acesso_cte(NULL, DATE '2012-08-15', 1, '57', '1', 1, 1) IS NULL, "
                          "korva_nfe.chave_acesso_cte(35, DATE '2012-08-15', 1, '57', '1234', 1, 1) IS NULL)"),
              "t,t,t,t");

    // One set of voidings under both names: the ranges as they are, the numbers of every company.
    pgExec(c, "INSERT INTO korva_fis.cte_inutilizacao (id_cte_inutilizacao, codigo_empresa, serie, numero_inicial, "
              "numero_final, data_criacao) VALUES (9900, 2, '2', 10, 12, DATE '2023-01-20')");
    const char* faixas = "SELECT string_agg(concat_ws(':', codigo_empresa, numero_inicial, numero_final, data_criacao), "
                         "',' ORDER BY codigo_empresa, numero_inicial) FROM %1";
    EXPECT_EQ(pgScalar(c, QString::fromLatin1(faixas).arg("korva_mat.inutilizacao_cte").toUtf8().constData()),
              pgScalar(c, QString::fromLatin1(faixas).arg("korva_fis.cte_inutilizacao").toUtf8().constData()));
    EXPECT_EQ(pgScalar(c, "SELECT string_agg(concat_ws(':', codigo_empresa, serie, numero), ',') FROM "
                          "pkg_inutilizacao_cte.ppl_inutilizacao_cte(DATE '2023-01-01', DATE '2023-01-31')"),
              "1:1:1601,2:2:10,2:2:11,2:2:12");
}

// The company scope of the queries: the company alone, its CNPJ group, or exactly the companies the session
// listed under key 1 (another session's list is not seen).
TEST(ErpDatabase, TheCompanyScopeIsTheCompanyItsCnpjGroupOrTheListedCompanies) {
    TestDatabase db;
    PGconn* c = db.conn();
    PGconn* outra = db.newConnection();
    const auto escopo = [](PGconn* conn, int modo) {
        return pgScalar(conn, QStringLiteral("SELECT COALESCE(string_agg(CAST(g AS text), ',' ORDER BY g), '-') "
                                             "FROM korva_fis.empresas_grupo(1, %1) g")
                                  .arg(modo)
                                  .toUtf8()
                                  .constData());
    };
    EXPECT_EQ(escopo(c, 2), "-");
    pgExec(c, "INSERT INTO korva.clausula_in (chave, numero) VALUES (1, 2), (1, 21), (3, 22)");
    pgExec(outra, "INSERT INTO korva.clausula_in (chave, numero) VALUES (1, 1)");
    EXPECT_EQ(escopo(c, 0), "1");
    EXPECT_EQ(escopo(c, 1), "1,2");
    EXPECT_EQ(escopo(c, 2), "2,21");
    EXPECT_EQ(escopo(outra, 2), "1");
}

// A connection that fails names its connection string in the message, never its password.
TEST(ErpDatabase, AFailedConnectionsMessageHidesThePassword) {
    try {
        PQfinish(erpdb::connectOrThrow(QStringLiteral(
            "host=/nao/existe port=5432 user=alguem password='segredo 1' dbname=nada connect_timeout=2")));
        ADD_FAILURE() << "connected";
    } catch (const std::runtime_error& e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_FALSE(texto.contains(QStringLiteral("segredo"))) << e.what();
        EXPECT_TRUE(texto.contains(QStringLiteral("password=***"))) << e.what();
        EXPECT_TRUE(texto.contains(QStringLiteral("dbname=nada"))) << e.what();
    }
}
