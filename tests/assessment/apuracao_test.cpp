/*
 * Runs the monthly ICMS and IPI assessment of one company through its detail form and checks both
 * what the form shows and what the tables hold. SetUp seeds company 801; a test then opens a
 * period through Lista801, calls the form's click handlers while a ui::TestScript records the
 * dialogs, and reads the rows back with SQL. The list and the form work on the same dataset, so a
 * change made through one is seen by the other. A closing needs an assessment and then payment
 * data before it, and btnReabrirClick serves as both the closing and the reopening button,
 * depending on the state of the period.
 */
#include "AssessmentFixture.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"

#include <QDate>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace {

// A company of its own in São Paulo with the documents of January 2023:
//   exit S1 to a final consumer in Minas: ICMS 120,00, IPI 50,00, ST 30,00, DIFAL 80,00, FCP 20,00;
//   entry E1 from São Paulo: ICMS 70,00, IPI 20,00.
// By hand: ICMS 120 - 70 = 50,00 to pay; IPI 50 - 20 = 30,00 to pay; ST for MG 30,00; DIFAL for MG 80,00 and
// FCP 20,00. Period 801001 is January, 801002 its partial of the 21st to the 31st.
constexpr const char* Fixture = R"SQL(
INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, tipo_pessoa, uf, gerar_registro_c197)
VALUES (801, 'Paulista Teste', '55666777000188', 'J', 'SP', 0);
INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, uf) VALUES
    (98001, 98001, 'Consumidor Mineiro', 'F', 'MG'), (98003, 98003, 'Fornecedor Paulista', 'J', 'SP');
INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade) VALUES (98001, 98001);
INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (98003, 98003);
INSERT INTO korva_mat.material (codigo_material, nome) VALUES (98001, 'Mercadoria');
INSERT INTO korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd)
VALUES (98001, 'Venda', 19);
INSERT INTO korva_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd)
VALUES (98001, 'Compras', 19);
INSERT INTO korva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, categoria, emitente,
                                   id_entidade_dest, situacao, serie, numero_documento, data_emissao)
VALUES (980001, 801, 1, 98001, 0, 98001, 'A', '1', 1, '2023-01-05'),
       (980011, 801, 0, 98001, 1, 98003, 'A', '1', 11, '2023-01-07');
INSERT INTO korva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, cfop, total_item, valor_icms,
                                 valor_ipi_item, valor_icms_st, valor_icms_uf_dest, valor_fcp_uf_dest)
VALUES (980001, 980001, 1, '6108', 1000, 120, 50, 30, 80, 20),
       (980011, 980011, 1, '1102', 500, 70, 20, NULL, NULL, NULL);
INSERT INTO korva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
                                  nota_saida, serie, situacao, data_emissao, data_saida, id_nota_fiscal)
VALUES (980001, 801, 98001, 98001, 1, '1', 'A', '2023-01-05', '2023-01-05', 980001);
INSERT INTO korva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,
                                    sequencial_categoria_entrada, nota_entrada, situacao, data_emissao,
                                    data_entrada, id_nota_fiscal)
VALUES (980011, 801, 98003, 98001, 11, 'A', '2023-01-07', '2023-01-08', 980011);
INSERT INTO korva_mat.item_entrada (sequencial_nota_entrada, id_item_nota, codigo_material)
VALUES (980011, 980011, 98001);
INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final,
                                     crc_contador, atividade_preponderante, devolucao_saida_credito_e110)
VALUES (801001, 801, 'P', '2023-01-01', '2023-01-31', 'CRC', 2, 0),
       (801002, 801, 'P', '2023-01-21', '2023-01-31', 'CRC', 2, 0);
INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, id_apuracao_icms_principal)
VALUES (801002, 801001);
INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa) VALUES (801002, 801);
)SQL";

// What a run leaves in the database for a period, stamps left out so that two runs compare.
constexpr const char* Resultado = R"SQL(
SELECT concat_ws(' / ',
  (SELECT concat_ws('|', valor_saida, valor_entrada, total_debito, total_credito, saldo_devedor,
                    imposto_recolher, saldo_credor_transportar, ano, mes, data_apuracao = current_date)
     FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = %1),
  (SELECT string_agg(concat_ws('|', uf, valor_saida, valor_entrada), '; ' ORDER BY uf)
     FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = %1),
  (SELECT string_agg(concat_ws('|', uf, origem, valor_saida_difal, valor_saida_fcp, imposto_recolher), '; '
                     ORDER BY uf, origem)
     FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = %1))
)SQL";

// The blocks parted by " / " are IPI, ST and DIFAL with FCP. For IPI, 50.00 out less 20.00 in
// leaves 30.00 owed and to pay, with 0.00 to carry over; "t" says that the assessment date is the
// server's current date. concat_ws drops nulls together with their separator, so a period without
// rows in these tables gives an empty text rather than bare slashes.
constexpr const char* Esperado = "50.00|20.00|50.00|20.00|30.00|30.00|0.00|2023|1|t / MG|30.00|0.00 / "
                                 "MG|D|80.00|0.00|80.00; MG|F|0.00|20.00|20.00";

// The using declaration makes sql public because the case tables below call it through an
// AssessmentRun reference. The body of a TEST_F is a class derived from this one, and C++ does not
// let a derived class reach a protected member through a reference to its base.
class AssessmentRun : public AssessmentTest {
public:
    using AssessmentTest::sql;

protected:
    // The base set-up comes first because the statements here use the database it prepares.
    void SetUp() override {
        AssessmentTest::SetUp();
        // The company and its periods are the installation's; the person works on them once granted.
        sqlAdmin(QString::fromUtf8(Fixture));
        // The grant follows the fixture, so company 801 already exists when it is granted.
        testDb.grantCompanies({801});
    }
    // One arg() call fills all three places, since QString::arg replaces each occurrence of the
    // lowest-numbered marker. The id is text because a new period's id is read from its dataset
    // field.
    QString resultado(const QString& id) { return valor(QString::fromUtf8(Resultado).arg(id)); }
    // Gives "t|t" for a closed row and "f|f" for an open one. IS NOT NULL yields a boolean and not
    // null, so both places are present and a row with just one of the two stamps shows up as "t|f"
    // or "f|t". The names go in with the first arg() call, as %1 and %2, which leaves %3 for the
    // id.
    QString fechamento(const char* tabela, const char* chave, int id) {
        return valor(
            QStringLiteral("SELECT concat_ws('|', usuario_fechamento IS NOT NULL, data_fechamento IS NOT "
                           "NULL) FROM korva_fis.%1 WHERE %2 = %3")
                .arg(QLatin1String(tabela), QLatin1String(chave))
                .arg(id));
    }
};

// The list on company 801.
struct Lista801 : ListaDemo {
    // The company is chosen in the constructor, so a test that declares a Lista801 can open or
    // insert a period straight away.
    Lista801() { lista.cmbEmpresa->setKeyValue(801); }
};

// Fields of the current row as the module shows them, joined by "|" (empty ones left out).
QString concat_ws(db::Query& q, std::initializer_list<const char*> campos) {
    // Follows PostgreSQL's function of the same name: a null field leaves neither text nor
    // separator, so the result can be compared directly with a concat_ws query over the same
    // columns. A field that is set but holds an empty text still takes its place.
    QStringList v;
    for (const char* c : campos)
        if (!q.fieldByName(QLatin1String(c)).isNull())
            v << q.fieldByName(QLatin1String(c)).asString();
    return v.join(QLatin1Char('|'));
}

// Assesses the period and closes it with its payment data.
void apuraEFecha(Lista801& l, TF_ApuracaoIcmsIPIDetalhe& d) {
    // The order matters: the run produces the state rows of ST, DIFAL and FCP whose payment data
    // is filled in next, and the closing refuses a period that lacks this data. The button closes
    // here because the period is still open; on a closed one the same call would reopen it.
    // Callers keep a ui::TestScript alive around this so that they can inspect the dialogs.
    l.apura(d);
    informaPagamentos(d);
    d.btnReabrirClick();
}

// Starts from an inserted row that has not been saved, so the run itself must bring the period
// into the database before its summaries can refer to it. The second press then works on a period
// that already has its rows.
TEST_F(AssessmentRun, ANewPeriodAssessedAtOnceGetsItsSummariesAndIpiRowAndASecondRunGivesTheSameRows) {
    Lista801 l;
    l.q().insert();
    l.q().fieldByName(QStringLiteral("DATA_INICIAL")).setAsDate(QDate(2023, 1, 1));
    l.q().fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(QDate(2023, 1, 31));
    l.q().fieldByName(QStringLiteral("CRC_CONTADOR")).setAsString(QStringLiteral("CRC"));
    l.q().fieldByName(QStringLiteral("ATIVIDADE_PREPONDERANTE")).setAsInteger(2);
    l.q().fieldByName(QStringLiteral("DEVOLUCAO_SAIDA_CREDITO_E110")).setAsInteger(0);
    // The id is on the row as soon as it is inserted, before anything is saved. It is kept here
    // because the later queries find the stored rows by it.
    const QString id = l.q().fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asString();
    // The new row shares January with the fixture's periods: they go, so that the overlap check lets it in.
    sql(QStringLiteral(
        "DELETE FROM korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_principal = 801001; "
        "DELETE FROM korva_fis.apuracao_icms WHERE codigo_empresa = 801"));
    TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
    // The form gets the list's own dataset rather than a copy, so the run sees the unsaved row.
    // The date pickers are then set to the same January that the row holds.
    d.MainTable = &l.q();
    d.dtpDataInicial->setDate(QDate(2023, 1, 1));
    d.dtpDataFinal->setDate(QDate(2023, 1, 31));

    // No answer is scripted, since this run is expected to ask nothing; the empty shown() below
    // confirms it.
    ui::TestScript script;
    d.btnApurarClick();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(resultado(id), Esperado);
    // Own ICMS is checked separately because resultado() covers IPI, ST and DIFAL but not this
    // balance: 120 - 70 = 50.
    EXPECT_EQ(d.QryResumo->fieldByName(QStringLiteral("IMPOSTO_RECOLHER_ICMS")).asFloat(), 50);
    // The user is compared inside the query, so the expected text needs no login name. If the user
    // were not stamped, the comparison would be null and concat_ws would drop it, giving
    // "t|2023|1", which fails as well.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT concat_ws('|', usuario_apuracao = session_user, data_apuracao IS NOT "
                             "NULL, ano, mes) FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                  .arg(id)),
        "t|t|2023|1");
    EXPECT_EQ(l.q().state(), db::DatasetState::Edit) << "the run leaves the row in editing";
    EXPECT_FALSE(database->inTransaction());

    // The second run has to replace its rows and not add to them. A doubled ST row would show in
    // the text as "MG|30.00|0.00; MG|30.00|0.00", because string_agg lists each row it finds; the
    // IPI table is counted on its own.
    d.btnApurarClick();
    EXPECT_EQ(resultado(id), Esperado);
    EXPECT_EQ(
        contagem(
            QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = %1").arg(id)),
        1);
    l.q().cancel();
}

// Covers two ways for a run to stop: a refusal before any work, which leaves no rows at all, and a
// database error in the middle, which leaves the steps completed before it.
TEST_F(AssessmentRun, AClosedPeriodRefusesTheRunAndAFailingStepKeepsNothingOfItself) {
    Lista801 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
    // The closing date is set on the screen's row and taken back by the cancel below, so the
    // second half of the test starts again from an open period.
    defineCampo(&l.q(), "DATA_FECHAMENTO", QDateTime(QDate(2023, 2, 1), QTime(8, 0)));
    {
        // The braces end this script before the second half creates its own, so the two halves do
        // not share answers or recorded messages.
        ui::TestScript script;
        // The refusal is a message box followed by ui::Abort, so it needs one scripted Ok before
        // the exception comes out.
        script.answer(ui::ModalResult::Ok);
        EXPECT_THROW(d.btnApurarClick(), ui::Abort);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text,
                  "Atenção! Para Apurar o ICMS é necessario reabrir a Apuração! Por favor, verifique! ");
        EXPECT_TRUE(script.failures().isEmpty());
    }
    l.q().cancel();
    // An empty text means that no IPI, ST or DIFAL row exists for the period. The fixture gives an
    // IPI row to the partial 801002 but none to 801001, so anything found here would have come
    // from the refused run.
    EXPECT_EQ(resultado(QStringLiteral("801001")), "");

    // The ST procedure fails: the funds before it stay, its stamp and everything after it do not.
    sqlAdmin(QStringLiteral("CREATE FUNCTION public.falha() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$ BEGIN RAISE EXCEPTION 'falha de teste'; END $$"));
    // The trigger fires for each inserted row, so it depends on the fixture having ST to store:
    // the 30,00 for MG makes the run insert a row and fail there.
    sqlAdmin(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON korva_fis.apuracao_icms_st "
                            "FOR EACH ROW EXECUTE FUNCTION public.falha()"));
    ui::TestScript script;
    // The cancel above left the row out of editing. It is put back so that the state check after
    // the failure can show that the error did not disturb it.
    l.q().edit();
    EXPECT_THROW(d.btnApurarClick(), std::exception);
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(l.q().state(), db::DatasetState::Edit);
    // The fixture has no IPI row for 801001, so a count of 1 can come only from this run. Together
    // with the closed transaction, it shows that the earlier step was committed on its own before
    // the ST step failed.
    EXPECT_EQ(contagem(QStringLiteral(
                  "SELECT count(*) FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 801001")),
              1)
        << "the IPI row comes before the ST step";
    EXPECT_EQ(contagem(QStringLiteral(
                  "SELECT count(*) FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 801001")),
              0)
        << "DIFAL comes after the failed step";
    l.q().cancel();
}

// Each case takes a period that is ready to close, spoils it through its prepara function and
// expects the exact refusal text. The period and its partial must both still be open afterwards.
TEST_F(AssessmentRun, EachClosingCheckRefusesWithItsTextAndClosesNothing) {
    // prepara runs after the assessment and the payment data and just before the closing, so it
    // can change either the database through the test or the unsaved fields through the form. nome
    // appears in the failure messages, as all cases share the same checks.
    struct Caso {
        const char* nome;
        std::function<void(AssessmentRun&, TF_ApuracaoIcmsIPIDetalhe&)> prepara;
        QString texto;
    };
    // Builds a prepara function that sets one field to null. It takes a pointer to the form's
    // query member and not the query itself, because the table is built before any form exists;
    // d.*consulta picks the query from the form opened for that case.
    auto limpa = [](db::Query*(TF_ApuracaoIcmsIPIDetalhe::*consulta), const char* campo) {
        return [consulta, campo](AssessmentRun&, TF_ApuracaoIcmsIPIDetalhe& d) {
            defineCampo(d.*consulta, campo, QVariant());
        };
    };
    using D = TF_ApuracaoIcmsIPIDetalhe;
    const Caso casos[] = {
        {"an earlier period still open",
         [](AssessmentRun& t, D&) {
             // December 2022 has no closing date, so it counts as an open period before January.
             // Its id, 800912, is the one that the clean-up at the start of each pass removes.
             t.sql(QStringLiteral(
                 "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, "
                 "data_inicial, data_final) VALUES (800912, 801, 'P', '2022-12-01', '2022-12-31')"));
         },
         QStringLiteral("Operação não permitida! Existem períodos anteriores em aberto.")},
        {"an earlier period closed after the last assessment",
         [](AssessmentRun& t, D&) {
             // The closing date in 2099 lies after whatever moment the run stamps on January, so
             // the earlier period counts as closed after the assessment without the test having to
             // wait or change the clock.
             t.sql(QStringLiteral(
                 "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, "
                 "data_inicial, data_final, data_fechamento, usuario_fechamento) VALUES "
                 "(800912, 801, 'P', '2022-12-01', '2022-12-31', '2099-01-01', 'FISCAL')"));
         },
         QStringLiteral(
             "Operação não permitida! Por favor apure novamente o período pois existem lançamentos "
             "anteriores fechados após a apuração atual.")},
        {"own ICMS without obligation", limpa(&D::MainTable, "ID_TABELA_OBRIGACAO_ICMS"),
         QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio.")},
        {"own ICMS with a blank revenue code",
         [](AssessmentRun&, D& d) { defineCampo(d.MainTable, "CODIGO_RECEITA_EFD", QStringLiteral("  ")); },
         QStringLiteral("Operação não permitida! Por favor informe o Código Receita para o ICMS Próprio.")},
        {"own ICMS without due date", limpa(&D::MainTable, "DATA_VENCIMENTO_RECOLHER"),
         QStringLiteral(
             "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o ICMS "
             "Próprio.")},
        {"ST without obligation", limpa(&D::Q_ResumoIcmsST, "ID_TABELA_OBRIGACAO_ICMS"),
         QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o ICMS ST (MG).")},
        {"DIFAL without revenue code", limpa(&D::Q_ResumoDIFAL, "CODIGO_RECEITA_EFD"),
         QStringLiteral("Operação não permitida! Por favor informe o Código Receita para o DIFAL (MG).")},
        {"FCP without due date", limpa(&D::Q_ResumoFCP, "DATA_VENCIMENTO_RECOLHER"),
         QStringLiteral(
             "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o FCP "
             "(MG).")},
        // Every field missing at once: all of them in the one refusal, one line each.
        {"own ICMS, ST and FCP each lacking a field",
         [](AssessmentRun&, D& d) {
             // Four fields are cleared across three taxes, and the expected text has four lines in
             // the order own ICMS, ST, FCP, joined by "\r\n". DIFAL keeps its data and must add no
             // line.
             defineCampo(d.MainTable, "ID_TABELA_OBRIGACAO_ICMS", QVariant());
             defineCampo(d.MainTable, "DATA_VENCIMENTO_RECOLHER", QVariant());
             defineCampo(d.Q_ResumoIcmsST, "CODIGO_RECEITA_EFD", QVariant());
             defineCampo(d.Q_ResumoFCP, "DATA_VENCIMENTO_RECOLHER", QVariant());
         },
         QStringLiteral(
             "Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio.\r\n"
             "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o ICMS "
             "Próprio.\r\n"
             "Operação não permitida! Por favor informe o Código Receita para o ICMS ST (MG).\r\n"
             "Operação não permitida! Por favor informe a Data do Vencimento do recolhimento para o FCP "
             "(MG).")},
        // Deductions above the balance they deduct from (own ICMS 50,00, IPI 30,00, ST 30,00, FCP 20,00);
        // a deduction equal to its balance is taken.
        {"own ICMS deduction above its balance",
         [](AssessmentRun& t, D&) {
             // A deduction of 60 against the 50,00 owed. The row goes in after the assessment, so
             // the closing has to notice a deduction that the run did not see.
             t.sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, "
                                  "id_historico_icms, valor, origem) VALUES (801001, 5, 60, 'M')"));
         },
         QStringLiteral("Operação não permitida! As deduções do ICMS Próprio (SP), 60,00, excedem o saldo "
                        "devedor, 50,00. Por favor verifique!")},
        {"IPI deduction above its balance",
         [](AssessmentRun& t, D&) {
             // One cent above the balance of 30,00 is enough for a refusal, so amounts must be
             // compared without rounding or tolerance. The item needs a history entry of its own,
             // 9, which the clean-up deletes after the items that use it.
             t.sql(QStringLiteral(
                 "INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) "
                 "VALUES (9, 'Dedução de IPI', 'E', 0); "
                 "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) "
                 "VALUES (801001, 9, 30.01)"));
         },
         QStringLiteral("Operação não permitida! As deduções do IPI (SP), 30,01, excedem o saldo devedor, "
                        "30,00. Por favor verifique!")},
        {"ST deduction above its balance",
         [](AssessmentRun& t, D&) {
             // The id of the state row is created by the run and not known here, so INSERT ...
             // SELECT looks it up by period. MG is the one state with ST in the fixture, so a
             // single item of 45 is stored against a balance of 30,00.
             t.sql(QStringLiteral(
                 "INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, "
                 "id_historico_icms, valor) SELECT id_apuracao_icms_st, 801001, 5, 45 "
                 "FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 801001"));
         },
         QStringLiteral("Operação não permitida! As deduções do ICMS ST (MG), 45,00, excedem o saldo "
                        "devedor, 30,00. Por favor verifique!")},
        {"FCP deduction above its balance, DIFAL's equal to its own",
         [](AssessmentRun& t, D&) {
             // The two rows of MG get different amounts by origin: D gets 80 against a balance of
             // 80,00 and passes, while the FCP row gets 25 against 20,00. Only FCP may therefore
             // appear in the text.
             t.sql(QStringLiteral(
                 "INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, valor) "
                 "SELECT id_apuracao_difal, 5, CASE origem WHEN 'D' THEN 80 ELSE 25 END "
                 "FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 801001"));
         },
         QStringLiteral("Operação não permitida! As deduções do FCP (MG), 25,00, excedem o saldo devedor, "
                        "20,00. Por favor verifique!")},
        // The screen's summary shows nothing to pay (a credit of 50,00 when it was read), but the credit is
        // gone when the period closes: the payment data is checked against what the closing stores.
        {"own ICMS to pay only in the summary read at the closing",
         [](AssessmentRun& t, D& d) {
             // The extra credit of 50 brings the balance to 120 - 70 - 50 = 0, and the second run
             // loads that zero into the screen's summary. Deleting the item by SQL without another
             // run leaves the screen at 0 while the database is back at 50,00. Trusting the screen
             // would let the period close without the obligation code. The item has a fixed id so
             // that it can be deleted again.
             t.sql(QStringLiteral(
                 "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, "
                 "id_apuracao_icms, id_historico_icms, valor) VALUES (8010019, 801001, 2, 50)"));
             defineCampo(d.MainTable, "ID_TABELA_OBRIGACAO_ICMS", QVariant());
             d.btnApurarClick();
             EXPECT_EQ(d.QryResumo->fieldByName(QStringLiteral("IMPOSTO_RECOLHER_ICMS")).asFloat(), 0);
             t.sql(QStringLiteral("DELETE FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms_item = "
                                  "8010019"));
         },
         QStringLiteral("Operação não permitida! Por favor informe o Código Obrigação para o ICMS Próprio.")},
    };
    // Each pass cleans up at its start and not at its end, so the leftovers of a failed case
    // cannot reach the next one. On the first pass there is nothing to remove.
    for (const Caso& c : casos) {
        sql(QStringLiteral(
            // A closed period goes only after its reopening.
            "UPDATE korva_fis.apuracao_icms SET data_fechamento = NULL, usuario_fechamento = NULL "
            "WHERE id_apuracao_icms = 800912; "
            "DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 800912; "
            "DELETE FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 801001; "
            "DELETE FROM korva_fis.apuracao_ipi_item WHERE id_apuracao_ipi = 801001; "
            "DELETE FROM korva_fis.historico_ipi WHERE id_historico_ipi = 9; "
            "DELETE FROM korva_fis.apuracao_icms_st_item; DELETE FROM korva_fis.apuracao_difal_item"));
        // A new list and form for each case reload the period from the database, and the cancel at
        // the end drops unsaved fields, so what one case cleared is not missing in the next.
        Lista801 l;
        TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
        ui::TestScript script;
        l.apura(d);
        informaPagamentos(d);
        c.prepara(*this, d);
        // The exception is caught by hand, and not with EXPECT_THROW, because its text has to be
        // compared. ADD_FAILURE records a closing that went through and lets the remaining cases
        // run.
        try {
            d.btnReabrirClick();
            ADD_FAILURE() << c.nome << ": closed";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.texto) << c.nome;
        }
        EXPECT_TRUE(script.failures().isEmpty()) << c.nome;
        EXPECT_FALSE(database->inTransaction()) << c.nome;
        EXPECT_EQ(fechamento("apuracao_icms", "id_apuracao_icms", 801001), "f|f") << c.nome;
        EXPECT_EQ(fechamento("apuracao_icms", "id_apuracao_icms", 801002), "f|f") << c.nome;
        l.q().cancel();
    }
}

// The host logs in as the person: the run and the closing stamp that login, not the server's superuser
// nor the ERP role the session may have switched to.
TEST_F(AssessmentRun, RunAndClosingStampThePersonsLogin) {
    // The fixture logs in as the person; the ERP role switched on afterwards must not take the stamp.
    pgExec(testDb.conn(), "SET ROLE korva_user");
    {
        // SET ROLE changes current_user but not session_user, so a stamp taken from current_user
        // would read korva_user here. The inner block ends the list and the form while the role is
        // still switched; the stamps are read after the reset.
        Lista801 l;
        TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
        ui::TestScript script;
        apuraEFecha(l, d);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    }
    pgExec(testDb.conn(), "RESET ROLE");
    const QString pessoa = TestDatabase::person();
    // If the person's login were the ERP role itself, the comparisons below would pass whichever
    // of the two had been stamped.
    ASSERT_NE(pessoa, QStringLiteral("korva_user"));
    // The table name also gives the key column: with "apuracao_icms", "id_%1" becomes
    // id_apuracao_icms. The run and the closing must have stamped the same login on both tables.
    for (const char* tabela : {"apuracao_icms", "apuracao_ipi"})
        EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', usuario_apuracao, usuario_fechamento) FROM "
                                       "korva_fis.%1 WHERE id_%1 = 801001")
                            .arg(QLatin1String(tabela))),
                  pessoa + QLatin1Char('|') + pessoa)
            << tabela;
    // The partial period was not opened on the screen; its closing stamp comes from closing the
    // principal period that it is linked to.
    EXPECT_EQ(valor(QStringLiteral("SELECT usuario_fechamento FROM korva_fis.apuracao_icms "
                                   "WHERE id_apuracao_icms = 801002")),
              pessoa);
}

// Two users on one period: the screen still shows it open while another user closes it.
TEST_F(AssessmentRun, AStaleScreenNeitherOverwritesNorReopensAPeriodAnotherUserClosed) {
    // The form loads the period while it is open, and a second connection closes it afterwards.
    // The screen does not learn of this, which is the state that the rest of the test relies on.
    Lista801 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
    PGconn* outro = testDb.newConnection();
    pgExec(outro, "UPDATE korva_fis.apuracao_icms SET usuario_fechamento = 'OUTRO', "
                  "data_fechamento = korva.sysdate() WHERE id_apuracao_icms = 801001");
    const QString fechado = fechamento("apuracao_icms", "id_apuracao_icms", 801001);
    ASSERT_EQ(fechado, "t|t");

    // Its save is refused with a message, and the closing stays.
    l.q().edit();
    // The changed field has nothing to do with the closing, so the refusal must come from the row
    // having changed in the database. post() just keeps the change in the dataset; applyUpdates()
    // sends it, and that is where the error is expected.
    l.q().fieldByName(QStringLiteral("CRC_CONTADOR")).setAsString(QStringLiteral("CRC-NOVO"));
    l.q().post();
    try {
        l.q().applyUpdates();
        ADD_FAILURE() << "a stale save went through";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("outro usuário"))) << e.what();
    }
    // The refused change would otherwise stay pending in the dataset. Dropping it lets the button
    // be tried on a screen that is out of date but has no edits of its own.
    l.q().cancelUpdates();
    // Its "Fechar" does not reopen the period.
    {
        ui::TestScript script;
        try {
            // For this screen the period is open, so the press is meant as a closing, although the
            // database already has it closed. Acting on the stored state instead would turn the
            // press into a reopening and wipe the other user's stamps.
            d.btnReabrirClick();
            ADD_FAILURE() << "a stale closing button did something";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      "Operação não permitida! O período foi fechado ou reaberto por outro usuário. Feche a "
                      "tela e abra o período novamente.");
        }
    }
    EXPECT_EQ(fechamento("apuracao_icms", "id_apuracao_icms", 801001), fechado);

    // Whatever program asks, the server keeps the closed period as its closing left it; only the reopening
    // goes through.
    for (const char* sql :
         {"UPDATE korva_fis.apuracao_icms SET imposto_recolher = 1 WHERE id_apuracao_icms = 801001",
          "UPDATE korva_fis.apuracao_icms SET codigo_receita_efd = '046-2' WHERE id_apuracao_icms = 801001",
          "UPDATE korva_fis.apuracao_icms SET data_fechamento = NULL WHERE id_apuracao_icms = 801001",
          "DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 801001",
          "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
          "id_historico_icms, valor) VALUES (8010099, 801001, 2, 5)"})
        EXPECT_EQ(pgFailureState(outro, QString::fromLatin1(sql)), "P0001") << sql;
    // An empty state means that the statement succeeded. It clears date and user together, whereas
    // clearing the date alone is among the statements refused above with P0001, the SQLSTATE of
    // RAISE EXCEPTION in PL/pgSQL. It comes last because it really opens the period, after which
    // the refusals could no longer be tested.
    EXPECT_EQ(pgFailureState(outro, "UPDATE korva_fis.apuracao_icms SET data_fechamento = NULL, "
                                    "usuario_fechamento = NULL WHERE id_apuracao_icms = 801001"),
              "");
    // The test asked for this extra connection and has to close it itself.
    PQfinish(outro);
}

// Follows one period through its whole cycle: assessed and closed, refused reopening twice for
// different reasons, then reopened. The same four rows are checked after the closing and after the
// reopening, so a stamp set by one and forgotten by the other would show.
TEST_F(AssessmentRun, ClosingStampsThePeriodItsPartialsAndIpiRowsTogetherAndReopeningClearsThemAll) {
    Lista801 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
    ui::TestScript script;
    apuraEFecha(l, d);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(d.btnReabrir->text(), "Reabrir");
    EXPECT_FALSE(d.btnApurar->isEnabled());
    EXPECT_TRUE(d.dtpDataInicial->isReadOnly());
    EXPECT_FALSE(d.chkGeraBlocoK->isEnabled()) << "a closed period keeps its block K choice";
    EXPECT_FALSE(l.q().updatesPending());
    // The four rows are the period, its partial and the IPI row of each. The IPI row of 801001 was
    // created by the run and that of 801002 comes from the fixture.
    for (const auto& [tabela, chave, id] : {std::tuple{"apuracao_icms", "id_apuracao_icms", 801001},
                                            std::tuple{"apuracao_icms", "id_apuracao_icms", 801002},
                                            std::tuple{"apuracao_ipi", "id_apuracao_ipi", 801001},
                                            std::tuple{"apuracao_ipi", "id_apuracao_ipi", 801002}})
        EXPECT_EQ(fechamento(tabela, chave, id), "t|t") << tabela << " " << id;
    // The summary copy on the row and the totals of the state rows.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT concat_ws('|', valor_saida, valor_entrada, total_debito, total_credito, "
                             "saldo_devedor, imposto_recolher) FROM korva_fis.apuracao_icms "
                             "WHERE id_apuracao_icms = 801001")),
        "120.00|70.00|120.00|70.00|50.00|50.00");
    // ST has no credits in this data, so debit, amount to pay and balance are all 30.00.
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', total_debito, imposto_recolher, saldo_devedor) "
                                   "FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 801001")),
              "30.00|30.00|30.00");
    // The filter on origin D leaves out the FCP row, which the same state has in this table.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT concat_ws('|', total_debito, imposto_recolher, valor_devolucao_difal) "
                  "FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 801001 AND origem = 'D'")),
              "80.00|80.00|0.00");

    // A later period closed forbids the reopening; once it is gone, the reopening clears every stamp.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
        "data_final, data_fechamento, usuario_fechamento) VALUES "
        "(801003, 801, 'P', '2023-02-01', '2023-02-28', '2023-03-10', 'FISCAL')"));
    try {
        d.btnReabrirClick();
        ADD_FAILURE() << "reopened";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Operação não permitida! Existem períodos de apuração posterior ao atual já fechados.");
    }
    EXPECT_EQ(fechamento("apuracao_icms", "id_apuracao_icms", 801001), "t|t");
    // February is reopened before it is deleted because the server refuses to delete a closed
    // period. With it gone, nothing later stands in the way of reopening January.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET data_fechamento = NULL, usuario_fechamento = NULL "
                       "WHERE id_apuracao_icms = 801003; "
                       "DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 801003"));
    // A period of 2011 is never reopened.
    l.q().edit();
    // The date is changed on the screen's row and not saved. The last day of 2011 is the nearest
    // date on the refused side of the limit, which the message puts at 2012.
    l.q().fieldByName(QStringLiteral("DATA_INICIAL")).setAsDate(QDate(2011, 12, 31));
    try {
        d.btnReabrirClick();
        ADD_FAILURE() << "reopened 2011";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Operação não permitida! Só é possível reabrir a apuração apartir do ano de 2012.");
    }
    // The real start date is put back before the last press; otherwise the 2011 check would refuse
    // this reopening too.
    l.q().fieldByName(QStringLiteral("DATA_INICIAL")).setAsDate(QDate(2023, 1, 1));
    d.btnReabrirClick();
    EXPECT_FALSE(database->inTransaction());
    for (const auto& [tabela, chave, id] : {std::tuple{"apuracao_icms", "id_apuracao_icms", 801001},
                                            std::tuple{"apuracao_icms", "id_apuracao_icms", 801002},
                                            std::tuple{"apuracao_ipi", "id_apuracao_ipi", 801001},
                                            std::tuple{"apuracao_ipi", "id_apuracao_ipi", 801002}})
        EXPECT_EQ(fechamento(tabela, chave, id), "f|f") << tabela << " " << id;
    EXPECT_TRUE(l.q().fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull());
    EXPECT_EQ(d.btnReabrir->text(), "Fechar");
    EXPECT_TRUE(d.btnApurar->isEnabled());
    EXPECT_FALSE(d.dtpDataInicial->isReadOnly());
    EXPECT_EQ(d.VerificaFechamento(801, 801001, QStringLiteral("P"), QDateTime()), "N");
    // The screen and the list show what the database holds, and leaving asks nothing.
    EXPECT_FALSE(l.q().updatesPending());
    EXPECT_EQ(l.q().state(), db::DatasetState::Browse);
    // The screen's row must equal the stored one field by field. After the reopening
    // USUARIO_FECHAMENTO is null on both sides, and both ways of joining drop it, so two values
    // remain. The query formats the date as DD/MM/YYYY to match the text that the dataset field
    // gives.
    EXPECT_EQ(concat_ws(l.q(), {"CODIGO_RECEITA_EFD", "DATA_VENCIMENTO_RECOLHER", "USUARIO_FECHAMENTO"}),
              valor(QStringLiteral("SELECT concat_ws('|', codigo_receita_efd, "
                                   "to_char(data_vencimento_recolher, 'DD/MM/YYYY'), usuario_fechamento) "
                                   "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 801001")));
    EXPECT_TRUE(d.FormClose());
    // The check for an empty list comes first because last() must not be called on one. Earlier
    // messages are allowed; what may not appear is the question about saving changes when the form
    // closes.
    EXPECT_TRUE(script.shown().isEmpty() ||
                script.shown().last().text != "Dados alterados. Deseja gravar o registro?");
    EXPECT_TRUE(script.failures().isEmpty());
    l.q().cancel();
}

// The closing has to be one transaction: a late write is made to fail, and the writes that came
// before it must be gone as well.
TEST_F(AssessmentRun, AClosingThatFailsHalfWayLeavesThePeriodOpenAndNothingHalfWritten) {
    Lista801 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
    ui::TestScript script;
    l.apura(d);
    informaPagamentos(d);
    // Taken after the run and before the closing. The null closing date is dropped by concat_ws,
    // so the text holds just the amount to pay; a closing date that survived the failure would
    // lengthen it and break the comparison further down.
    const QString ipiAntes = valor(QStringLiteral("SELECT concat_ws('|', imposto_recolher, data_fechamento) "
                                                  "FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi "
                                                  "= 801001"));
    // The DIFAL totals are the closing's last write before the partial periods' stamps.
    sqlAdmin(QStringLiteral(
        "CREATE FUNCTION public.falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF current_query() LIKE '%VALOR_DEVOLUCAO_DIFAL = %' THEN RAISE EXCEPTION 'falha de teste'; "
        "END IF; RETURN NEW; END $$"));
    // The trigger is created after the assessment, so the run can write its DIFAL rows
    // undisturbed. The function looks at the text of the running statement and fails only where
    // VALOR_DEVOLUCAO_DIFAL is being assigned; RETURN NEW lets other updates of the table through.
    sqlAdmin(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON korva_fis.apuracao_difal "
                            "FOR EACH ROW EXECUTE FUNCTION public.falha()"));
    EXPECT_THROW(d.btnReabrirClick(), std::exception);
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_FALSE(database->inTransaction());
    for (const auto& [tabela, chave, id] : {std::tuple{"apuracao_icms", "id_apuracao_icms", 801001},
                                            std::tuple{"apuracao_icms", "id_apuracao_icms", 801002},
                                            std::tuple{"apuracao_ipi", "id_apuracao_ipi", 801001},
                                            std::tuple{"apuracao_ipi", "id_apuracao_ipi", 801002}})
        EXPECT_EQ(fechamento(tabela, chave, id), "f|f") << tabela << " " << id;
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT concat_ws('|', total_debito, imposto_recolher) FROM korva_fis.apuracao_icms "
                  "WHERE id_apuracao_icms = 801001")),
              "")
        << "no summary copy";
    // Unlike the summary copy on the period, this total was already there before the closing, so a
    // correct rollback brings back 30.00 and not an empty text.
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', total_debito) FROM korva_fis.apuracao_icms_st "
                                   "WHERE id_apuracao_icms = 801001")),
              "30.00")
        << "the ST totals as the run stored them";
    EXPECT_EQ(
        valor(QStringLiteral(
            "SELECT concat_ws('|', imposto_recolher, data_fechamento) FROM korva_fis.apuracao_ipi WHERE "
            "id_apuracao_ipi = 801001")),
        ipiAntes);
    // The rollback in the database is not enough: the dataset must also lose the closing date, or
    // the button would treat the next press as a reopening.
    EXPECT_TRUE(l.q().fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull()) << "the screen shows it open";
    EXPECT_EQ(d.btnReabrir->text(), "Fechar");
    EXPECT_EQ(l.q().state(), db::DatasetState::Edit);
    l.q().cancel();
}

TEST_F(AssessmentRun, MissingDifalParametersOnlyWarnWithTheTextOfWhatIsMissing) {
    // The entry owes a rate differential that the company posts to its own ICMS (adjustment "SP70000...").
    sql(QStringLiteral(
        "UPDATE korva_fis.empresa SET gerar_registro_c197 = 1 WHERE codigo_empresa = 801; "
        "UPDATE korva_nfe.item_nota SET diferencial_aliquota_icms = 6, valor_icms_diferencial = 12.349, "
        "cod_ajuste_difal = 'SP70000001' WHERE id_item_nota = 980011; "
        "INSERT INTO korva_fis.parametro_livros (codigo_empresa) VALUES (801)"));
    // parametros is a pair of SQL expressions pasted into the UPDATE: first the revenue code, then
    // the obligation. An empty code, as in "no revenue code", has to count as missing just like a
    // null. The CAST gives the bare NULL the numeric type for its column.
    struct Caso {
        const char* nome;
        const char* parametros;
        QString aviso; // empty: none
    };
    const Caso casos[] = {
        {"neither", "NULL, CAST(NULL AS numeric)",
         QStringLiteral(
             "Código de Obrigação e Código Receita para o Difal não informados nos Parametros Livros "
             "Fiscais! Por favor verifique!.")},
        {"no obligation", "'100102', CAST(NULL AS numeric)",
         QStringLiteral(
             "Código de Obrigação para o Difal não informados nos Parametros Livros Fiscais! Por favor "
             "verifique!.")},
        {"no revenue code", "'', 1",
         QStringLiteral("Código Receita para o Difal não informados nos Parametros Livros Fiscais! Por favor "
                        "verifique!.")},
        {"both", "'100102', 1", QString()},
    };
    for (const Caso& c : casos) {
        sql(QStringLiteral(
                "UPDATE korva_fis.parametro_livros SET (codigo_receita_difal, id_tabela_obrigacao_difal) "
                "= (SELECT %1) WHERE codigo_empresa = 801")
                .arg(QLatin1String(c.parametros)));
        Lista801 l;
        TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
        ui::TestScript script;
        // An answer is queued only where a warning is expected. When both parameters are missing,
        // a single combined message must appear and not two.
        if (!c.aviso.isEmpty())
            script.answer(ui::ModalResult::Ok);
        l.apura(d);
        EXPECT_TRUE(script.failures().isEmpty()) << c.nome;
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(script.shown().isEmpty()) << c.nome;
        } else {
            ASSERT_EQ(script.shown().size(), 1) << c.nome;
            EXPECT_EQ(script.shown()[0].text, c.aviso) << c.nome;
        }
        // The first place of the result is the IPI value of the exits, 50.00. It is there only if
        // the run carried on and wrote its rows after the warning.
        EXPECT_EQ(resultado(QStringLiteral("801001")).section(QLatin1Char('|'), 0, 0), "50.00")
            << c.nome << ": the run went on";
        l.q().cancel();
    }
    // Another adjustment kind, or a cancelled entry, asks for nothing.
    sql(QStringLiteral(
        "UPDATE korva_fis.parametro_livros SET (codigo_receita_difal, id_tabela_obrigacao_difal) = "
        "(NULL, NULL) WHERE codigo_empresa = 801; "
        "UPDATE korva_nfe.item_nota SET cod_ajuste_difal = 'SP71000001' WHERE id_item_nota = 980011"));
    // Both parameters are null again, as in the case "neither", which did warn. The adjustment
    // code, now starting with SP71, is what differs, so the silence must come from it.
    Lista801 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
    ui::TestScript script;
    l.apura(d);
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_TRUE(script.failures().isEmpty());
    l.q().cancel();
}

TEST_F(AssessmentRun, PresumedCreditOfAnItemIsStoredAndClearedByEmptyCodesAndHistoryZero) {
    Lista801 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
    // Each null is written out as 'null' because concat_ws would drop it and shift the other
    // values: a row with just a history of 2 would read "2", with no sign of which column it came
    // from.
    auto linha = [this](const char* tabela, int id) {
        return valor(
            QStringLiteral("SELECT concat_ws('|', coalesce(cod_ajuste_credito_presumido, 'null'), "
                           "coalesce(CAST(id_historico_cred_presumido AS text), 'null'), "
                           "coalesce(cod_ajuste_presumido_apuracao, 'null')) FROM %1 WHERE id_item_nota = %2")
                .arg(QLatin1String(tabela))
                .arg(id));
    };
    d.AtualizaCreditoPresumidoEntrada(980011, QStringLiteral("SP020001"), 2, QStringLiteral("SP020002"));
    EXPECT_EQ(linha("korva_mat.item_entrada", 980011), "SP020001|2|SP020002");
    // Empty texts and a history of 0 are the caller's way to clear the three columns; they must
    // arrive as nulls and not as '' or 0. The values stored just before make the change visible.
    d.AtualizaCreditoPresumidoEntrada(980011, QString(), 0, QString());
    EXPECT_EQ(linha("korva_mat.item_entrada", 980011), "null|null|null");

    // The fixture has no service item for the exit, so the row to be updated is created first.
    sql(QStringLiteral("INSERT INTO korva_mat.item_nota_servico (sequencial_nota_saida, id_item_nota) "
                       "VALUES (980001, 980001)"));
    // Mixes filled and empty arguments: the empty last code becomes null on its own while the
    // other two values are stored.
    d.AtualizaCreditoPresumidoSaida(980001, QStringLiteral("SP020003"), 2, QString());
    EXPECT_EQ(linha("korva_mat.item_nota_servico", 980001), "SP020003|2|null");
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(AssessmentRun, NewOnTheDetailScreenSavesTheRowAndProposesTheServersMonthWithoutOfficeNorActivity) {
    // The server's clock stands in February of a leap year.
    sqlAdmin(
        QStringLiteral("CREATE OR REPLACE FUNCTION korva.sysdate() RETURNS timestamp(0) without time zone "
                       "LANGUAGE sql AS $$ SELECT TIMESTAMP '2024-02-10 14:30:00' $$"));
    // February is taken, so the list's own proposal would be March: the screen's New overrides it.
    sql(QStringLiteral(
        "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
        "data_final) VALUES (801024, 801, 'P', '2024-02-01', '2024-02-29')"));
    Lista801 l;
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(801001);
    // Leaves an unsaved change on the open period. New has to save it before moving to the new
    // row, and the query below looks for it in the table.
    defineCampo(&l.q(), "NOME_CONTADOR", QStringLiteral("Contador Novo"));
    ui::TestScript script;
    d.B_NovoClick();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT nome_contador FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 801001")),
              "Contador Novo");
    // An ASSERT, because the checks that follow would read the old period if no new row had been
    // started.
    ASSERT_EQ(l.q().state(), db::DatasetState::Insert);
    // The month comes from the replaced server clock, 10 February 2024, and not from the machine's
    // date. The end on the 29th shows that the month's length is worked out for a leap year.
    EXPECT_EQ(l.q().fieldByName(QStringLiteral("DATA_INICIAL")).asDate(), QDate(2024, 2, 1));
    EXPECT_EQ(l.q().fieldByName(QStringLiteral("DATA_FINAL")).asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(d.dtpDataInicial->date(), QDate(2024, 2, 1));
    EXPECT_TRUE(l.q().fieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO")).isNull());
    // An item index of -1 means that no option is chosen, so the user has to pick the activity for
    // the new period.
    EXPECT_EQ(d.rgpAtividade->itemIndex(), -1);
    l.q().cancel();
}

} // namespace
