#include "assessment/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/GridView.h"
#include "tests/book/BookFixture.h"

#include <QLabel>

namespace {

using InconsistenciasTest = BookTest;

TEST_F(InconsistenciasTest, AccountingListCutsLongDescriptionsButPrintsThemWhole) {
    sql(QStringLiteral("SELECT set_config('korva.empresa', '1', false)"));
    const QString longa =
        QStringLiteral("conta contábil sem centro de custo ").repeated(9) + QStringLiteral("FIMDOTEXTO");
    ASSERT_GT(longa.size(), 250);
    sql(QStringLiteral("INSERT INTO korva_fis.inconsistencia_contabilizacao "
                       "(codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES "
                       "(1, '2023-01-10', '77', 'NFE', '1234', '%1'), "
                       "(1, '2023-01-05', '78', 'NFS', '99', 'Histórico inexistente')")
            .arg(longa));
    const QString hoje = valor(QStringLiteral("SELECT to_char(korva.sysdate(), 'DD/MM/YYYY')"));
    const QString empresa =
        valor(QStringLiteral("SELECT upper(razao_social) FROM korva_fis.empresa WHERE codigo_empresa = 1"));

    TF_ProcessarContabilizacaoInconsistencia tela;
    ASSERT_EQ(tela.Q_Inconsistencia->recordCount(), 2);
    EXPECT_EQ(tela.cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:2"));
    // Ordered by date: the long description is the second row.
    const QAbstractItemModel* modelo = tela.cxGrid1DBTableView1->model();
    const QString naGrade = modelo->data(modelo->index(1, 5)).toString();
    EXPECT_EQ(naGrade, longa.left(250));

    ui::TestScript script;
    const QString arquivo = imprimeEmPdf(script);
    tela.B_Imprime->click();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    const QStringList paginasImpressas = paginas(arquivo);
    ASSERT_EQ(paginasImpressas.size(), 1);
    const QString& pagina = paginasImpressas[0];
    EXPECT_TRUE(pagina.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Empresa:  ") + empresa) ||
                pagina.contains(QStringLiteral("Empresa: ") + empresa))
        << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(hoje + QStringLiteral(" a ") + hoje)) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("FIMDOTEXTO")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Histórico inexistente")));
}

} // namespace
