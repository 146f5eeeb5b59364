#pragma once

#include "declarations/ExecucaoDeclaracao.h"
#include "platform/ui/Modal.h"
#include "routines/GeradorArquivo.h"

#include <QDate>
#include <QString>

#include <memory>
#include <type_traits>

class QObject;

namespace db {
class Query;
}

namespace declaracoes {

// What a declaration's screen (a TF_Print_Form5) offers the adapter that hands it to the period's file
// button. The screen takes the run's parameters, runs without being shown when the button asks so, and
// notes whether one of its runs put its file in place: only then does the hand-off stamp the period row and
// store the file. A declaration that stamps and stores by itself (the DIEF, after its commit) does it in its
// frame's depoisDoCommit step; the hand-off leaves its row alone.
class TelaDeclaracao {
public:
    virtual ~TelaDeclaracao() = default;

    // Set by the caller before the screen runs.
    int v_empresa = 0;
    QDate v_data_inicial;
    QDate v_data_final;
    QString v_arquivo;
    QString v_uf_empresa;

    // Company, period, path and the company's state, as the file button hands them over; a screen that
    // needs more of them (the assessment) takes them in its own override after this one.
    virtual void recebeParametros(const geracao::ParametrosGeracao& parametros);
    // The run as the generate button starts it, for the declarations written without their screen (the
    // Nova GIA of the states other than MS and MT, the DMA); its errors pass on to the file button.
    virtual void geraSemTela() = 0;

    // Whether a run of this showing put its file in place. Generating twice, a failure after a success
    // leaves the first file in place (the frame never touches the older file), so it still counts.
    bool arquivoGerado() const { return arquivoGerado_; }

protected:
    // A query of the screen, owned by it, named as the screen's code refers to it and holding its statement.
    static db::Query* novaQuery(QObject* dono, const char* nome, const char* sql);
    // Binds the company and the period (CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL), each where the query's
    // statement names it; the query is left closed.
    void defineEmpresaEPeriodo(db::Query* q) const;

    // Runs the declaration's frame and notes what it left at the path.
    bool executa(ExecucaoDeclaracao& execucao, const ExecucaoDeclaracao::Corpo& corpo);

private:
    bool arquivoGerado_ = false;
};

// The hand-off adapter of a declaration screen Tela (derived from QDialog and TelaDeclaracao, constructed
// from its owner): each run creates the screen, hands it the parameters, shows it modally (the user starts
// the run there) or runs it at once, as the file button asks (ParametrosGeracao::modal), reports whether a
// file was put in place and releases the screen.
template <class Tela>
class AdaptadorDeclaracao : public geracao::GeradorArquivo {
    static_assert(std::is_base_of_v<TelaDeclaracao, Tela>, "a declaration screen derives from TelaDeclaracao");

public:
    geracao::ResultadoGeracao gera(const geracao::ParametrosGeracao& parametros) override {
        auto tela = std::make_unique<Tela>(parametros.tela);
        tela->recebeParametros(parametros);
        if (parametros.modal)
            ui::showModal(tela.get());
        else
            tela->geraSemTela();
        geracao::ResultadoGeracao resultado;
        resultado.arquivoGerado = tela->arquivoGerado();
        return resultado;
    }
};

// Registers the adapter of Tela under the file kind and code (a declaration's line in registraGeradores).
template <class Tela>
void registraDeclaracao(geracao::RegistroGeradores& registro, geracao::TipoArquivo tipo,
                        const QString& codigo = QString()) {
    registro.registra(tipo, codigo, std::make_unique<AdaptadorDeclaracao<Tela>>());
}

// Every declaration's registration, called from the module's start-up.
void registraGeradores(geracao::RegistroGeradores& registro);

} // namespace declaracoes
