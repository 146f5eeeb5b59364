/*
 * Turns UTF-16 text into single-byte text and writes it to a temporary file that replaces the
 * target only at the end. write() and writeLine() encode through encodeText() and hand the bytes
 * to writeBytes(), the one place that writes to m_file; characters without a byte of their own go
 * through appendUnmappable(). The order of calls is construct, write, then commit(); after
 * commit() or abandon() the file is closed and a further write throws. A failed file operation
 * goes through fail(), which drops the temporary file before it throws.
 */
#include "routines/ArquivoTexto.h"

#include <QDir>

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t highBytes[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of a code point, or 0 when the code page has none (U+0000 is written as it is by the caller).
char byteOf(char32_t cp, CodigoPagina pagina) {
    // ASCII and U+00A0 to U+00FF have the same value in both code pages: "ç" (U+00E7) is byte
    // 0xE7.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return char(cp);
    if (cp > 0xFFFF || pagina == CodigoPagina::Iso88591)
        return 0;
    // The position in the table gives the byte: "Š" (U+0160) is at index 10, hence 0x8A.
    for (int i = 0; i < 32; ++i)
        if (highBytes[i] != 0 && highBytes[i] == cp)
            return char(0x80 + i);
    return 0;
}

// All or nothing: the parts gather in fitted and reach out only when every part that is not an
// accent has a byte, so no character is written in half. A character made of accents alone leaves
// fitted empty and becomes "?".
void appendUnmappable(QByteArray& out, char32_t cp, CodigoPagina pagina) {
    const QString decomposed = QString::fromUcs4(&cp, 1).normalized(QString::NormalizationForm_KD);
    QByteArray fitted;
    bool fits = !decomposed.isEmpty();
    for (const char32_t part : decomposed.toUcs4()) {
        if (QChar::category(part) == QChar::Mark_NonSpacing)
            continue;
        const char b = byteOf(part, pagina);
        if (b == 0 || (part >= 0x80 && part <= 0x9F)) {
            fits = false;
            break;
        }
        fitted.append(b);
    }
    out.append(fits && !fitted.isEmpty() ? fitted : QByteArray("?"));
}

QByteArray encodeText(QStringView text, CodigoPagina pagina) {
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        char32_t cp = u;
        // A surrogate pair is one character: the extra ++i skips its second half, so an emoji
        // gives one "?" and not two. A half without its partner gives one "?" as well.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            cp = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(u)) {
            out.append('?');
            continue;
        }
        if (cp >= 0x80 && cp <= 0x9F) {
            out.append('?');
            continue;
        }
        if (const char b = byteOf(cp, pagina))
            out.append(b);
        else
            appendUnmappable(out, cp, pagina);
    }
    return out;
}

} // namespace

QByteArray toWindows1252(QStringView text) {
    return encodeText(text, CodigoPagina::Windows1252);
}

QByteArray toIso88591(QStringView text) {
    return encodeText(text, CodigoPagina::Iso88591);
}

ArquivoTexto::ArquivoTexto(const QString& path, CodigoPagina codigoPagina)
    : m_path(path), m_substituto(path), m_codigoPagina(codigoPagina) {
    if (!m_substituto.ok())
        fail(QStringLiteral("criar"), m_substituto.errorString());
    // The temporary name comes from m_substituto, which is why ok() is checked before the file is
    // named and opened.
    m_file.setFileName(m_substituto.temporario());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("criar"), m_file.errorString());
}

ArquivoTexto::~ArquivoTexto() {
    if (!m_committed && m_file.isOpen())
        abandon();
}

QByteArray ArquivoTexto::encode(QStringView text) const {
    return encodeText(text, m_codigoPagina);
}

void ArquivoTexto::write(QStringView text) {
    if (!text.isEmpty())
        writeBytes(encode(text));
}

void ArquivoTexto::writeLine(QStringView text) {
    QByteArray bytes = encode(text);
    // The line end is owed, not written: lines "A" and "B" reach the file as "A", then CR LF and
    // "B" together, and the CR LF owed after "B" is never written.
    if (m_fimPendenteAdiado) {
        writeBytes(bytes);
        m_fimPendente = true;
        return;
    }
    bytes.append("\r\n", 2);
    writeBytes(bytes);
}

void ArquivoTexto::writeBytes(QByteArray bytes) {
    if (!m_file.isOpen())
        throw ErroEntradaSaida(QStringLiteral("Arquivo \"%1\" não está aberto para gravação.")
                                   .arg(QDir::toNativeSeparators(m_path)));
    if (m_fimPendente) {
        bytes.prepend("\r\n", 2);
        m_fimPendente = false;
    }
    // A short write counts as a failure. QFile buffers, so a full disk may show up only at the
    // flush in commit().
    if (m_file.write(bytes) != bytes.size())
        fail(QStringLiteral("gravar"), m_file.errorString());
}

void ArquivoTexto::commit() {
    if (m_committed)
        return;
    if (!m_file.isOpen())
        throw ErroEntradaSaida(QStringLiteral("Arquivo \"%1\" não está aberto para gravação.")
                                   .arg(QDir::toNativeSeparators(m_path)));
    // Flush and close come before the replacement, so the target never receives a file whose last
    // bytes are still in the buffer.
    if (!m_file.flush())
        fail(QStringLiteral("gravar"), m_file.errorString());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(QStringLiteral("gravar"), m_file.errorString());
    if (!m_substituto.commit())
        fail(QStringLiteral("gravar"), m_substituto.errorString());
    m_committed = true;
}

void ArquivoTexto::abandon() {
    if (m_committed)
        return;
    m_file.close();
    m_substituto.abandon();
}

void ArquivoTexto::fail(const QString& what, const QString& reason) {
    abandon();
    throw ErroEntradaSaida(QStringLiteral("Não foi possível %1 o arquivo \"%2\": %3")
                               .arg(what, QDir::toNativeSeparators(m_path), reason));
}
