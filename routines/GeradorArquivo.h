#pragma once

// The file generators behind the period's file buttons: one interface, one registry.
//
// How a generator plugs in: its area writes an adapter, a class derived from GeradorArquivo whose gera()
// creates the generator's own screen (or runs it at once), hands it the run parameters and releases it, and
// registers one adapter object per key in the module's explicit start-up (entry/RegistroGeradores.cpp):
//
//     registro.registra(TipoArquivo::EFD, QStringLiteral("017"), std::make_unique<GeradorEFD312>());
//
// The key is the file kind plus a code: the EFD layout code ("002" to "017"), the Nova GIA layout
// ("0210", or an empty code for every other one), the PGVAT layout code ("01"); Sintegra, DMA, DIME and
// DIEF have one generator each, under the empty code. The file buttons look generators up by key only and
// name no generator class; a key without a generator means "not available" to the user.
//
// What a run reports back (ResultadoGeracao):
// - arquivoGerado: true only when this run put its file in place at the trimmed path. A run that failed,
//   was closed without generating or wrote nothing says false; it leaves no partial file where the result
//   belongs (routines/ArquivoTexto writes beside the target and renames on success) and never shows
//   "Processamento Concluído!". Only a produced file is stamped and stored into the period row.
// - contaContabil: the accounting account chosen on the screen (EFD layouts "008" and "009" hand it back
//   to be stored with the file); Null when the screen has no such choice or none was made.
// A run started at once (ParametrosGeracao::modal false) lets its error pass on to the caller; a modal
// screen shows its own errors and reports arquivoGerado false.

#include <QDate>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <utility>

class QWidget;

namespace geracao {

// The file kinds of the closing tab, by the kind word the period row's stamp columns use.
enum class TipoArquivo { EFD, GIA, SINTEGRA, DMA, DIME, PGVAT, DIEF };

// "EFD", "GIA", "SINTEGRA", ...: the suffix of the row's USUARIO_GERACAO_/DATA_GERACAO_ columns.
QString palavraTipo(TipoArquivo tipo);

// What a file button hands its generator (the arguments of the generator screens' entry operations).
struct ParametrosGeracao {
    // The screen that starts the run (owner of the generator's screen where it has to be this screen).
    QWidget* tela = nullptr;
    int codigoEmpresa = 0;
    int idApuracao = 0;
    // The period row's gera_bloco_1010_efd_fiscal (EFD layouts "007" on).
    int geraBloco1010 = 0;
    QDate dataInicial;
    QDate dataFinal;
    // The path as typed on the tab; the generator writes to it trimmed.
    QString caminhoArquivo;
    // The period row's accounting account (EFD layouts "008" on); Null when the row has none.
    QVariant contaContabil;
    // The company's state (Sintegra; the Nova GIA screen is shown for "MS" and "MT").
    QString ufEmpresa;
    // True: show the generator's screen modally, the user starts the run there. False: write the file at
    // once without showing anything (the Nova GIA of the other states, DMA).
    bool modal = true;
};

struct ResultadoGeracao {
    bool arquivoGerado = false;
    QVariant contaContabil;
};

class GeradorArquivo {
public:
    virtual ~GeradorArquivo() = default;
    // Runs the generator with the parameters and returns when its screen is released.
    virtual ResultadoGeracao gera(const ParametrosGeracao& parametros) = 0;
};

// The generators by kind and code. Filled by the module's start-up, emptied when the module unloads.
class RegistroGeradores {
public:
    // Registers the generator of the key; returns the one it replaces (none: empty), so a caller can put it
    // back.
    std::unique_ptr<GeradorArquivo> registra(TipoArquivo tipo, const QString& codigo,
                                             std::unique_ptr<GeradorArquivo> gerador);
    // Removes the generator of the key and returns it.
    std::unique_ptr<GeradorArquivo> remove(TipoArquivo tipo, const QString& codigo);
    // The generator of the key, or nullptr. Codes are compared as exact strings.
    GeradorArquivo* gerador(TipoArquivo tipo, const QString& codigo) const;
    void limpa();

private:
    std::map<std::pair<TipoArquivo, QString>, std::unique_ptr<GeradorArquivo>> geradores_;
};

// The module's registry.
RegistroGeradores& registroGeradores();

// The generator's name in the "not available" message: "EFD leiaute 017", "PGVAT leiaute 02", "GIA",
// "DIME".
QString nomeGerador(TipoArquivo tipo, const QString& codigo);

} // namespace geracao
