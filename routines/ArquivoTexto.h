#pragma once

#include <QByteArray>
#include "platform/io/ArquivoSubstituto.h"

#include <QFile>
#include <QString>
#include <QStringView>
#include <stdexcept>

// Text as the module's files and the state-registration library take it: Windows-1252 (the ANSI code page
// the statutory files are read in), through a table of our own, so it does not depend on how Qt was built.
// A character outside Windows-1252 becomes its base letters when its compatibility decomposition, without
// accents, fits the code page ("Ő" -> "O", "ﬁ" -> "fi"); otherwise one "?" per character, as Windows'
// own conversion does with its default character. The C1 control characters U+0080 to U+009F are not in
// the code page either (its bytes 0x80 to 0x9F are letters and signs): they become "?".
QByteArray toWindows1252(QStringView text);
// The same in ISO-8859-1 (Latin-1): the code points U+00A0 to U+00FF are their own bytes; the 27 characters
// Windows-1252 has at 0x80 to 0x9F ("€", "‚", "Š", ...) are not in it and take the fallback above.
QByteArray toIso88591(QStringView text);

// The code page of an output file.
enum class CodigoPagina { Windows1252, Iso88591 };

// A file error: the file could not be created, written or put in place.
class ErroEntradaSaida : public std::runtime_error {
public:
    explicit ErroEntradaSaida(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// An output text file of a run: Windows-1252 (or ISO-8859-1), lines ending in CR LF (written by hand: Linux
// text mode would write LF alone). It is written through ArquivoSubstituto: a target that is a link or not a
// regular file is refused before anything is written, and the temporary file beside the target takes the
// target's place (replacing an older file) only on commit(); a run that fails, or an object destroyed without
// commit(), leaves no file where the result belongs and the older file untouched.
class ArquivoTexto {
public:
    // Checks the target and creates the temporary file; throws ErroEntradaSaida when it cannot.
    explicit ArquivoTexto(const QString& path, CodigoPagina codigoPagina = CodigoPagina::Windows1252);
    ~ArquivoTexto();
    ArquivoTexto(const ArquivoTexto&) = delete;
    ArquivoTexto& operator=(const ArquivoTexto&) = delete;

    const QString& path() const { return m_path; }
    bool isOpen() const { return m_file.isOpen(); }
    bool committed() const { return m_committed; }

    void write(QStringView text);
    // The text followed by CR LF.
    void writeLine(QStringView text = {});
    // From now on the CR LF of a line is written only when more text follows it: the file's last line has
    // none (a layout whose validators want it so).
    void semFimNaUltimaLinha() { m_fimPendenteAdiado = true; }
    // Puts the written file in place; throws ErroEntradaSaida when it cannot (the target is then unchanged).
    void commit();
    // Drops what was written at once (the destructor does the same).
    void abandon();

private:
    void writeBytes(QByteArray bytes);
    QByteArray encode(QStringView text) const;
    [[noreturn]] void fail(const QString& what, const QString& reason);

    QString m_path;
    ArquivoSubstituto m_substituto;
    QFile m_file;
    CodigoPagina m_codigoPagina;
    bool m_committed = false;
    bool m_fimPendenteAdiado = false;
    bool m_fimPendente = false;
};
