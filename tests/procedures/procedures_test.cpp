/*
 * Runs the tax assessment functions stored in PostgreSQL against a small hand-made set of
 * companies, documents and periods, and compares what they write or answer with figures worked out
 * on paper. The fixture class loads that data over the administrative connection and then works on
 * a second one, where the test bodies run the steps. Results are read back as one text per table,
 * so a whole period is compared at once, and a rerun can be held against an earlier snapshot. The
 * last test repeats the steps through the application's own query class and expects the same rows.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <libpq-fe.h>
#include <utility>

namespace {

// The ids are fixed because the tests and the SQL constants below name them directly. The second
// company's CNPJ has a blank on each side, so the consolidated figures come out only if the
// comparison ignores blanks. S3 is cancelled in nota_fiscal but still 'A' in nota_saida, and its
// amounts are all 999, so counting it by mistake would show up plainly in the totals.
constexpr const char* Fixture = R"SQL(
-- Two companies of one CNPJ in Goiás with the documents of January 2023, a closed December and a partial
-- period for the 21st to the 31st of January.
INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, tipo_pessoa, uf, gerar_registro_c197)
VALUES (901, 'Goiana Agro', '11222333000181', 'J', 'GO', 0),
       (902, 'Goiana Agro Filial', ' 11222333000181 ', 'J', 'GO', 0);
INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao) VALUES
    (9001, 'FEEF', 'D', 0, 1), (9002, 'FUNDERSUL', 'D', 0, 1), (9003, 'FUNDEINFRA', 'T', 0, 0),
    (9004, 'Crédito presumido', 'C', 0, 0), (9005, 'Outro débito', 'D', 0, 0);
INSERT INTO korva_fis.parametro_livros (codigo_empresa, gera_feef, percentual_feef, id_historico_feef,
                                        codigo_ajuste_feef, id_historico_fundersul, codigo_ajuste_fundersul)
VALUES (901, 1, 10, 9001, 'MT050001', 9002, 'MS090001');
INSERT INTO korva_ven.parametros (codigo_empresa, gerar_contribuicao_fundeinfra, recolhimento_fundeinfra)
VALUES (901, 1, 'A');
INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf) VALUES
    (99001, 99001, 'Consumidor de Minas', 'F', 'MG'), (99002, 99002, 'Cliente de Goiás', 'J', 'GO'),
    (99003, 99003, 'Fornecedor de São Paulo', 'J', 'SP');
INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade) VALUES (99001, 99001), (99002, 99002);
INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (99001, 99001), (99003, 99003);
INSERT INTO korva_mat.material (codigo_material, nome) VALUES (99001, 'Material de consumo');
INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd)
VALUES (99001, 'Venda de grãos', 19);
INSERT INTO korva_ven.categoria_ajustes_efd (sequencial_categoria_pedido, uf, finalidade, id_historico_icms,
                                             codigo_ajuste)
VALUES (99001, 'GO', 'FI', 9003, 'GO000001'), (99001, 'MT', 'FI', 9003, 'MT000001');
INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd)
VALUES (99001, 'Compras', 19);

-- Exit documents: S1 901 on the 5th to Minas; S2 902 on the 25th (partial's days); S3 cancelled; S4 typing.
INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente,
                                   id_entidade_dest, situacao, serie, numero_documento, data_emissao)
VALUES (990001, 901, 1, 99001, 0, 99001, 'A', '1', 1, '2023-01-05'),
       (990002, 902, 1, 99001, 0, 99002, 'A', '1', 2, '2023-01-25'),
       (990003, 901, 1, 99001, 0, 99001, 'C', '1', 3, '2023-01-10'),
       (990004, 901, 1, 99001, 0, 99002, 'D', '1', 4, '2023-01-12'),
       (990011, 901, 0, 99001, 1, 99003, 'A', '1', 11, '2023-01-07'),
       (990012, 901, 0, 99001, 1, 99001, 'A', '1', 12, '2023-01-15'),
       (990013, 902, 0, 99001, 1, 99003, 'P', '1', 13, '2023-01-28');
INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, cfop, total_item, valor_icms_st,
                                 valor_icms_uf_dest, valor_fcp_uf_dest, valor_desoneracao_icms, valor_fundersul,
                                 diferencial_aliquota_icms, valor_icms_diferencial)
VALUES (990001, 990001, 1, '6108', 1000, 100, 80, 20, 50, 7, NULL, NULL),
       (990002, 990002, 1, '5102', 2000, 30, NULL, NULL, NULL, 3, NULL, NULL),
       (990003, 990003, 1, '6108', 999, 999, 999, 999, 999, 999, NULL, NULL),
       (990004, 990004, 1, '5102', 500, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
       (990011, 990011, 1, '2556', 200, NULL, NULL, NULL, NULL, NULL, 6, 12.34),
       (990012, 990012, 1, '2202', 300, 10, 8, 2, NULL, NULL, NULL, NULL),
       (990013, 990013, 1, '2102', 400, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO korva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
                                  nota_saida, serie, situacao, data_emissao, data_saida, id_nota_fiscal)
VALUES (990001, 901, 99001, 99001, 1, '1', 'A', '2023-01-05', '2023-01-05', 990001),
       (990002, 902, 99002, 99001, 2, '1', 'A', '2023-01-25', '2023-01-25', 990002),
       (990003, 901, 99001, 99001, 3, '1', 'A', '2023-01-10', '2023-01-10', 990003),
       (990004, 901, 99002, 99001, 4, '1', 'A', '2023-01-12', '2023-01-12', 990004);
INSERT INTO korva_mat.item_nota_servico (sequencial_nota_saida, id_item_nota, valor_credito_presumido,
                                         id_historico_cred_presumido, cod_ajuste_presumido_apuracao)
VALUES (990002, 990002, 40, 9004, 'GO020001');
-- Entry documents: E1 use and consumption from São Paulo; E2 a return of S1's customer; E3 processing.
INSERT INTO korva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,
                                    sequencial_categoria_entrada, nota_entrada, situacao, data_emissao,
                                    data_entrada, id_nota_fiscal)
VALUES (990011, 901, 99003, 99001, 11, 'A', '2023-01-07', '2023-01-08', 990011),
       (990012, 901, 99001, 99001, 12, 'A', '2023-01-15', '2023-01-15', 990012),
       (990013, 902, 99003, 99001, 13, 'A', '2023-01-28', '2023-01-28', 990013);
INSERT INTO korva_mat.item_entrada (sequencial_nota_entrada, id_item_nota, codigo_material,
                                    valor_credito_presumido, id_historico_cred_presumido,
                                    cod_ajuste_presumido_apuracao)
VALUES (990011, 990011, 99001, 15, 9004, 'GO020001'),
       (990012, 990012, 99001, NULL, NULL, NULL);

-- Periods: December closed with 5,00 of ST credit for Minas; January; its partial of the 21st to the 31st.
INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final,
                                     data_fechamento, usuario_fechamento)
VALUES (900999, 901, 'P', '2022-12-01', '2022-12-31', NULL, NULL),
       (901001, 901, 'P', '2023-01-01', '2023-01-31', NULL, NULL),
       (901002, 901, 'P', '2023-01-21', '2023-01-31', NULL, NULL);
INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, id_apuracao_icms_principal)
VALUES (901002, 901001);
INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, saldo_credor_transportar)
VALUES (900999, 'MG', 5);
-- Closed after its rows were made, as the closing does.
UPDATE korva_fis.apuracao_icms SET data_fechamento = '2023-01-10 09:00', usuario_fechamento = 'FISCAL'
 WHERE id_apuracao_icms = 900999;
)SQL";

// The whole period (principal 901001) and its partial 901002, each step as the assessment calls it.
constexpr const char* RunPrincipal = R"SQL(
SELECT pkg_apuracao_icms.apurar_feef(901, '2023-01-01', '2023-01-31', 901001, 0, 1),
       pkg_apuracao_icms.apurar_fundersul(901, '2023-01-01', '2023-01-31', 901001, 0, 1),
       pkg_apuracao_icms.apurar_fundeinfra(901, '2023-01-01', '2023-01-31', 901001, 0, NULL),
       pkg_apuracao_icms_st.apurar_icms_st(901001),
       pkg_apuracao_difal.apurar_difal(901001),
       pkg_apuracao_icms.apurar_credito_presumido(901, '2023-01-01', '2023-01-31', 901001, 0, 1)
)SQL";
// Run for the last eleven days of January: the entry steps receive both the principal's and the
// partial's id, while the ST and DIFAL steps receive only the id of the period they fill.
// FUNDERSUL is not called here, so a partial snapshot holds no entry of origin U.
constexpr const char* RunPartial = R"SQL(
SELECT pkg_apuracao_icms.apurar_feef(901, '2023-01-21', '2023-01-31', 901001, 901002, 1),
       pkg_apuracao_icms.apurar_fundeinfra(901, '2023-01-21', '2023-01-31', 901001, 901002, '2023-02-20'),
       pkg_apuracao_icms.apurar_credito_presumido(901, '2023-01-21', '2023-01-31', 901001, 901002, 1),
       pkg_apuracao_icms_st.apurar_icms_st(901002),
       pkg_apuracao_difal.apurar_difal(901002)
)SQL";

// The rows a period holds, one text per table, identifiers left out so that two runs compare.
constexpr const char* EntriesOf = R"SQL(
SELECT COALESCE(string_agg(concat_ws('|', i.id_historico_icms, i.valor, i.codigo_ajuste, i.origem, i.automatico,
                                     i.data_vencimento, i.tipo_ajuste, i.observacao),
                           '; ' ORDER BY i.origem, i.id_historico_icms, i.valor), '')
  FROM korva_fis.apuracao_icms_item i WHERE i.id_apuracao_icms = %1
)SQL";
// concat_ws leaves NULL columns out altogether, so a missing value shortens the text instead of
// leaving an empty place between two bars. The columns read as a sum: for Minas, 10.00 returned
// plus 5.00 carried gives 15.00 of credit, and 100.00 less 15.00 gives 85.00 to pay.
constexpr const char* StRowsOf = R"SQL(
SELECT COALESCE(string_agg(concat_ws('|', s.uf, s.valor_saida, s.valor_entrada, s.valor_devolucao_icms_st,
                                     s.saldo_credor_periodo_anterior, s.outro_debito, s.total_debito,
                                     s.total_credito, s.imposto_recolher, s.saldo_credor_transportar),
                           '; ' ORDER BY s.uf), '')
  FROM korva_fis.apuracao_icms_st s WHERE s.id_apuracao_icms = %1
)SQL";
// A state can have two rows, origin D for the differential and F for the FCP, each with zeros in
// the other's columns. Sorting by state alone would leave their order open, so the origin is part
// of the ORDER BY.
constexpr const char* DifalRowsOf = R"SQL(
SELECT COALESCE(string_agg(concat_ws('|', d.uf, d.origem, d.valor_saida_difal, d.valor_entrada_difal,
                                     d.valor_saida_fcp, d.valor_entrada_fcp, d.saldo_devedor, d.imposto_recolher,
                                     d.saldo_credor_transportar),
                           '; ' ORDER BY d.uf, d.origem), '')
  FROM korva_fis.apuracao_difal d WHERE d.id_apuracao_icms = %1
)SQL";

// GoogleTest builds a new object of this class for each test, so SetUp loads the fixture every
// time and a test may change the data freely. The load inserts fixed ids and therefore needs a
// database that does not hold them yet.
class Procedures : public ::testing::Test {
protected:
    TestDatabase testDb;
    // Taken from testDb in SetUp. Tests that open a transaction depend on every later statement
    // going through this same connection.
    PGconn* c = nullptr;
    void SetUp() override {
        c = testDb.conn();
        // The companies and their periods are the installation's; the person works on them once granted.
        pgExec(testDb.admin(), Fixture);
        // Both companies are granted because a consolidated run for 901 also reads the documents
        // of 902.
        testDb.grantCompanies({901, 902});
    }
    // Puts the period's id in place of %1 and returns the single text the query yields. The
    // queries turn "no rows" into an empty text through COALESCE, so a period without rows
    // compares as an empty string and not as a NULL.
    QString rows(const char* query, int period) {
        // The byte array behind constData() lives until the end of the full expression, so the
        // pointer stays valid during the call.
        return pgScalar(c, QString::fromUtf8(query).arg(period).toUtf8().constData());
    }
    // Everything the steps write for one period, as a single text. Two equal snapshots mean that
    // entries, ST rows and DIFAL rows all agree in number, order and amounts.
    QString snapshot(int period) {
        return rows(EntriesOf, period) + " / " + rows(StRowsOf, period) + " / " + rows(DifalRowsOf, period);
    }
    // The message of the error a statement raises; empty when it succeeds.
    QString errorOf(const char* sql) {
        // A failing statement is the expected outcome here, so libpq is called directly and its
        // result is kept for inspection.
        PGresult* r = PQexec(c, sql);
        // The primary message is the raised text alone, without severity, detail or context, which
        // lets callers compare it exactly.
        const QString msg = PQresultStatus(r) == PGRES_FATAL_ERROR
                                ? QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY))
                                : QString();
        // The error field points into the result's own memory; it has already been copied into
        // msg, so the result can be released now.
        PQclear(r);
        return msg;
    }
};

} // namespace

// Figures worked out by hand from the fixture's documents.
TEST_F(Procedures, EachProcedureWritesTheFiguresOfTheBooks) {
    // The principal is run for the full month, yet its FEEF and presumed credit stop at the 20th,
    // because relacionamento_apuracao_icms ties 901002 to it and the later days count there. ST is
    // not split that way: S2 of the 25th gives 30.00 for Goiás in both periods.
    pgExec(c, RunPrincipal);
    pgExec(c, RunPartial);
    const struct {
        const char* what;
        const char* query;
        int period;
        // Compared as exact text. Entries sort by origin first (F, I, M, U), which is why history
        // 9004 stands before 9002. The FEEF figure is 10% of 65.00, that is 6.50; the FUNDEINFRA
        // base of 1100.00 equals S1's item total of 1000 plus its 100 of ST, and 1.65% of it is
        // 18.15.
        const char* expected;
    } cases[] = {
        // Principal, days 1-20 (the partial counts 21-31): FEEF 10% of 50 relieved + 15 presumed; FUNDERSUL 7
        // due on the 10th of February; FUNDEINFRA 1.65% of S1 (1100), not S4 still being typed, nor the
        // cancelled S3 nor the other company's S2; the presumed credit of E1.
        {"principal entries", EntriesOf, 901001,
         "9001|6.50|MT050001|F|1|FEEF: 10,00% sobre o benefício fiscal de 65,00; "
         "9003|18.15|GO000001|I|1|2023-02-10|FUNDEINFRA: 1,65% sobre 1100,00; "
         "9004|15.00|GO020001|M|1|CP|Crédito presumido das notas fiscais do período; "
         "9002|7.00|MS090001|U|1|2023-02-10|Recolhimento da contribuição destinada ao FUNDERSUL"},
        // Partial, days 21-31: S2 of the other company of the CNPJ with its 40 of presumed credit; its
        // FUNDEINFRA is not the run company's own.
        {"partial entries", EntriesOf, 901002,
         "9001|4.00|MT050001|F|1|FEEF: 10,00% sobre o benefício fiscal de 40,00; "
         "9004|40.00|GO020001|M|1|CP|Crédito presumido das notas fiscais do período"},
        // ST of the whole month: Minas 100 retained, 10 returned by E2, 5 carried from December; Goiás 30.
        {"principal ST", StRowsOf, 901001,
         "GO|30.00|0.00|0.00|0.00|0.00|30.00|0.00|30.00|0.00; "
         "MG|100.00|0.00|10.00|5.00|0.00|100.00|15.00|85.00|0.00"},
        {"partial ST", StRowsOf, 901002, "GO|30.00|0.00|0.00|0.00|0.00|30.00|0.00|30.00|0.00"},
        // DIFAL: Minas 80 on S1 less 8 returned, FCP 20 less 2; Goiás the 12.34 differential of E1.
        {"principal DIFAL", DifalRowsOf, 901001,
         "GO|D|12.34|0.00|0.00|0.00|12.34|12.34|0.00; MG|D|80.00|8.00|0.00|0.00|72.00|72.00|0.00; "
         "MG|F|0.00|0.00|20.00|2.00|18.00|18.00|0.00"},
        {"partial DIFAL", DifalRowsOf, 901002, ""},
    };
    // EXPECT rather than ASSERT lets the remaining tables be checked after a mismatch, and the
    // label tells which one failed. The loop only reads, so the cases do not affect each other.
    for (const auto& t : cases)
        EXPECT_EQ(rows(t.query, t.period), QString::fromUtf8(t.expected)) << t.what;
}

// Covers reruns in two stages: first with nothing changed, where the rows must come out identical,
// then after typed entries were added and a document was edited. A run that appended instead of
// replacing would double the entries and break the first comparison.
TEST_F(Procedures, RunningAgainReplacesOnlyTheAutomaticRows) {
    pgExec(c, RunPrincipal);
    pgExec(c, RunPartial);
    const QString principal = snapshot(901001);
    const QString partial = snapshot(901002);
    pgExec(c, RunPrincipal);
    pgExec(c, RunPartial);
    // The partial is run twice in a row to show that it can be repeated without a principal run in
    // between.
    pgExec(c, RunPartial);
    EXPECT_EQ(snapshot(901001), principal);
    EXPECT_EQ(snapshot(901002), partial);

    // A typed entry stays and counts; a document changed between runs changes the figures.
    pgExec(
        c,
        "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor, automatico) "
        "VALUES (901001, 9005, 3, 0)");
    // The typed item hangs on the id of the Minas ST row, which is looked up because the earlier
    // run created it. History 9005 is a debit, so these 4.00 must appear as another debit after
    // the next run, which means recalculating the row must not lose its typed items.
    pgExec(c, "INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, "
              "id_historico_icms, valor) SELECT id_apuracao_icms_st, 901001, 9005, 4 "
              "FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 901001 AND uf = 'MG'");
    // Takes the ST and the FUNDERSUL amount off S1. The next run must then remove the 7.00
    // FUNDERSUL entry it wrote before, not leave it standing or write one of zero.
    pgExec(
        c,
        "UPDATE korva_nfe.item_nota SET valor_icms_st = 0, valor_fundersul = 0 WHERE id_item_nota = 990001");
    pgExec(c, RunPrincipal);
    EXPECT_EQ(pgScalar(c, "SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 901001 "
                          "AND id_historico_icms = 9005 AND automatico = 0"),
              "1");
    // The demo's own FUNDERSUL entry belongs to another company's period.
    EXPECT_EQ(pgScalar(c, "SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE origem = 'U' "
                          "AND id_apuracao_icms IN (901001, 901002)"),
              "0");
    // For Minas the sales are now 0.00 and the typed 4.00 is the whole debit, against 10.00
    // returned plus 5.00 carried. The credit of 15.00 exceeds the debit, so the tax is 0.00 and
    // 15.00 less 4.00 leaves 11.00 to carry forward. Goiás keeps its 30.00, since S2 was not
    // touched.
    EXPECT_EQ(rows(StRowsOf, 901001), QStringLiteral("GO|30.00|0.00|0.00|0.00|0.00|30.00|0.00|30.00|0.00; "
                                                     "MG|0.00|0.00|10.00|5.00|4.00|4.00|15.00|0.00|11.00"));
    // Only the principal was run again, and that must leave the partial's rows as they were.
    EXPECT_EQ(snapshot(901002), partial);
}

// Two kinds of refusal are checked: runs that must raise an exact message, and runs whose settings
// say that nothing is owed, which succeed but clear their own earlier entries.
TEST_F(Procedures, ARunWithoutSettingsOrOnAClosedPeriodChangesNothing) {
    const struct {
        const char* what;
        // A statement that prepares the case, run in the same transaction as the step; an empty
        // text means the fixture is used as loaded.
        const char* before;
        const char* run;
        const char* error;
    } cases[] = {
        {"closed period", "", "SELECT pkg_apuracao_icms_st.apurar_icms_st(900999)",
         "Operação não permitida! A apuração 900999 está fechada."},
        {"closed period", "", "SELECT pkg_apuracao_difal.apurar_difal(900999)",
         "Operação não permitida! A apuração 900999 está fechada."},
        {"closed partial",
         "UPDATE korva_fis.apuracao_icms SET data_fechamento = '2023-02-01' "
         "WHERE id_apuracao_icms = 901002",
         "SELECT pkg_apuracao_icms.apurar_feef(901, '2023-01-21', '2023-01-31', 901001, 901002, 1)",
         "Operação não permitida! A apuração 901002 está fechada."},
        {"unknown period", "", "SELECT pkg_apuracao_difal.apurar_difal(12345)",
         "Apuração 12345 não encontrada! Por favor verifique!"},
        {"FUNDERSUL without fiscal-book parameters", "DELETE FROM korva_fis.parametro_livros",
         "SELECT pkg_apuracao_icms.apurar_fundersul(901, '2023-01-01', '2023-01-31', 901001, 0, 1)",
         "Histórico do FUNDERSUL não informado nos Parametros Livros Fiscais! Por favor verifique!."},
        {"FUNDERSUL without history", "UPDATE korva_fis.parametro_livros SET id_historico_fundersul = NULL",
         "SELECT pkg_apuracao_icms.apurar_fundersul(901, '2023-01-01', '2023-01-31', 901001, 0, 1)",
         "Histórico do FUNDERSUL não informado nos Parametros Livros Fiscais! Por favor verifique!."},
    };
    for (const auto& t : cases) {
        // Each case gets a transaction of its own, so that closing the partial or deleting the
        // parameters does not reach the cases after it.
        pgExec(c, "BEGIN");
        if (*t.before)
            pgExec(c, t.before);
        // errorOf returns an empty text on success, so a step that runs through when it should
        // refuse fails this comparison too.
        EXPECT_EQ(errorOf(t.run), QString::fromUtf8(t.error)) << t.what;
        // After an error PostgreSQL rejects further statements in the transaction until it is
        // ended, so the rollback both undoes the preparation and makes the connection usable
        // again.
        pgExec(c, "ROLLBACK");
    }
    // Companies that owe no FEEF or FUNDEINFRA get no entry, and lose the ones an earlier run wrote.
    pgExec(c, RunPrincipal);
    // Changed only after a first run has written its entries and outside any transaction, so the
    // second run has old FEEF and FUNDEINFRA rows to remove.
    pgExec(c, "UPDATE korva_fis.parametro_livros SET gera_feef = 0");
    pgExec(c, "UPDATE korva_ven.parametros SET recolhimento_fundeinfra = 'M'");
    pgExec(c, RunPrincipal);
    EXPECT_EQ(pgScalar(c, "SELECT string_agg(origem, ',' ORDER BY origem) FROM korva_fis.apuracao_icms_item "
                          "WHERE id_apuracao_icms = 901001"),
              "M,U");
}

// The final argument decides whether companies of the same CNPJ are included: with 1 the list
// holds S4 of company 901 and E3 of 902, and without it only S4. The third call spans the 13th to
// the 27th, between S4 on the 12th and E3 on the 28th, so it finds nothing.
TEST_F(Procedures, InconsistencyListsTheDocumentsBeingTypedOrProcessed) {
    const struct {
        const char* call;
        // The aggregates have no ORDER BY, so the expected text also fixes the order in which the
        // function returns its rows, exits before entries. The empty case counts rows instead,
        // because string_agg over no rows yields NULL.
        const char* expected;
    } cases[] = {
        {"SELECT string_agg(concat_ws('|', tipo, codigo_empresa, documento, situacao, "
         "descricao_inconsistencia, "
         "apuracao), '; ') FROM pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(901, '2023-01-01', "
         "'2023-01-31', 1)",
         "Saída|901|4|D|Nota Fiscal Em Digitação|ICMS/IPI; Entrada|902|13|P|Nota Fiscal Em "
         "Processamento|ICMS/IPI"},
        {"SELECT string_agg(concat_ws('|', tipo, codigo_empresa, documento), '; ') "
         "FROM pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(901, '2023-01-01', '2023-01-31')",
         "Saída|901|4"},
        {"SELECT count(*) FROM pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(901, '2023-01-13', "
         "'2023-01-27', 1)",
         "0"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(pgScalar(c, t.call), QString::fromUtf8(t.expected)) << t.call;
}

// A period can be asked for by its id or by a day it contains. The answer is S for closed, N for
// open and NULL when nothing matches, as when 900999 is asked for under company 902 or with kind
// 'S'.
TEST_F(Procedures, ClosingStatusAnswersPerPeriodAndPerDay) {
    const struct {
        // Raw SQL pasted into the call, so NULL and quoted values can be written as they are. The
        // case with 18:00 on the 31st of December must still find the period ending that day, so
        // the time is ignored; it also gives the table name in lower case.
        const char* args;
        const char* expected;
    } cases[] = {
        {"901, NULL, 'KORVA_FIS.APURACAO_ICMS', 900999, 'P'", "S"},
        {"901, NULL, 'KORVA_FIS.APURACAO_ICMS', 901001, NULL", "N"},
        {"902, NULL, 'KORVA_FIS.APURACAO_ICMS', 900999, 'P'", "(null)"},
        {"901, NULL, 'KORVA_FIS.APURACAO_ICMS', 900999, 'S'", "(null)"},
        {"901, '2022-12-31 18:00', 'korva_fis.apuracao_icms', 0, 'P'", "S"},
        {"901, '2023-01-01', 'KORVA_FIS.APURACAO_ICMS', NULL, NULL", "N"},
    };
    // COALESCE gives the NULL answer a visible text, so it cannot be confused with an empty one.
    for (const auto& t : cases)
        EXPECT_EQ(
            pgScalar(c, QStringLiteral("SELECT COALESCE(pkg_fechamento.consulta_fechamento(%1), '(null)') "
                                       "AS fechado")
                            .arg(QString::fromUtf8(t.args))
                            .toUtf8()
                            .constData()),
            QString::fromUtf8(t.expected))
            << t.args;
    // A table the function does not handle raises an error, unlike a period that is not found,
    // which only gives NULL.
    EXPECT_EQ(
        errorOf(
            "SELECT pkg_fechamento.consulta_fechamento(901, NULL, 'KORVA_FIS.APURACAO_IPI', 900999, 'P')"),
        "Consulta de fechamento não prevista para a tabela KORVA_FIS.APURACAO_IPI.");
}

namespace {

// Calls an assessment step through the data layer as the screen does: named arguments, each a parameter of
// its name bound as a typed value (a date as a date, any other value as a float).
void chamaEtapa(const char* etapa, std::initializer_list<std::pair<const char*, QVariant>> argumentos) {
    QStringList nomes;
    // arg() replaces both occurrences of %1, so p_data_fim becomes "p_data_fim => :p_data_fim".
    // Because PostgreSQL matches named arguments by name, the order of the list does not matter.
    for (const auto& a : argumentos)
        nomes << QStringLiteral("%1 => :%1").arg(QLatin1String(a.first));
    db::Query q;
    // The two-argument form of arg() fills both places in one pass, for example "SELECT
    // pkg_apuracao_difal.apurar_difal(p_id_apuracao_icms => :p_id_apuracao_icms)".
    q.sql().setText(QStringLiteral("SELECT %1(%2)").arg(QLatin1String(etapa), nomes.join(QStringLiteral(", "))));
    // Walks the same list the text was built from, so each placeholder receives its value.
    for (const auto& [nome, valor] : argumentos) {
        db::Param& p = q.paramByName(QLatin1String(nome));
        if (valor.typeId() == QMetaType::QDate)
            p.setAsDate(valor.toDate());
        else
            p.setAsFloat(valor.toDouble());
    }
    q.execSql();
}

} // namespace

// The screen calls each step with named parameters bound as typed values (floats and dates); the result is
// the same as the plain call's.
TEST_F(Procedures, TypedNamedParametersOfTheDataLayerReachTheSteps) {
    pgExec(c, RunPrincipal);
    // The plain call's result is kept as the yardstick before its rows are removed.
    const QString expected = snapshot(901001);
    // Without this the final comparison could pass on rows left by the plain run. The ST delete is
    // limited to 901001 because the closed December row holds the 5.00 that January carries over
    // for Minas.
    pgExec(c, "DELETE FROM korva_fis.apuracao_icms_item; DELETE FROM korva_fis.apuracao_icms_st "
              "WHERE id_apuracao_icms = 901001; DELETE FROM korva_fis.apuracao_difal");

    db::Database database(QStringLiteral("Data_Base"));
    // The data layer takes over the connection already in use, so the steps run in the same
    // session, with the same granted companies, as the plain run.
    database.adoptHandle(c);
    const QDate inicio(2023, 1, 1), fim(2023, 1, 31);
    // These two steps share one set of parameter names, so a single argument list serves both.
    for (const char* etapa : {"pkg_apuracao_icms.apurar_feef", "pkg_apuracao_icms.apurar_fundersul"})
        chamaEtapa(etapa, {{"codigo_empresa", 901},
                           {"p_data_inicio", inicio},
                           {"p_data_fim", fim},
                           {"p_id_apuracao_icms", 901001},
                           {"p_id_apuracao_parcial", 0},
                           {"p_consolidar_empresa_cnpj", 1}});
    // The plain run passes NULL for the due date and gets the 10th of February; here that date is
    // given outright, so the entries must still be equal.
    chamaEtapa("pkg_apuracao_icms.apurar_fundeinfra", {{"codigo_empresa", 901},
                                                       {"p_data_inicio", inicio},
                                                       {"p_data_fim", fim},
                                                       {"p_id_apuracao_icms", 901001},
                                                       {"p_id_apuracao_parcial", 0},
                                                       {"p_data_vencimento", QDate(2023, 2, 10)}});
    // These take only the period's id and get the company and the dates from the period itself.
    for (const char* etapa : {"pkg_apuracao_icms_st.apurar_icms_st", "pkg_apuracao_difal.apurar_difal"})
        chamaEtapa(etapa, {{"p_id_apuracao_icms", 901001}});
    // This step names its arguments differently, with p_codigo_empresa and p_data_final. A name
    // the function does not declare would leave PostgreSQL without a matching function, so the
    // lists cannot be merged.
    chamaEtapa("pkg_apuracao_icms.apurar_credito_presumido", {{"p_codigo_empresa", 901},
                                                              {"p_data_inicio", inicio},
                                                              {"p_data_final", fim},
                                                              {"p_id_apuracao_icms", 901001},
                                                              {"p_id_apuracao_parcial", 0},
                                                              {"p_consolidar_empresa_cnpj", 1}});
    EXPECT_EQ(snapshot(901001), expected);
}
