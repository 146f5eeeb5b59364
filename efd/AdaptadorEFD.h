#pragma once

#include "platform/ui/Modal.h"
#include "routines/GeradorArquivo.h"

#include <memory>

namespace efd {

// The hand-off adapter of an EFD generator screen Tela (a TF_ExportacaoEFD of one layout code, created with
// the common eight-argument constructor; a layout that takes fewer arguments ignores the rest): each run
// creates the screen with the period's parameters, shows it modally (the user generates there) or, when
// the file button asks so, generates at once (the run's error then passes on to the button), reports
// whether one of its runs put the file in place and which account the screen holds, and releases it.
template <class Tela>
class AdaptadorEFD : public geracao::GeradorArquivo {
public:
    geracao::ResultadoGeracao gera(const geracao::ParametrosGeracao& p) override {
        auto tela = std::make_unique<Tela>(p.tela, p.codigoEmpresa, p.idApuracao, p.geraBloco1010, p.dataInicial,
                                           p.dataFinal, p.caminhoArquivo, p.contaContabil);
        if (p.modal)
            ui::showModal(tela.get());
        else
            tela->B_ImprimeClick(nullptr);
        geracao::ResultadoGeracao resultado;
        resultado.arquivoGerado = tela->arquivoGerado();
        resultado.contaContabil = tela->vconta_contabil;
        return resultado;
    }
};

// The hand-off adapter of a generator screen Tela entered through GerenciarExportacaoEFD (a TF_ExportacaoEFD
// whose class takes only its owner): each run creates the screen with the starting screen (the detail
// screen) as owner and, modal, enters it through GerenciarExportacaoEFD, which fills it with the period's
// company, dates and path and shows it (the user generates there); not modal, fills it the same way
// (preencheExportacaoEFD) and generates at once, the run's error passing on to the button. Such a screen
// chooses no account; it reports whether one of its runs put the file in place, and is released.
template <class Tela>
class AdaptadorGerenciarEFD : public geracao::GeradorArquivo {
public:
    geracao::ResultadoGeracao gera(const geracao::ParametrosGeracao& p) override {
        auto tela = std::make_unique<Tela>(p.tela);
        if (p.modal) {
            tela->GerenciarExportacaoEFD(p.codigoEmpresa, p.dataInicial, p.dataFinal, p.caminhoArquivo);
        } else {
            tela->preencheExportacaoEFD(p.codigoEmpresa, p.dataInicial, p.dataFinal, p.caminhoArquivo);
            tela->B_ImprimeClick(nullptr);
        }
        geracao::ResultadoGeracao resultado;
        resultado.arquivoGerado = tela->arquivoGerado();
        return resultado;
    }
};

// Registers every EFD layout's generator (called from the module's start-up).
void registraGeradores(geracao::RegistroGeradores& registro);

} // namespace efd
