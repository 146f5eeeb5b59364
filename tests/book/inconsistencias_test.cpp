/*
 * Checks two screens against rows the tests put in the database themselves. The first test seeds
 * two accounting errors, reads the grid's model, then clicks print and searches the text of the
 * resulting PDF. The second changes the status of a few invoices, places the period list on one
 * period and compares the documents the other screen lists with those a direct SQL query finds.
 * Statements run before a screen is built, since the screen loads its rows from them.
 */
#include "assessment/U_ApuracaoIcmsIPI.h"
#include "assessment/U_Documentos_Inconsistentes_Apuracao_ICMS.h"
#include "assessment/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/GridView.h"
#include "tests/book/BookFixture.h"

#include <QLabel>

namespace {

using InconsistenciasTest = BookTest;

TEST_F(InconsistenciasTest, AccountingListCutsLongDescriptionsButPrintsThemWhole) {
    sql(QStringLiteral("SELECT pkg_korva.set_empresa(1)"));
    // Nine times 35 characters plus the 10 of the marker make 325, so the marker starts at 315,
    // well past the grid's cut at 250.
    const QString longa =
        QStringLiteral("conta contábil sem centro de custo ").repeated(9) + QStringLiteral("FIMDOTEXTO");
    ASSERT_GT(longa.size(), 250);
    sql(QStringLiteral("INSERT INTO korva_fis.inconsistencia_contabilizacao "
                       "(codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES "
                       "(1, '2023-01-10', '77', 'NFE', '1234', '%1'), "
                       "(1, '2023-01-05', '78', 'NFS', '99', 'Histórico inexistente')")
            .arg(longa));
    // Taken from the database's own clock, so the expected period doesn't depend on the date of
    // the machine running the test.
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
    // Queues the answer to the print dialog, so it must come before the click; the file is read
    // only afterwards.
    const QString arquivo = imprimeEmPdf(script);
    tela.B_Imprime->click();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    const QStringList paginasImpressas = paginas(arquivo);
    ASSERT_EQ(paginasImpressas.size(), 1);
    const QString& pagina = paginasImpressas[0];
    EXPECT_TRUE(pagina.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    // Text extracted from a PDF may keep one or two spaces after the label, so either form passes.
    EXPECT_TRUE(pagina.contains(QStringLiteral("Empresa:  ") + empresa) ||
                pagina.contains(QStringLiteral("Empresa: ") + empresa))
        << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(hoje + QStringLiteral(" a ") + hoje)) << pagina.toStdString();
    // The marker has no spaces, so it is found even where the description wraps over several
    // lines.
    EXPECT_TRUE(pagina.contains(QStringLiteral("FIMDOTEXTO")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Histórico inexistente")));
}

} // namespace

namespace {

TEST_F(InconsistenciasTest, InconsistentDocumentsOfTheEditedPeriodOnly) {
    // Two January documents of company 1 still being typed or processed; one of February and one of company 2
    // belong to other periods.
    sql(QStringLiteral(R"SQL(
WITH escolha AS (
    SELECT id_nota_fiscal, row_number() OVER (ORDER BY id_nota_fiscal) AS n
      FROM korva_nfe.nota_fiscal
     WHERE codigo_empresa = 1 AND tipo_documento = 1 AND situacao = 'A'
       AND data_emissao BETWEEN DATE '2023-01-01' AND DATE '2023-01-31')
UPDATE korva_nfe.nota_fiscal nf SET situacao = CASE e.n WHEN 1 THEN 'D' ELSE 'P' END
  FROM escolha e WHERE e.id_nota_fiscal = nf.id_nota_fiscal AND e.n <= 2;
UPDATE korva_nfe.nota_fiscal SET situacao = 'D'
 WHERE id_nota_fiscal = (SELECT min(id_nota_fiscal) FROM korva_nfe.nota_fiscal
                          WHERE codigo_empresa = 1 AND situacao = 'A' AND data_emissao >= DATE '2023-02-01');
)SQL"));
    // The expected numbers come from the data, and the count below proves no other open document
    // exists before February.
    const QString esperados = valor(QStringLiteral(
        "SELECT string_agg(CAST(numero_documento AS text), ',' ORDER BY numero_documento) FROM "
        "korva_nfe.nota_fiscal "
        "WHERE codigo_empresa = 1 AND situacao IN ('D', 'P') AND data_emissao < DATE '2023-02-01'"));
    ASSERT_EQ(esperados.split(QLatin1Char(',')).size(), 2);

    TF_ApuracaoIcmsIPI lista;
    lista.show();
    lista.hide();
    db::Query& periodos = *lista.MainTable;
    // Leaves the list on period 1, as nothing passes a period to the second screen directly.
    // Without such a row the loop ends at eof and the assertion stops the test.
    for (periodos.first(); !periodos.eof(); periodos.next())
        if (periodos.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat() == 1)
            break;
    ASSERT_EQ(periodos.fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat(), 1);

    TF_Documentos_Inconsistentes tela;
    tela.FormShow(&tela);
    // The window is never shown, so isVisible() would be false for any button; isVisibleTo() tells
    // whether this one was hidden itself.
    EXPECT_FALSE(tela.B_Visualiza->isVisibleTo(&tela));
    EXPECT_FALSE(tela.B_Imprime->isVisibleTo(&tela));
    db::Query& docs = *tela.Q_DocumentosInconsistentes;
    QStringList numeros;
    for (docs.first(); !docs.eof(); docs.next()) {
        EXPECT_EQ(docs.fieldByName(QStringLiteral("APURACAO")).asString(), QStringLiteral("ICMS/IPI"));
        numeros << docs.fieldByName(QStringLiteral("DOCUMENTO")).asString();
    }
    // Both lists are sorted as text, since SQL ordered by the column: as text "100" comes before
    // "99".
    numeros.sort();
    QStringList esperadosOrdenados = esperados.split(QLatin1Char(','));
    esperadosOrdenados.sort();
    EXPECT_EQ(numeros, esperadosOrdenados);
}

} // namespace
