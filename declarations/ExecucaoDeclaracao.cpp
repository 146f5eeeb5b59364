/*
 * Carries one declaration from its checks to the success message, and builds the fixed-width lines
 * that declarations write. executa() calls the steps set beforehand in order, and arquivoGerado_
 * records how far the run got. The line writers check each field's width before a line reaches the
 * file, so a misfit raised inside corpo abandons the whole file.
 */
#include "declarations/ExecucaoDeclaracao.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "routines/GravarRegistro.h"

#include <memory>
#include <optional>

namespace declaracoes {

const QString ExecucaoDeclaracao::ProcessamentoConcluido = QStringLiteral("Processamento Concluído!");

ExecucaoDeclaracao::ExecucaoDeclaracao(QString caminho, FormatoArquivo formato, QString mensagemSucesso)
    : caminho_(caminho.trimmed()), formato_(formato), mensagemSucesso_(std::move(mensagemSucesso)) {}

bool ExecucaoDeclaracao::executa(const Corpo& corpo) {
    // The object can run again, so the flag of an earlier run is cleared before anything can fail.
    arquivoGerado_ = false;
    // Outside the try: a refusal here goes straight to the caller and does not reach falha_.
    if (verifica_)
        verifica_();
    try {
        // Held in an optional so that the busy cursor can be released before the success box
        // opens; on an error, unwinding releases it before falha_ runs.
        std::optional<ui::BusyCursor> ampulheta(std::in_place);
        {
            ArquivoTexto arquivo(caminho_, formato_.codigoPagina);
            if (!formato_.fimNaUltimaLinha)
                arquivo.semFimNaUltimaLinha();
            corpo(arquivo);
            arquivo.commit();
            // Set after commit() returns, so a failed commit still counts as no file.
            arquivoGerado_ = true;
        }
        if (depoisDoCommit_)
            depoisDoCommit_();
        ampulheta.reset();
        ui::messageBox(ui::MessageKind::Information, mensagemSucesso_, ui::Button::Ok, tituloSucesso_);
    } catch (const ui::Abort&) {
        throw;
    } catch (...) {
        if (!falha_)
            throw;
        falha_(std::current_exception());
    }
    // Reached after an error too when falha_ returns normally; true then means a step after the
    // commit failed.
    return arquivoGerado_;
}

QList<int> larguras(std::initializer_list<std::pair<int, int>> grupos) {
    QList<int> l;
    for (const auto& [largura, vezes] : grupos)
        for (int i = 0; i < vezes; ++i)
            l << largura;
    return l;
}

void GravarLinhaFixa(const db::Dataset& query, ArquivoTexto& arquivo, int colunas) {
    GravarRegistro(query, colunas > 0 ? colunas : query.fieldCount(), QString(), arquivo, 0);
}

QString TextoLinhaFixa(const db::Dataset& query, const LeiauteRegistro& leiaute, const QString& chave) {
    const int n = int(leiaute.larguras.size());
    // Extra columns are allowed and ignored; only missing ones are refused.
    if (query.fieldCount() < n)
        throw ErroLeiauteRegistro(QStringLiteral("Registro %1 (%2): a consulta tem %3 campos, o leiaute pede %4.")
                                      .arg(leiaute.registro, chave)
                                      .arg(query.fieldCount())
                                      .arg(n)
                                      .toStdString());
    QString linha;
    for (int i = 0; i < n; ++i) {
        QString texto = db::valueToText(query.field(i).value());
        // Checked before the blanks go in, which swap one character for one and keep the length.
        if (texto.size() != leiaute.larguras[i])
            throw ErroLeiauteRegistro(
                QStringLiteral("Registro %1 (%2), campo %3: \"%4\" tem %5 caracteres, o leiaute pede %6.")
                    .arg(leiaute.registro, chave, query.field(i).fieldName(), texto)
                    .arg(texto.size())
                    .arg(leiaute.larguras[i])
                    .toStdString());
        for (QChar& c : texto)
            if (c == u'\r' || c == u'\n' || c == u'\t')
                c = u' ';
        linha += texto;
    }
    return linha;
}

void GravarLinhaFixa(const db::Dataset& query, ArquivoTexto& arquivo, const LeiauteRegistro& leiaute,
                     const QString& chave) {
    arquivo.writeLine(TextoLinhaFixa(query, leiaute, chave));
}

} // namespace declaracoes
