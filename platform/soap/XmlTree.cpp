#include "platform/soap/XmlTree.h"

#include <QXmlStreamReader>

#include <stdexcept>

namespace soap {

const QString* XmlNode::attribute(const QString& ns, const QString& attrName) const {
    for (const Attribute& a : attributes)
        if (a.nsUri == ns && a.name == attrName)
            return &a.value;
    return nullptr;
}

std::optional<std::pair<QString, QString>> XmlNode::qnameAttribute(const QString& ns,
                                                                   const QString& attrName) const {
    const QString* value = attribute(ns, attrName);
    if (!value)
        return std::nullopt;
    const QString v = value->trimmed();
    const qsizetype colon = v.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : v.left(colon);
    const auto it = prefixes.find(prefix);
    if (it == prefixes.end())
        return std::nullopt;
    return std::make_pair(*it, v.mid(colon + 1));
}

const XmlNode* XmlNode::child(const QString& ns, const QString& childName) const {
    for (const auto& c : children)
        if (c->nsUri == ns && c->name == childName)
            return c.get();
    return nullptr;
}

std::unique_ptr<XmlNode> parseXml(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode*> stack;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto node = std::make_unique<XmlNode>();
            node->nsUri = reader.namespaceUri().toString();
            node->name = reader.name().toString();
            node->prefix = reader.prefix().toString();
            if (!stack.empty())
                node->prefixes = stack.back()->prefixes;
            node->prefixes.insert(QStringLiteral("xml"),
                                  QStringLiteral("http://www.w3.org/XML/1998/namespace"));
            for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations())
                node->prefixes.insert(d.prefix().toString(), d.namespaceUri().toString());
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->attributes.push_back({a.namespaceUri().toString(), a.name().toString(),
                                            a.value().toString(), a.prefix().toString()});
            XmlNode* raw = node.get();
            if (stack.empty())
                root = std::move(node);
            else
                stack.back()->children.push_back(std::move(node));
            stack.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            break;
        case QXmlStreamReader::DTD:
            // SOAP messages carry no document type declaration; refusing one also keeps entity tricks out.
            throw std::runtime_error("mensagem com declaração DOCTYPE");
        case QXmlStreamReader::Characters:
            if (!stack.empty())
                stack.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw std::runtime_error(QStringLiteral("XML inválido na linha %1, coluna %2: %3")
                                     .arg(reader.lineNumber())
                                     .arg(reader.columnNumber())
                                     .arg(reader.errorString())
                                     .toStdString());
    if (!root)
        throw std::runtime_error("documento XML vazio");
    return root;
}

} // namespace soap
