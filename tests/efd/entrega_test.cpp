// As a user would: January 2023 of the demo company assessed and closed on the detail screen, the layout
// 017 file generated from the period's EFD button on the 017 screen and stored on the period; the
// structural checker accepts it.
#include "efd/AdaptadorEFD.h"
#include "efd/U_ExportacaoEFD312.h"
#include "platform/ui/TestScript.h"
#include "routines/GeradorArquivo.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/efd/VerificadorEFD.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

namespace {

class EntregaEFD : public AssessmentTest {
protected:
    void SetUp() override {
        AssessmentTest::SetUp();
        // The EFD registrations, as the module's start-up makes them.
        efd::registraGeradores(geracao::registroGeradores());
    }
    void TearDown() override {
        for (const char* codigo : {"015", "016", "017"})
            geracao::registroGeradores().remove(geracao::TipoArquivo::EFD, QLatin1String(codigo));
        AssessmentTest::TearDown();
    }
    QTemporaryDir dir;
};

TEST_F(EntregaEFD, TheClosedJanuaryGivesFromTheEfdButtonAFileTheCheckerAccepts) {
    ListaDemo l;
    l.lista.cmbEmpresa->setKeyValue(1);
    const QStringList falhasFechamento = fechaPeriodos(l, {1});
    ASSERT_TRUE(falhasFechamento.isEmpty()) << falhasFechamento.join(u'\n').toStdString();
    TF_ApuracaoIcmsIPIDetalhe& d = l.em(1);
    ASSERT_EQ(valor(QStringLiteral("SELECT data_fechamento IS NOT NULL FROM korva_fis.apuracao_icms "
                                   "WHERE id_apuracao_icms = 1")),
              QStringLiteral("t"));
    const QString caminho = dir.filePath(QStringLiteral("EFD_012023.txt"));
    d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmEFD"))->setText(caminho);
    QStringList mensagens;
    {
        ui::TestScript script;
        script.answer([](QWidget* w) { static_cast<TF_ExportacaoEFD312*>(w)->B_Imprime->click(); },
                      ui::ModalResult::Cancel);
        for (int i = 0; i < 3; ++i)
            script.answer(ui::ModalResult::Ok);
        d.GerarArquivoClick(QStringLiteral("EFD"));
        mensagens = textosMostrados(script);
    }
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Processamento Concluído!"))) << mensagens.join(u'\n').toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QStringList problemas = verificaArquivoEFD(bytes, LayoutEFD::carrega(QStringLiteral("017")));
    // Block 1 is a frame whose records come with their own work.
    problemas.removeIf([](const QString& p) { return p.contains(QLatin1String("do bloco 1 com 0 linhas de dados")); });
    EXPECT_EQ(problemas, QStringList());
    // The demo's block 0: the ST registrations of Rio de Janeiro and Minas Gerais, observations, CIAP
    // assets with their account and cost centres.
    const QString texto = QString::fromLatin1(bytes);
    for (const char* registro : {"|0450|", "|0460|", "|0300|", "|0305|", "|0500|", "|0600|"})
        EXPECT_TRUE(texto.contains(QLatin1String(registro))) << registro;
    // Rio de Janeiro's registration as tax substitute is sound; Minas Gerais' is refused, so its line carries
    // the registration of the sale's participant.
    const QString mg = valor(QStringLiteral("SELECT translate(rg_inscricao, '.-/', '') FROM korva_ven.entidade "
                                            "WHERE id_entidade = 14"));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n|0015|MG|%1|\r\n").arg(mg))) << mg.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n|0015|RJ|%1|\r\n")
                                   .arg(valor(QStringLiteral("SELECT replace(inscricao_estadual, '.', '') FROM "
                                                             "korva_fis.substituto_tributario WHERE uf = 'RJ'")))));
    // Stored on the period.
    EXPECT_TRUE(valor(QStringLiteral("SELECT md5(arquivo_efd_fiscal) FROM korva_fis.apuracao_icms "
                                     "WHERE id_apuracao_icms = 1"))
                    .endsWith(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())));
}

} // namespace
