#pragma once

#include "routines/ArquivoTexto.h"
#include "routines/GeradorArquivo.h"

#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

// A stand-in generator for the file buttons' tests: it records every run's parameters and does what the test
// asks: write its file through ArquivoTexto (put in place, or failing half-way and leaving none), write
// nothing (the user closed the screen), or raise the error of a run started at once.
class GeradorTeste : public geracao::GeradorArquivo {
public:
    enum class Comportamento { Gera, FechaSemGerar, Falha, LancaErro };

    Comportamento comportamento = Comportamento::Gera;
    QString conteudo = QStringLiteral("|0000|teste|");
    // The account the screen hands back (Null: none chosen).
    QVariant contaEscolhida;
    std::vector<geracao::ParametrosGeracao> chamadas;

    geracao::ResultadoGeracao gera(const geracao::ParametrosGeracao& p) override {
        chamadas.push_back(p);
        geracao::ResultadoGeracao r;
        r.contaContabil = contaEscolhida;
        switch (comportamento) {
        case Comportamento::Gera: {
            ArquivoTexto arquivo(p.caminhoArquivo.trimmed());
            arquivo.writeLine(conteudo);
            arquivo.commit();
            r.arquivoGerado = true;
            break;
        }
        case Comportamento::Falha: {
            // Half the file written, then the run stops: the temporary file goes, nothing is put in place.
            ArquivoTexto arquivo(p.caminhoArquivo.trimmed());
            arquivo.writeLine(conteudo);
            break;
        }
        case Comportamento::FechaSemGerar:
            break;
        case Comportamento::LancaErro:
            throw std::runtime_error("Erro na geração do arquivo!!!");
        }
        return r;
    }
};

// Registers a generator for the life of a test and puts back whatever was registered under its key.
class GeradorRegistrado {
public:
    GeradorRegistrado(geracao::TipoArquivo tipo, const QString& codigo) : tipo_(tipo), codigo_(codigo) {
        auto novo = std::make_unique<GeradorTeste>();
        gerador_ = novo.get();
        anterior_ = geracao::registroGeradores().registra(tipo, codigo, std::move(novo));
    }
    ~GeradorRegistrado() { geracao::registroGeradores().registra(tipo_, codigo_, std::move(anterior_)); }
    GeradorRegistrado(const GeradorRegistrado&) = delete;
    GeradorRegistrado& operator=(const GeradorRegistrado&) = delete;

    GeradorTeste* operator->() const { return gerador_; }
    GeradorTeste& operator*() const { return *gerador_; }

private:
    geracao::TipoArquivo tipo_;
    QString codigo_;
    GeradorTeste* gerador_;
    std::unique_ptr<geracao::GeradorArquivo> anterior_;
};
