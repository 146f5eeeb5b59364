/*
 * Turns parsed SOAP XML into text that can be compared as strings. canonicalXml parses the bytes
 * and outline walks the tree depth first, one line per element, two spaces deeper per level.
 * Attributes are sorted, but child elements keep their document order, so swapped siblings make
 * two texts differ.
 */
#include "tests/soap/XmlCompare.h"

#include "platform/soap/Envelope.h"
#include "platform/soap/XmlTree.h"

#include <QStringList>

#include <algorithm>

namespace {

// A value without a colon is looked up under the empty prefix, the default namespace. With xsd
// bound to urn:x, "xsd:int" becomes {urn:x}int; an unbound prefix gives {}int.
QString resolved(const soap::XmlNode& node, const QString& value) {
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : value.left(colon);
    return QLatin1Char('{') + node.namespaceOf(prefix).value_or(QString()) + QLatin1Char('}') +
           value.mid(colon + 1);
}

void outline(const soap::XmlNode& node, int depth, QString& out) {
    out +=
        QString(depth * 2, QLatin1Char(' ')) + QLatin1Char('{') + node.nsUri + QLatin1Char('}') + node.name;
    QStringList attributes;
    for (const auto& a : node.attributes) {
        QString value = a.value;
        if ((a.nsUri == QLatin1String(soap::XsiNs) && a.name == QLatin1String("type")) ||
            (a.nsUri == QLatin1String(soap::EncodingNs) && a.name == QLatin1String("arrayType")))
            value = resolved(node, value);
        attributes << QStringLiteral("{%1}%2=\"%3\"").arg(a.nsUri, a.name, value);
    }
    std::sort(attributes.begin(), attributes.end());
    if (!attributes.isEmpty())
        out += QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
    // Whitespace between elements trims to nothing, so pretty-printing does not change the
    // outline.
    const QString text = node.text.trimmed();
    if (!text.isEmpty())
        out += QStringLiteral(" = \"%1\"").arg(text);
    out += QLatin1Char('\n');
    for (const auto& c : node.children)
        outline(*c, depth + 1, out);
}

} // namespace

QString canonicalXml(const QByteArray& xml) {
    QString out;
    outline(*soap::parseXml(xml), 0, out);
    return out;
}
