// The hand-off adapter of the declarations: a declaration screen registered through it is shown modally or
// run at once, and the file button learns whether a file was put in place.

#include "declarations/AdaptadorDeclaracao.h"
#include "platform/ui/Buttons.h"
#include "tests/declarations/DeclaracaoTeste.h"
#include "platform/ui/TestScript.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using geracao::ParametrosGeracao;

// The marker text makes a missing file differ from an empty one in the comparisons.
QByteArray leArquivo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

TEST(AdaptadorDeclaracao, TellsTheFileButtonWhetherThisRunPutItsFileInPlace) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("SINTEGRA.TXT"));
    geracao::RegistroGeradores registro;
    declaracoes::registraDeclaracao<TF_DeclaracaoTeste>(registro, geracao::TipoArquivo::SINTEGRA);
    geracao::GeradorArquivo* gerador = registro.gerador(geracao::TipoArquivo::SINTEGRA, QString());
    ASSERT_NE(gerador, nullptr);

    // Returns an action for the script to run on the shown screen. The cast relies on that screen
    // being the type registered above.
    const auto clica = [](int vezes) {
        return [vezes](QWidget* tela) {
            for (int i = 0; i < vezes; ++i)
                static_cast<TF_DeclaracaoTeste*>(tela)->B_Visualiza->click();
        };
    };
    struct Caso {
        const char* nome;
        bool modal;
        int cliques;             // generate clicks on the shown screen
        std::vector<bool> falhas; // per run
        // One success is enough. With falhas {false, true} the second run fails, yet the result
        // stays true and the file keeps the first run's "01TESTE 1".
        bool gerado;
        QByteArray arquivo;
        QStringList mensagens;
    } const casos[] = {
        {"shown, generated", true, 1, {}, true, "01TESTE 1\r\n99\r\n", {"Processamento Concluído!"}},
        {"shown, the run fails", true, 1, {true}, false, "ANTIGO\r\n", {"Erro na geração do arquivo!!!"}},
        {"shown and closed without generating", true, 0, {}, false, "ANTIGO\r\n", {}},
        {"shown, generated, then a second run fails", true, 2, {false, true}, true, "01TESTE 1\r\n99\r\n",
         {"Processamento Concluído!", "Erro na geração do arquivo!!!"}},
        {"run at once, generated", false, 0, {}, true, "01TESTE 1\r\n99\r\n", {"Processamento Concluído!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            // An older file is there before each case, so a run that fails or never happens must
            // leave "ANTIGO" untouched. The inner block closes the file before the generator works
            // on it.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ANTIGO\r\n");
        }
        // The test never holds the screen itself, so it passes the outcomes in, and gets the
        // parameters back, through static members. They are set anew for each case.
        TF_DeclaracaoTeste::falhas = c.falhas;
        TF_DeclaracaoTeste::recebidos.clear();
        ui::TestScript script;
        // Answers are used in order: the screen comes first, and the message boxes opened by its
        // clicks take the ones queued below. The screen closes with Cancel even after generating,
        // so the result cannot depend on how it was closed.
        if (c.modal)
            script.answer(clica(c.cliques), ui::ModalResult::Cancel);
        for (int i = 0; i < c.mensagens.size(); ++i)
            script.answer(ui::ModalResult::Ok);
        ParametrosGeracao p;
        p.codigoEmpresa = 23;
        p.dataInicial = QDate(2023, 1, 1);
        p.dataFinal = QDate(2023, 1, 31);
        p.caminhoArquivo = caminho;
        p.ufEmpresa = QStringLiteral("SC");
        p.modal = c.modal;
        // Each successful case expects "01TESTE 1", so each call must work on a new screen, whose
        // run counter starts at zero.
        const geracao::ResultadoGeracao r = gerador->gera(p);
        EXPECT_EQ(r.arquivoGerado, c.gerado);
        EXPECT_EQ(leArquivo(caminho), c.arquivo);
        QStringList mostradas;
        for (const auto& s : script.shown())
            if (!s.isScreen)
                mostradas << s.text;
        EXPECT_EQ(mostradas, c.mensagens);
        // The first thing shown is the screen when modal; run at once, no screen comes first.
        EXPECT_EQ(script.shown().size() > 0 && script.shown().first().isScreen, c.modal);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(u'\n').toStdString();
        // The parameters arrive once per call, even when the screen is clicked twice or not at
        // all.
        ASSERT_EQ(TF_DeclaracaoTeste::recebidos.size(), 1u);
        EXPECT_EQ(TF_DeclaracaoTeste::recebidos[0].codigoEmpresa, 23);
    }

    // Run at once, a failure passes on to the file button after the declaration's message, with no file.
    TF_DeclaracaoTeste::falhas = {true};
    ui::TestScript script;
    script.answer(ui::ModalResult::Ok);
    ParametrosGeracao p;
    // A name not used before: the run writes its first line and then fails, and not even a partial
    // file may remain under it.
    p.caminhoArquivo = dir.filePath(QStringLiteral("DMA.TXT"));
    p.modal = false;
    EXPECT_THROW(gerador->gera(p), std::runtime_error);
    EXPECT_FALSE(QFile::exists(p.caminhoArquivo));
    // The one box is the declaration's own error message, shown before the exception is passed on.
    EXPECT_EQ(script.shown().size(), 1);
}

} // namespace
