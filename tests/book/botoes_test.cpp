// The detail screen's closing tab opens the assessment book of the period and its inconsistent documents.

#include "assessment/U_Apuracao_icms_ipi.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "tests/assessment/AssessmentFixture.h"

using DetailButtons = AssessmentTest;

// All three answers are queued before AlteraRegistro runs, since the screens open inside that
// call; the expectations then read what the answers captured.
TEST_F(DetailButtons, TheClosingTabOpensTheBookOfThePeriodAndItsInconsistentDocuments) {
    ListaDemo l;
    ASSERT_TRUE(l.vaiPara(2));
    TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
    QString livroAberto;
    double apuracao = 0, empresa = 0;
    QDate inicio, fim;
    ui::TestScript script;
    // Answers the detail screen itself. Its two clicks open further screens, which take the next
    // two answers in the order of the clicks, and done then closes the detail so that
    // AlteraRegistro can return.
    script.answer([&](QWidget*) {
        d.btnImprimirApuracao->click();
        d.btnVisualizarDocInconsistencias->click();
        d.done(ui::ModalResult::Cancel);
    });
    script.answer(
        [&](QWidget* livro) {
            // Copied into locals while the book is open, because the checks run only after
            // AlteraRegistro has returned.
            auto* f = static_cast<TF_Apuracao_icms_ipi*>(livro);
            livroAberto = livro->objectName();
            apuracao = f->CodigoApuracao();
            empresa = f->CodigoEmpresa();
            inicio = f->DataInicial();
            fim = f->DataFinal();
        },
        ui::ModalResult::Cancel);
    script.answer(ui::ModalResult::Cancel);
    d.AlteraRegistro(l.q());
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    // Stops the test here if a screen did not open, as index 2 is read below: 0 is the detail, 1
    // the book, 2 the inconsistent documents.
    ASSERT_GE(script.shown().size(), 3);
    EXPECT_EQ(livroAberto, "F_Apuracao_icms_ipi");
    EXPECT_EQ(apuracao, 2);
    EXPECT_EQ(empresa, 1);
    // The period expected for assessment 2 is the whole of February 2023, both ends included.
    EXPECT_EQ(inicio, QDate(2023, 2, 1));
    EXPECT_EQ(fim, QDate(2023, 2, 28));
    EXPECT_EQ(script.shown()[2].screen, "F_Documentos_Inconsistentes");
}
