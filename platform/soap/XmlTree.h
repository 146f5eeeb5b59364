#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace soap {

// A parsed XML element with what the SOAP readers need: resolved names, attributes, the in-scope prefixes (to
// resolve QName values such as xsi:type) and its text. Built with QXmlStreamReader; answers are small, and
// href/id references may point forward, so they are read whole before they are decoded.
struct XmlNode {
    struct Attribute {
        QString nsUri;
        QString name;
        QString value;
        QString prefix;
    };
    QString nsUri;
    QString name;
    QString prefix; // as written, for elements kept as raw XML
    std::vector<Attribute> attributes;
    QHash<QString, QString> prefixes; // in scope: prefix -> namespace ("" is the default namespace)
    QString text;                     // the element's own character data
    std::vector<std::unique_ptr<XmlNode>> children;

    const QString* attribute(const QString& nsUri, const QString& name) const;
    // A QName-valued attribute resolved to (namespace, local name); nothing when absent or unresolvable.
    std::optional<std::pair<QString, QString>> qnameAttribute(const QString& nsUri,
                                                              const QString& name) const;
    const XmlNode* child(const QString& nsUri, const QString& name) const;
};

// Throws std::runtime_error with the reader's message when the text is not well-formed XML.
std::unique_ptr<XmlNode> parseXml(const QByteArray& xml);

} // namespace soap
