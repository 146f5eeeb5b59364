// The declaration screens on the 1366 x 768 desktop.
#include "declarations/U_ExportacaoDIEF.h"
#include "declarations/U_ExportacaoDIME.h"
#include "declarations/U_ExportacaoDMA.h"
#include "declarations/U_ExportacaoNovaGIA.h"
#include "declarations/U_ExportacaoPGVAT.h"
#include "declarations/U_ExportacaoSintegra.h"
#include "declarations/U_ExportarDIEFDetImpostosDevidos.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Language.h"
#include "platform/ui/TestScript.h"
#include "routines/GeradorArquivo.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/common/TamanhoTela.h"

#include <functional>
#include <memory>

namespace {

class TelasDeclaracoes : public AssessmentTest {
protected:
    // The screen of a declaration as the period's file button opens it: constructed, handed the company's
    // period of that month of 2023 and its state, then shown.
    template <class Tela> std::unique_ptr<QWidget> abre(int empresa, int mes, const char* uf) {
        geracao::ParametrosGeracao p;
        p.codigoEmpresa = empresa;
        p.idApuracao = valor(QStringLiteral("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms WHERE "
                                            "codigo_empresa = %1 AND ano = 2023 AND mes = %2 AND tipo = 'P'")
                                 .arg(empresa)
                                 .arg(mes))
                           .toInt();
        p.dataInicial = QDate(2023, mes, 1);
        p.dataFinal = p.dataInicial.addMonths(1).addDays(-1);
        p.caminhoArquivo = QStringLiteral("/tmp/declaracao.txt");
        p.ufEmpresa = QString::fromLatin1(uf);
        auto tela = std::make_unique<Tela>(nullptr);
        tela->recebeParametros(p);
        tela->show();
        return tela;
    }
};

} // namespace

// Each declaration's screen, on a period of a company that files it, shows its controls whole (every tab
// of the DIME's typed quadros and of the DIEF too, the Nova GIA's "Retificadora" group when it shows) with or
// without a window manager, in each of the module's languages.
TEST_F(TelasDeclaracoes, EachScreenOpensWholeOnTheDesktopWithOrWithoutAWindowManager) {
    const int periodoSC =
        valor(QStringLiteral("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms "
                             "WHERE codigo_empresa = 23 AND ano = 2023 AND mes = 2 AND tipo = 'P'"))
            .toInt();
    const struct {
        const char* caso;
        std::function<std::unique_ptr<QWidget>()> cria;
    } telas[] = {
        {"Sintegra", [] { return std::make_unique<TF_ExportacaoSintegra>(); }},
        {"Nova GIA without a company", [] { return std::make_unique<TF_ExportacaoNovaGIA>(); }},
        {"DIME",
         [&] {
             return std::make_unique<TF_ExportacaoDIME>(nullptr, 23, periodoSC, QDate(2023, 2, 1),
                                                        QDate(2023, 2, 28), QStringLiteral("/tmp/DIME.txt"));
         }},
        {"Nova GIA of Mato Grosso do Sul", [&] { return abre<TF_ExportacaoNovaGIA>(21, 2, "MS"); }},
        {"Nova GIA of Mato Grosso do Sul, Retificadora",
         [&] {
             std::unique_ptr<QWidget> t = abre<TF_ExportacaoNovaGIA>(21, 2, "MS");
             auto* gia = static_cast<TF_ExportacaoNovaGIA*>(t.get());
             gia->ComboBox_tipo->setCurrentIndex(
                 gia->ComboBox_tipo->findText(QStringLiteral("3 - Retificadora")));
             EXPECT_TRUE(gia->Panel4->isVisible());
             return t;
         }},
        {"Nova GIA of Mato Grosso, layout 0210", [&] { return abre<TF_ExportacaoNovaGIA0210>(22, 2, "MT"); }},
        {"DMA", [&] { return abre<TF_ExportacaoDMA>(24, 2, "BA"); }},
        {"PGVAT", [&] { return abre<TF_ExportacaoPGVAT>(1, 3, "SP"); }},
        {"DIEF of February (previous year's tab)", [&] { return abre<TF_ExportacaoDIEF>(25, 2, "PA"); }},
        {"DIEF of March", [&] { return abre<TF_ExportacaoDIEF>(25, 3, "PA"); }},
    };
    // In each language: the Spanish captions are the longest.
    ui::LanguageDispatcher idioma;
    for (const ui::Language lingua :
         {ui::Language::Portuguese, ui::Language::Spanish, ui::Language::English}) {
        idioma.setLanguage(lingua);
        SCOPED_TRACE(int(lingua));
        for (const auto& tela : telas) {
            SCOPED_TRACE(tela.caso);
            std::unique_ptr<QWidget> t = tela.cria();
            t->show();
            EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(t.get()), QStringList());
        }
    }
}

// The DIEF's Anexo III row dialog, as its include button shows it, shows its fields whole too, in each
// language.
TEST_F(TelasDeclaracoes, TheDiefRowDialogOpensWholeInEachLanguage) {
    ui::LanguageDispatcher idioma;
    const auto portugues = qScopeGuard([&idioma] { idioma.setLanguage(ui::Language::Portuguese); });
    for (const ui::Language lingua :
         {ui::Language::Portuguese, ui::Language::Spanish, ui::Language::English}) {
        idioma.setLanguage(lingua);
        SCOPED_TRACE(int(lingua));
        std::unique_ptr<QWidget> t = abre<TF_ExportacaoDIEF>(25, 2, "PA");
        QStringList problemas;
        QString mostrada;
        ui::TestScript script;
        script.answer(
            [&](QWidget* dialogo) {
                mostrada = dialogo->objectName();
                problemas = tamanho_tela::ProblemasAoAbrir(dialogo);
            },
            ui::ModalResult::Cancel);
        // Leaving the new row unsaved.
        script.answer(ui::ModalResult::No);
        static_cast<TF_ExportacaoDIEF*>(t.get())->btnIncluirAnexoIII->click();
        EXPECT_EQ(mostrada, QStringLiteral("F_ExportarDIEFDetImpostosDevidos"));
        EXPECT_EQ(problemas, QStringList());
        EXPECT_EQ(script.failures(), QStringList());
    }
}
