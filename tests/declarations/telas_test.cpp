// The declaration screens on the 1366 x 768 desktop.
#include "declarations/U_ExportacaoDIME.h"
#include "declarations/U_ExportacaoNovaGIA.h"
#include "declarations/U_ExportacaoSintegra.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/common/TamanhoTela.h"

#include <functional>
#include <memory>

using TelasDeclaracoes = AssessmentTest;

// Each declaration's screen, on a period of a company that files it, shows its controls whole (every tab
// of the DIME's typed quadros too) with or without a window manager.
TEST_F(TelasDeclaracoes, EachScreenOpensWholeOnTheDesktopWithOrWithoutAWindowManager) {
    const int periodoSC = valor(QStringLiteral("SELECT id_apuracao_icms FROM korva_fis.apuracao_icms "
                                               "WHERE codigo_empresa = 23 AND ano = 2023 AND mes = 2 AND tipo = 'P'"))
                              .toInt();
    const std::function<std::unique_ptr<QWidget>()> telas[] = {
        [] { return std::make_unique<TF_ExportacaoSintegra>(); },
        [] { return std::make_unique<TF_ExportacaoNovaGIA>(); },
        [&] {
            return std::make_unique<TF_ExportacaoDIME>(nullptr, 23, periodoSC, QDate(2023, 2, 1), QDate(2023, 2, 28),
                                                       QStringLiteral("/tmp/DIME.txt"));
        },
    };
    for (const auto& cria : telas) {
        std::unique_ptr<QWidget> t = cria();
        t->show();
        SCOPED_TRACE(t->objectName().toStdString());
        EXPECT_EQ(tamanho_tela::ProblemasAoAbrir(t.get()), QStringList());
    }
}
