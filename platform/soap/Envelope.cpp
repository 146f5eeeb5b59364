/*
 * Turns message text into wire bytes, and wire bytes back into a checked envelope. Going out,
 * xmlDeclaration and encodeMessage need the same registered encoding name, or the declaration
 * would not match the bytes. Coming in, parseEnvelope builds the tree and finds Body, and fault()
 * then looks at the body's first element.
 */
#include "platform/soap/Envelope.h"

#include <stdexcept>

namespace soap {

QString wireEncodingName(const QString& registered) {
    return registered.isEmpty() ? QStringLiteral("utf-8") : registered;
}

QString xmlDeclaration(const QString& registered) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(wireEncodingName(registered));
}

QByteArray encodeMessage(const QString& xml, const QString& registered) {
    if (registered.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) != 0)
        return xml.toUtf8();
    QByteArray out;
    out.reserve(xml.size());
    for (qsizetype i = 0; i < xml.size(); ++i) {
        char32_t c = xml.at(i).unicode();
        // A surrogate pair is joined first, so U+1F600 becomes the single reference "&#128512;";
        // XML does not allow references to the two halves.
        if (QChar::isHighSurrogate(c) && i + 1 < xml.size() && xml.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(xml.at(i).unicode(), xml.at(i + 1).unicode());
            ++i;
        }
        if (c <= 0xFF)
            out.append(static_cast<char>(c));
        else
            out.append("&#" + QByteArray::number(static_cast<uint>(c)) + ';');
    }
    return out;
}

std::optional<Fault> ParsedEnvelope::fault() const {
    const XmlNode* f = first();
    if (!f || f->nsUri != QLatin1String(EnvelopeNs) || f->name != QLatin1String("Fault"))
        return std::nullopt;
    // A missing child leaves its field empty, and a repeated one overwrites the earlier text.
    Fault fault;
    // faultcode and faultstring are unqualified children of the Fault.
    for (const auto& c : f->children) {
        if (c->name == QLatin1String("faultcode"))
            fault.code = c->text.trimmed();
        else if (c->name == QLatin1String("faultstring"))
            fault.text = c->text.trimmed();
    }
    return fault;
}

ParsedEnvelope parseEnvelope(const QByteArray& xml) {
    ParsedEnvelope e;
    e.document = parseXml(xml, &e.elements);
    if (e.document->nsUri != QLatin1String(EnvelopeNs) || e.document->name != QLatin1String("Envelope"))
        throw std::runtime_error("a resposta não é um envelope SOAP 1.1");
    // body points into the tree that document owns, so it must not outlive the envelope.
    e.body = e.document->child(QLatin1String(EnvelopeNs), QStringLiteral("Body"));
    if (!e.body)
        throw std::runtime_error("envelope SOAP sem Body");
    return e;
}

} // namespace soap
