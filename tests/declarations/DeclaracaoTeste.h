#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "framework/C_Print_Form5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestScript.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/common/LeArquivo.h"
#include "tests/common/TextosMostrados.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

// A declaration screen: its generate button writes "01TESTE" and "99" through the frame, or fails between
// the two when told so. Its failure path shows its message; without a screen the error passes on.
class TF_DeclaracaoTeste : public TF_Print_Form5, public declaracoes::TelaDeclaracao {
public:
    static inline std::vector<bool> falhas; // one per run, in order; a run beyond the list succeeds
    static inline std::vector<geracao::ParametrosGeracao> recebidos;

    explicit TF_DeclaracaoTeste(QWidget* parent) : TF_Print_Form5(parent) {
        setObjectName(QStringLiteral("TF_DeclaracaoTeste"));
    }
    void recebeParametros(const geracao::ParametrosGeracao& p) override {
        parametros_ = p;
        recebidos.push_back(p);
    }
    void geraSemTela() override {
        semTela_ = true;
        B_VisualizaClick(this);
    }
    void B_VisualizaClick(QObject* Sender) override {
        TF_Print_Form5::B_VisualizaClick(Sender);
        const bool falhar = run_ < falhas.size() && falhas[run_];
        ++run_;
        declaracoes::ExecucaoDeclaracao execucao(parametros_.caminhoArquivo);
        execucao.defineFalha([this](std::exception_ptr erro) {
            ui::messageBox(ui::MessageKind::Error, QStringLiteral("Erro na geração do arquivo!!!"));
            if (semTela_)
                std::rethrow_exception(erro);
        });
        executa(execucao, [&](ArquivoTexto& a) {
            a.writeLine(QStringLiteral("01TESTE %1").arg(run_));
            if (falhar)
                throw std::runtime_error("consulta falhou");
            a.writeLine(QStringLiteral("99"));
        });
    }

private:
    geracao::ParametrosGeracao parametros_;
    bool semTela_ = false;
    size_t run_ = 0;
};


// Clicks a declaration screen's generate button with up to `respostas` boxes answered OK; the texts shown, and
// the title of the last box when asked.
inline QStringList clicaGerar(TF_Print_Form5& tela, int respostas, QString* titulo = nullptr) {
    ui::TestScript script;
    for (int i = 0; i < respostas; ++i)
        script.answer(ui::ModalResult::Ok);
    tela.B_Visualiza->click();
    if (titulo && !script.shown().isEmpty())
        *titulo = script.shown().last().title;
    return textosMostrados(script);
}

// The lines of a generated file (its Windows-1252 text read as Latin-1, CR LF between lines); none when
// there is no file.
inline QStringList linhasArquivo(const QByteArray& bytes) {
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The lines that start with the prefix, in order.
inline QStringList comPrefixo(const QStringList& linhas, const QString& prefixo) {
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(prefixo))
            r << l;
    return r;
}

// Installation settings in a file of the folder: the section [declaracoes] with the given lines. KORVA_SETTINGS
// points at it until the fixture's end (DeclaracaoArquivoTeste and EntregaPelaAba clear it).
inline void defineConfiguracao(const QTemporaryDir& dir, const QByteArray& linhas) {
    const QString ini = dir.filePath(QStringLiteral("korva-apuracao.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[declaracoes]\n" + linhas);
    f.close();
    qputenv("KORVA_SETTINGS", ini.toLocal8Bit());
}

// A declaration's file on the demo database: the database adopted as the module's, the file written under
// its name into a folder of the test's own, and read back as lines. The installation settings a test points
// at do not outlive it.
class DeclaracaoArquivoTeste : public AssessmentTest {
protected:
    explicit DeclaracaoArquivoTeste(const char* nomeArquivo) : nomeArquivo_(QString::fromUtf8(nomeArquivo)) {}

    void TearDown() override {
        qunsetenv("KORVA_SETTINGS");
        AssessmentTest::TearDown();
    }

    QString caminho() const { return dir.filePath(nomeArquivo_); }
    QStringList linhas() const { return linhasArquivo(le(caminho())); }
    QStringList doTipo(const QString& prefixo) const { return comPrefixo(linhas(), prefixo); }
    void defineConfiguracao(const QByteArray& linhas) const { ::defineConfiguracao(dir, linhas); }

    QTemporaryDir dir;

private:
    QString nomeArquivo_;
};
