#pragma once

#include "routines/ArquivoTexto.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Structural check of a produced declaration file, fed by each declaration's tests with its layout table:
// per record type the line width (fixed-width files) or the number of "|" fields, and the count and total
// rules of the layout. It checks every line's width or field count, the code page (no byte the code page
// leaves undefined, no control character inside a line) and the line ends (CR LF after every line; the last
// one too unless the layout leaves it out), and names the faulty line by number, type and text.
class VerificadorArquivo {
public:
    enum class Forma { LarguraFixa, Separador };
    static constexpr int VariavelLargura = -1;

    // The file's lines, decoded, with their types, for the count and total rules.
    struct Linhas {
        QStringList texto;
        QStringList tipo;
        int conta(const QString& tipoRegistro) const { return int(tipo.count(tipoRegistro)); }
    };
    // A rule returns its failures (empty: satisfied).
    using Regra = std::function<QStringList(const Linhas& linhas)>;

    // Fixed-width files: the record type is the first tamanhoTipo characters of a line. "|" files: the
    // first field (the text before the second "|" of a line that starts with one, else before the first).
    VerificadorArquivo(Forma forma, CodigoPagina codigoPagina, bool fimNaUltimaLinha = true, int tamanhoTipo = 2);

    // A record type and its width (fixed; VariavelLargura for a record of variable width) or field count
    // ("|" files).
    VerificadorArquivo& registro(const QString& tipo, int larguraOuCampos);
    // Types made of more than the first characters (Sintegra "88" + subtype): the function gives the type.
    VerificadorArquivo& tipoPor(std::function<QString(const QString& linha)> tipo);
    VerificadorArquivo& regra(const QString& nome, Regra regra);

    // The failures of the file's bytes, each naming its line; empty when the file is sound.
    QStringList verifica(const QByteArray& conteudo) const;
    QStringList verificaArquivo(const QString& caminho) const;

private:
    QString tipoDe(const QString& linha) const;
    static QString decodifica(const QByteArray& linha);

    Forma forma_;
    CodigoPagina codigoPagina_;
    bool fimNaUltimaLinha_;
    int tamanhoTipo_;
    std::function<QString(const QString&)> tipo_;
    QHash<QString, int> medidas_;
    QList<QPair<QString, Regra>> regras_;
};
