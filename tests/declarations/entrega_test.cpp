// A declaration registered through the adapter, reached from the period's file button: the file its frame
// put in place is stamped and stored; a failed run, or a path that is a link, leaves no file and no stamp.

#include "tests/assessment/AssessmentFixture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/TestScript.h"
#include "tests/declarations/DeclaracaoTeste.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class EntregaDeclaracao : public AssessmentTest {};

TEST_F(EntregaDeclaracao, TheFileButtonStoresOnlyWhatTheDeclarationsFramePutInPlace) {
    using geracao::TipoArquivo;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("SINTEGRA.TXT"));
    auto anterior = geracao::registroGeradores().registra(
        TipoArquivo::SINTEGRA, QString(), std::make_unique<declaracoes::AdaptadorDeclaracao<TF_DeclaracaoTeste>>());
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET data_fechamento = TIMESTAMP '2023-04-05 10:00:00', "
                       "usuario_fechamento = 'FISCAL' WHERE id_apuracao_icms = 1"));
    struct Caso {
        const char* nome;
        bool falha;
        bool link; // the path is a link to another file
        const char* mensagem;
        const char* arquivo;
        const char* linha; // stamp and stored file of the period row, after the person's login
    } const casos[] = {
        {"the run fails", true, false, "Erro na geração do arquivo!!!", "ANTIGO\r\n", "|f|"},
        {"the path is a link to another file", false, true, "Erro na geração do arquivo!!!", "ANTIGO\r\n", "|f|"},
        {"the run puts its file in place", false, false, "Processamento Concluído!", "01TESTE 1\r\n99\r\n",
         "|t|01TESTE 1\r\n99\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(caminho);
        const QString antigo = c.link ? pasta.filePath(QStringLiteral("DE_OUTRO.TXT")) : caminho;
        {
            QFile f(antigo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("ANTIGO\r\n");
        }
        if (c.link) {
            ASSERT_TRUE(QFile::link(antigo, caminho));
        }
        TF_DeclaracaoTeste::falhas = {c.falha};
        ListaDemo l;
        ASSERT_TRUE(l.vaiPara(1));
        TF_ApuracaoIcmsIPIDetalhe& d = l.detalhe();
        d.MainTable = &l.q();
        d.findChild<ui::Edit*>(QStringLiteral("EdtSalvarEmSintegra"))->setText(caminho);
        ui::TestScript script;
        // The old file lies at the typed path: replacing it is agreed.
        script.answer(ui::ModalResult::Yes);
        script.answer([](QWidget* tela) { static_cast<TF_DeclaracaoTeste*>(tela)->B_Visualiza->click(); },
                      ui::ModalResult::Cancel);
        script.answer(ui::ModalResult::Ok);
        d.GerarArquivoClick(QStringLiteral("Sintegra"));
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(u'\n').toStdString();
        ASSERT_EQ(script.shown().size(), 3);
        EXPECT_EQ(script.shown()[2].text, QString::fromUtf8(c.mensagem));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(c.arquivo));
        EXPECT_EQ(QFileInfo(caminho).isSymLink(), c.link);
        EXPECT_EQ(valor(QStringLiteral("SELECT concat(usuario_geracao_sintegra, '|', data_geracao_sintegra IS NOT "
                                       "NULL, '|', convert_from(arquivo_sintegra, 'LATIN1')) FROM "
                                       "korva_fis.apuracao_icms WHERE id_apuracao_icms = 1")),
                  (QByteArray(c.linha).startsWith("|t|") ? TestDatabase::person() : QString()) +
                      QString::fromLatin1(c.linha));
    }
    geracao::registroGeradores().registra(TipoArquivo::SINTEGRA, QString(), std::move(anterior));
}

} // namespace
