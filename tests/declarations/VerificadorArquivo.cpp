/*
 * Checks a file's bytes against a table of record types and collects every failure found as a
 * message, without stopping at the first. The builder methods fill the table and the rules, and
 * must run before the check, because a type missing from the table is itself a failure. verifica
 * then splits the bytes into lines, checks the last line end, and goes through each line's bytes,
 * type and size. The rules come last, since they work on all the lines together.
 */
#include "tests/declarations/VerificadorArquivo.h"

#include <QFile>

namespace {

// Bytes Windows-1252 leaves undefined.
bool indefinidoWindows1252(unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

} // namespace

VerificadorArquivo::VerificadorArquivo(Forma forma, CodigoPagina codigoPagina, bool fimNaUltimaLinha,
                                       int tamanhoTipo)
    : forma_(forma), codigoPagina_(codigoPagina), fimNaUltimaLinha_(fimNaUltimaLinha), tamanhoTipo_(tamanhoTipo) {}

// Registering a type again replaces its earlier size.
VerificadorArquivo& VerificadorArquivo::registro(const QString& tipo, int larguraOuCampos) {
    medidas_.insert(tipo, larguraOuCampos);
    return *this;
}

VerificadorArquivo& VerificadorArquivo::tipoPor(std::function<QString(const QString&)> tipo) {
    tipo_ = std::move(tipo);
    return *this;
}

VerificadorArquivo& VerificadorArquivo::regra(const QString& nome, Regra regra) {
    regras_.append({nome, std::move(regra)});
    return *this;
}

// A function set by tipoPor wins over both forms. Otherwise "|C100|x|" splits into "", "C100", "x"
// and "", so the type is the second piece, while "C100|x" gives the first. value() returns an
// empty string where there is no such piece.
QString VerificadorArquivo::tipoDe(const QString& linha) const {
    if (tipo_)
        return tipo_(linha);
    if (forma_ == Forma::LarguraFixa)
        return linha.left(tamanhoTipo_);
    const QStringList campos = linha.split(u'|');
    return linha.startsWith(u'|') ? campos.value(1) : campos.value(0);
}

QString VerificadorArquivo::decodifica(const QByteArray& linha) {
    // Both code pages take one byte per character, so a width in characters is one in bytes. The text
    // serves the types and the rules, which compare ASCII codes and digits; the signs Windows-1252 keeps at
    // 0x80 to 0x9F read as their Latin-1 control characters here.
    return QString::fromLatin1(linha);
}

QStringList VerificadorArquivo::verifica(const QByteArray& conteudo) const {
    QStringList falhas;
    Linhas linhas;
    if (conteudo.isEmpty())
        return {QStringLiteral("arquivo vazio")};

    // Split at CR LF; what follows the last CR LF is a last line without a line end.
    QList<QByteArray> brutas;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fim = conteudo.indexOf("\r\n", inicio);
        if (fim < 0) {
            // "A", CR LF, "B" gives two lines, and so does the same text with a final CR LF:
            // nothing follows it, so no empty line is added. A lone CR or LF does not split; it
            // stays in its line and is reported as a control character.
            if (inicio < conteudo.size())
                brutas.append(conteudo.mid(inicio));
            break;
        }
        brutas.append(conteudo.mid(inicio, fim - inicio));
        inicio = fim + 2;
    }
    const bool terminaComFim = conteudo.endsWith("\r\n");
    if (fimNaUltimaLinha_ && !terminaComFim)
        falhas << QStringLiteral("linha %1: a última linha não termina com CR LF").arg(brutas.size());
    if (!fimNaUltimaLinha_ && terminaComFim)
        falhas << QStringLiteral("linha %1: a última linha termina com CR LF, o leiaute não o pede").arg(brutas.size());

    for (int i = 0; i < brutas.size(); ++i) {
        const QByteArray& bruta = brutas[i];
        const QString texto = decodifica(bruta);
        const QString tipo = tipoDe(texto);
        // Text and type are stored before any check can skip the rest, so both lists keep the same
        // indexes and the rules also see lines of unknown type.
        linhas.texto << texto;
        linhas.tipo << tipo;
        const QString onde = QStringLiteral("linha %1 (registro %2): \"%3\"").arg(i + 1).arg(tipo, texto);
        for (qsizetype p = 0; p < bruta.size(); ++p) {
            // char may be signed; without the cast a byte such as 0xE7 would be negative and pass
            // for a control character.
            const auto b = static_cast<unsigned char>(bruta[p]);
            if (b < 0x20 || b == 0x7F) {
                falhas << QStringLiteral("%1: caractere de controle 0x%2 na coluna %3")
                              .arg(onde)
                              .arg(b, 2, 16, QLatin1Char('0'))
                              .arg(p + 1);
            } else if (codigoPagina_ == CodigoPagina::Iso88591 ? (b >= 0x80 && b <= 0x9F)
                                                                : indefinidoWindows1252(b)) {
                falhas << QStringLiteral("%1: byte 0x%2 na coluna %3 fora da página de código")
                              .arg(onde)
                              .arg(b, 2, 16, QLatin1Char('0'))
                              .arg(p + 1);
            }
        }
        const auto medida = medidas_.constFind(tipo);
        if (medida == medidas_.constEnd()) {
            falhas << QStringLiteral("%1: tipo de registro fora do leiaute").arg(onde);
            // Without a registered type there is no size to compare with.
            continue;
        }
        if (forma_ == Forma::LarguraFixa) {
            // A negative width, VariavelLargura, accepts a line of any length.
            if (*medida >= 0 && bruta.size() != *medida)
                falhas << QStringLiteral("%1: %2 caracteres, o leiaute pede %3").arg(onde).arg(bruta.size()).arg(*medida);
        } else {
            // "|A|B|" splits into four pieces, the first and last empty, hence the two taken off
            // below. A line that is only "|" counts as zero fields.
            const QStringList campos = texto.split(u'|');
            // "|A|B|" holds two fields between its separators; "A|B" two as well.
            const int n = texto.startsWith(u'|') && texto.endsWith(u'|') ? int(campos.size()) - 2 : int(campos.size());
            if (n != *medida)
                falhas << QStringLiteral("%1: %2 campos, o leiaute pede %3").arg(onde).arg(n).arg(*medida);
        }
    }
    // The rules run even when lines have failed, and each message starts with the rule's name.
    for (const auto& [nome, regra] : regras_)
        for (const QString& f : regra(linhas))
            falhas << QStringLiteral("%1: %2").arg(nome, f);
    return falhas;
}

QStringList VerificadorArquivo::verificaArquivo(const QString& caminho) const {
    QFile f(caminho);
    // A file that cannot be opened gives a failure in the same list, so a caller that expects an
    // empty list notices. It is opened without text mode, which could alter the CR LF being
    // checked.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("arquivo %1 não pode ser lido: %2").arg(caminho, f.errorString())};
    return verifica(f.readAll());
}
