#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "framework/C_Print_Form5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestScript.h"

#include <QStringList>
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
    QStringList textos;
    for (const auto& s : script.shown()) {
        textos << s.text;
        if (titulo)
            *titulo = s.title;
    }
    return textos;
}
