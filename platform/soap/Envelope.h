#pragma once

#include "platform/soap/XmlTree.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// What every SOAP 1.1 message shares, whatever its style: the namespaces, the envelope around the body, the
// encoding of the text on the wire and the Fault.
namespace soap {

inline constexpr char EnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char EncodingNs[] = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char XsiNs[] = "http://www.w3.org/2001/XMLSchema-instance";

// The registered encoding as sent in the XML declaration and the Content-Type charset: the registered text as
// given, or "utf-8" when none is registered.
QString wireEncodingName(const QString& registered);
// The XML declaration a message starts with, naming the registered encoding (wireEncodingName).
QString xmlDeclaration(const QString& registered);
// The message text in the registered encoding: "ISO-8859-1" in Latin-1 with characters beyond it as
// character references; "utf-8", "UTF-8" and empty as UTF-8.
QByteArray encodeMessage(const QString& xml, const QString& registered);

struct Fault {
    QString code;
    QString text;
};

// A parsed envelope: the document and its Body element.
struct ParsedEnvelope {
    std::unique_ptr<XmlNode> document;
    const XmlNode* body = nullptr;
    qsizetype elements = 0; // in the whole document
    // The first element of the body (the operation, its response or a Fault).
    const XmlNode* first() const {
        return body && !body->children.empty() ? body->children.front().get() : nullptr;
    }
    std::optional<Fault> fault() const;
};

// Throws std::runtime_error when the text is not XML or not a SOAP 1.1 envelope with a body.
ParsedEnvelope parseEnvelope(const QByteArray& xml);

} // namespace soap
