#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace soap {

// A parsed XML element with what the SOAP readers need: resolved names, attributes, its own namespace
// declarations (prefixes in scope are found through the parents, to resolve QName values such as xsi:type)
// and its text. Built with QXmlStreamReader; href/id references may point forward, so answers are read whole
// before they are decoded.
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
    QHash<QString, QString> declarations; // declared on this element: prefix -> namespace ("" is the default)
    QString text;                         // the element's own character data
    const XmlNode* parent = nullptr;
    std::vector<std::unique_ptr<XmlNode>> children;

    XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    // Frees the subtree without recursion, so that no nesting can exhaust the stack.
    ~XmlNode();

    const QString* attribute(const QString& nsUri, const QString& name) const;
    // The namespace a prefix stands for here ("" for the default namespace); nothing when undeclared.
    std::optional<QString> namespaceOf(const QString& prefix) const;
    // Every prefix in scope here with its namespace, the nearest declaration winning.
    QHash<QString, QString> prefixesInScope() const;
    // A QName-valued attribute resolved to (namespace, local name); nothing when absent or unresolvable.
    std::optional<std::pair<QString, QString>> qnameAttribute(const QString& nsUri,
                                                              const QString& name) const;
    const XmlNode* child(const QString& nsUri, const QString& name) const;
};

// What one document may hold: answers come from peers, and none may cost more than these. Qt's reader
// compares each attribute of an element with the ones before it and each prefixed name with the namespace
// declarations in scope, so those two are kept small enough for that to stay cheap.
struct XmlLimits {
    int maxDepth = 256;
    qsizetype maxNodes = 500000;          // elements, attributes and namespace declarations together
    qsizetype maxAttributes = 256;        // on one element
    qsizetype maxNamespacesInScope = 512; // declared on an element and its ancestors
};

// Throws std::runtime_error with the reader's message when the text is not well-formed XML, carries a
// document type declaration, or goes beyond the limits. The number of elements read goes to *elements.
std::unique_ptr<XmlNode> parseXml(const QByteArray& xml, qsizetype* elements = nullptr,
                                  const XmlLimits& limits = XmlLimits{});

} // namespace soap
