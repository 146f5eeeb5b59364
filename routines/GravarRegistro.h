#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class Dataset;
}
class ArquivoTexto;

// The record writer and the text helpers of the generators. No database access.

// Writes the current row of Query as one line of Arquivo (CR LF at the end):
// - the columns: with Quantidade > 0 the first Quantidade, else those before the first whose text is
//   exactly "#FIM#";
// - each value as the module's value-to-text gives it (Null as empty), trimmed of blanks and control
//   characters when Tipo is 1 or 9 and Separador is not blank;
// - Separador before the first value when Tipo is 1, and after every value but the last of the
//   Quantidade columns when Tipo is 0 and Quantidade > 0.
// A CR, LF or TAB left inside a value is written as a blank: a line break inside a field would break the
// file's line structure; so is a non-blank separator inside a value, which would shift every later field.
// A missing column throws std::out_of_range; the values before it are written as
// an unfinished line.
void GravarRegistro(const db::Dataset& Query, int Quantidade, const QString& Separador, ArquivoTexto& Arquivo,
                    int Tipo);

// One value of a line as GravarRegistro writes it, for the lines a generator builds itself: a non-blank
// Separador inside it becomes blanks, then, with Apara, leading and trailing blanks and control characters go
// (a value of blanks alone is written empty), and a CR, LF or TAB left inside becomes a blank.
QString CampoRegistro(const QString& Valor, const QString& Separador, bool Apara);

// Blanks below are the space character alone; tabs and other control characters stay.
// Texto without leading and trailing blanks, padded with blanks to Tamanho characters; never cut.
QString CompletaDireita(const QString& Texto, int Tamanho);
QString RemoveEspacos(const QString& Texto);
QString RemoveEspacosEsquerda(const QString& Texto);
QString RemoveEspacosDireita(const QString& Texto);
// Quantidade copies of Caractere; empty for 0 or less.
QString Replica(QChar Caractere, int Quantidade);
QString Espacos(int Quantidade);

// First and last day of the month of Data, without time.
QDate PrimeiroDiaMes(const QDate& Data);
QDate PrimeiroDiaMes(const QDateTime& Data);
QDate UltimoDiaMes(const QDate& Data);
QDate UltimoDiaMes(const QDateTime& Data);

// Substituto when Valor is Null (an empty text or a zero is not Null), else Valor.
QVariant SeNulo(const QVariant& Valor, const QVariant& Substituto);
