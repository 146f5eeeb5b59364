// The demo companies of the declarations' states: each one's January 2023 is assessed and closed on the
// detail screen, as a user would before generating a declaration.

#include "tests/assessment/AssessmentFixture.h"
#include "platform/ui/TestScript.h"

namespace {

class DemoEstados : public AssessmentTest {};

// For each company the list is set to it first, then its January is opened by id, assessed, given
// its payments and closed, and the database is read last.
TEST_F(DemoEstados, EachCompanysJanuaryIsAssessedAndClosedOnTheDetailScreen) {
    struct Caso {
        int empresa;
        // The period's id follows from the company: (empresa - 1) * 100 + 1, so company 21 has
        // 2001 and company 25 has 2401.
        int janeiro;
    } const casos[] = {{1, 1}, {21, 2001}, {22, 2101}, {23, 2201}, {24, 2301}, {25, 2401}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        ListaDemo l;
        l.lista.cmbEmpresa->setKeyValue(c.empresa);
        TF_ApuracaoIcmsIPIDetalhe& d = l.em(c.janeiro);
        // Created before the assessment so that it is in place for the boxes of every later step;
        // its failures are checked after the closing.
        ui::TestScript script;
        l.apura(d);
        informaPagamentos(d);
        // One button closes and reopens. The period is open here, so the click closes it, and the
        // caption then offers "Reabrir".
        d.btnReabrirClick();
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(d.btnReabrir->text(), "Reabrir");
        // Assessed from the company's own books, and closed.
        EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', valor_saida > 0, valor_entrada > 0, "
                                       "data_fechamento IS NOT NULL) FROM korva_fis.apuracao_icms WHERE "
                                       "id_apuracao_icms = %1")
                            .arg(c.janeiro)),
                  "t|t|t");
        // valor_saida must equal the ICMS of January's outgoing notes over every company with the
        // same CNPJ, not just the one selected. Without any note the sum is NULL and the
        // comparison is not true, so an empty month fails too.
        EXPECT_EQ(valor(QStringLiteral("SELECT round(sum(valor_icms), 2) = (SELECT valor_saida FROM "
                                       "korva_fis.apuracao_icms WHERE id_apuracao_icms = %2) FROM "
                                       "korva_fis.v_nota_saida_icms WHERE codigo_empresa IN (SELECT codigo_empresa "
                                       "FROM korva_fis.empresa WHERE trim(cgc) = (SELECT trim(cgc) FROM "
                                       "korva_fis.empresa WHERE codigo_empresa = %1)) AND data_emissao BETWEEN "
                                       "DATE '2023-01-01' AND DATE '2023-01-31'")
                            .arg(c.empresa)
                            .arg(c.janeiro)),
                  "t");
    }
}

} // namespace
