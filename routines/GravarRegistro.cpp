/*
 * Builds delimited text lines from dataset rows and holds the small text, date and Null helpers
 * that go with them. GravarRegistro() takes each column's text, passes it through CampoRegistro()
 * to keep separators and line breaks out of the field, joins the fields in memory and hands the
 * whole line to ArquivoTexto, which encodes it. The helpers keep no state and return new values.
 */
#include "routines/GravarRegistro.h"

#include "routines/ArquivoTexto.h"
#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"

#include <stdexcept>

namespace {

const QString fimDosCampos = QStringLiteral("#FIM#");

bool isBlankOrControl(QChar c) {
    return c.unicode() <= u' ';
}

// Without leading and trailing blanks and control characters.
QString trimControl(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlankOrControl(text[from]))
        ++from;
    while (to > from && isBlankOrControl(text[to - 1]))
        --to;
    return from == 0 && to == text.size() ? text : text.mid(from, to - from);
}

// One blank for each character, so the length stays: a CR LF inside a value becomes two blanks.
void replaceLineBreaks(QString& text) {
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
}

// The separator inside a value would shift every later field of the line: it becomes a blank too.
void replaceSeparator(QString& text, const QString& separator) {
    // As many blanks as the separator has characters, so the value keeps its length.
    if (!separator.isEmpty() && text.contains(separator))
        text.replace(separator, QString(separator.size(), u' '));
}

} // namespace

QString CampoRegistro(const QString& Valor, const QString& Separador, bool Apara) {
    QString text = Valor;
    // The separator goes before the trimming so that the blanks it leaves at the ends are trimmed
    // too: with ";", the value ";A;" becomes " A " and then "A". A blank or control separator is
    // not looked for, as that would treat ordinary spaces as separators.
    if (!trimControl(Separador).isEmpty())
        replaceSeparator(text, Separador);
    if (Apara)
        text = trimControl(text);
    replaceLineBreaks(text);
    return text;
}

// For the values A, Null and B with "|" and Quantidade 3, Tipo 0 gives "A||B", Tipo 1 gives
// "|A||B|" and any other Tipo gives "A||B|".
void GravarRegistro(const db::Dataset& Query, int Quantidade, const QString& Separador, ArquivoTexto& Arquivo,
                    int Tipo) {
    const bool trim = (Tipo == 1 || Tipo == 9) && !trimControl(Separador).isEmpty();
    // Without a fixed count the last column is not known in advance, so the line then ends with a
    // separator even for Tipo 0.
    const bool lastWithoutSeparator = Tipo == 0 && Quantidade > 0;
    QString line;
    if (Tipo == 1)
        line += Separador;
    // With Quantidade 0 or less the loop has no bound of its own: it ends at the marker column, or
    // throws when the columns run out first.
    for (int i = 0; Quantidade <= 0 || i < Quantidade; ++i) {
        if (i >= Query.fieldCount()) {
            Arquivo.write(line);
            throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(i).toStdString());
        }
        // asString is the value-to-text of value(), read straight from the server's text where it can.
        const QString text = Query.field(i).asString();
        // The marker is compared before any trimming and is not written. With a fixed count the
        // same text is an ordinary value.
        if (Quantidade <= 0 && text == fimDosCampos)
            break;
        line += CampoRegistro(text, Separador, trim);
        if (!(lastWithoutSeparator && i == Quantidade - 1))
            line += Separador;
    }
    Arquivo.writeLine(line);
}

QString RemoveEspacosEsquerda(const QString& Texto) {
    qsizetype from = 0;
    while (from < Texto.size() && Texto[from] == u' ')
        ++from;
    return Texto.mid(from);
}

QString RemoveEspacosDireita(const QString& Texto) {
    qsizetype to = Texto.size();
    while (to > 0 && Texto[to - 1] == u' ')
        --to;
    return Texto.left(to);
}

QString RemoveEspacos(const QString& Texto) {
    return RemoveEspacosEsquerda(RemoveEspacosDireita(Texto));
}

QString Replica(QChar Caractere, int Quantidade) {
    return Quantidade > 0 ? QString(Quantidade, Caractere) : QString();
}

QString Espacos(int Quantidade) {
    return Replica(u' ', Quantidade);
}

// "  AB " to 5 gives "AB" and three blanks; "ABCDEF" to 4 asks for -2 blanks, which Replica()
// turns into none, so the text stays whole.
QString CompletaDireita(const QString& Texto, int Tamanho) {
    const QString trimmed = RemoveEspacos(Texto);
    return trimmed + Espacos(Tamanho - int(trimmed.size()));
}

QDate PrimeiroDiaMes(const QDate& Data) {
    return Data.isValid() ? QDate(Data.year(), Data.month(), 1) : QDate();
}

QDate PrimeiroDiaMes(const QDateTime& Data) {
    return PrimeiroDiaMes(Data.date());
}

// An invalid date gives an invalid date. daysInMonth() knows leap years: 10/02/2024 gives
// 29/02/2024.
QDate UltimoDiaMes(const QDate& Data) {
    return Data.isValid() ? QDate(Data.year(), Data.month(), Data.daysInMonth()) : QDate();
}

QDate UltimoDiaMes(const QDateTime& Data) {
    return UltimoDiaMes(Data.date());
}

QVariant SeNulo(const QVariant& Valor, const QVariant& Substituto) {
    return Valor.isNull() || !Valor.isValid() ? Substituto : Valor;
}
