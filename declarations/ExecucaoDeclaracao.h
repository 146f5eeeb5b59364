#pragma once

#include "routines/ArquivoTexto.h"

#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>
#include <utility>

namespace db {
class Dataset;
}

namespace declaracoes {

// How a declaration's file is written: its code page and whether its last line ends with CR LF.
struct FormatoArquivo {
    CodigoPagina codigoPagina = CodigoPagina::Windows1252;
    bool fimNaUltimaLinha = true;
};

// The run of one state declaration, the same for all of them:
//
//   1. verifica(): the refusals that need no file (settings, missing data). A refusal there (a message and
//      ui::Abort, or an error) ends the run before anything is created.
//   2. The file is created through ArquivoTexto, as a temporary file beside the target; a file that cannot
//      be created ends the run with that error.
//   3. corpo(arquivo) writes the lines.
//   4. The file takes the target's place (replacing an older one) and depoisDoCommit() runs (a declaration
//      that stores and stamps its file itself does it there); then the success text is shown.
//
// Any failure of steps 2 to 4 abandons the temporary file, so that nothing is left where the result
// belongs and an older file stays as it was, and never shows the success text. The failure then goes to
// the declaration's own failure path (falha, given the error; it may show its message and pass the error
// on), or is passed on as it is when the declaration has none. A silent abort (ui::Abort) raised by the
// body, after its own message, passes on silently.
class ExecucaoDeclaracao {
public:
    using Passo = std::function<void()>;
    using Corpo = std::function<void(ArquivoTexto& arquivo)>;
    using Falha = std::function<void(std::exception_ptr erro)>;

    // The text shown after a committed run.
    static const QString ProcessamentoConcluido;

    ExecucaoDeclaracao(QString caminho, FormatoArquivo formato = {},
                       QString mensagemSucesso = ProcessamentoConcluido);

    void defineVerificacao(Passo verifica) { verifica_ = std::move(verifica); }
    void defineFalha(Falha falha) { falha_ = std::move(falha); }
    void defineDepoisDoCommit(Passo passo) { depoisDoCommit_ = std::move(passo); }
    // The caption of the success box (empty: the kind's default).
    void defineTituloSucesso(QString titulo) { tituloSucesso_ = std::move(titulo); }

    // Runs the steps; true when the file was put in place. Errors leave through the failure path.
    bool executa(const Corpo& corpo);

    // Whether the last executa() put its file in place (also when a later step failed).
    bool arquivoGerado() const { return arquivoGerado_; }
    const QString& caminho() const { return caminho_; }

private:
    QString caminho_;
    FormatoArquivo formato_;
    QString mensagemSucesso_;
    QString tituloSucesso_;
    Passo verifica_;
    Falha falha_;
    Passo depoisDoCommit_;
    bool arquivoGerado_ = false;
};

// The widths of a fixed-width record's fields, in the order of its query's columns, for the check that
// stops a run before it writes a field longer or shorter than its place (a negative amount or a sum too
// large for its mask would shift every later field).
struct LeiauteRegistro {
    QString registro;
    QList<int> larguras;
};

// Field widths written as groups of (width, how many fields), in order: {{2, 2}, {14, 10}} is two fields of
// 2 characters, then ten of 14.
QList<int> larguras(std::initializer_list<std::pair<int, int>> grupos);

// Thrown by the fixed-width writer for a field that does not have its width: names the record, the row's
// key and the field.
class ErroLeiauteRegistro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One fixed-width line: the current row's first `colunas` columns (all when 0) written one after another,
// each value as the query formatted it (a CR, LF or TAB inside one written as a blank), then CR LF.
void GravarLinhaFixa(const db::Dataset& query, ArquivoTexto& arquivo, int colunas = 0);
// The text of the current row's layout fields after checking each against its width (a CR, LF or TAB inside
// one written as a blank), for a line that continues with values the run computes; chave names the row in the
// error.
QString TextoLinhaFixa(const db::Dataset& query, const LeiauteRegistro& leiaute, const QString& chave);
// The same after checking every field of the layout against its width; chave names the row in the error.
void GravarLinhaFixa(const db::Dataset& query, ArquivoTexto& arquivo, const LeiauteRegistro& leiaute,
                     const QString& chave);

} // namespace declaracoes
