#include "platform/soap/XmlTree.h"

#include <QSet>
#include <QXmlStreamReader>

#include <stdexcept>

namespace soap {

namespace {
const QString xmlPrefix = QStringLiteral("xml");
const QString xmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// Names and namespaces repeat over thousands of elements: one shared copy of each.
class Names {
public:
    QString operator()(QStringView view) {
        QString text = view.toString();
        const auto it = seen_.constFind(text);
        if (it != seen_.constEnd())
            return *it;
        seen_.insert(text);
        return text;
    }

private:
    QSet<QString> seen_;
};
} // namespace

XmlNode::~XmlNode() {
    std::vector<std::unique_ptr<XmlNode>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<XmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& c : node->children)
            pending.push_back(std::move(c));
        node->children.clear();
    }
}

const QString* XmlNode::attribute(const QString& ns, const QString& attrName) const {
    for (const Attribute& a : attributes)
        if (a.nsUri == ns && a.name == attrName)
            return &a.value;
    return nullptr;
}

std::optional<QString> XmlNode::namespaceOf(const QString& p) const {
    for (const XmlNode* n = this; n; n = n->parent) {
        const auto it = n->declarations.constFind(p);
        if (it != n->declarations.constEnd())
            return *it;
    }
    if (p == xmlPrefix)
        return xmlNamespace;
    return std::nullopt;
}

QHash<QString, QString> XmlNode::prefixesInScope() const {
    QHash<QString, QString> scope;
    for (const XmlNode* n = this; n; n = n->parent)
        for (auto it = n->declarations.constBegin(); it != n->declarations.constEnd(); ++it)
            if (!scope.contains(it.key()))
                scope.insert(it.key(), it.value());
    return scope;
}

std::optional<std::pair<QString, QString>> XmlNode::qnameAttribute(const QString& ns,
                                                                   const QString& attrName) const {
    const QString* value = attribute(ns, attrName);
    if (!value)
        return std::nullopt;
    const QString v = value->trimmed();
    const qsizetype colon = v.indexOf(QLatin1Char(':'));
    const auto uri = namespaceOf(colon < 0 ? QString() : v.left(colon));
    if (!uri)
        return std::nullopt;
    return std::make_pair(*uri, v.mid(colon + 1));
}

const XmlNode* XmlNode::child(const QString& ns, const QString& childName) const {
    for (const auto& c : children)
        if (c->nsUri == ns && c->name == childName)
            return c.get();
    return nullptr;
}

std::unique_ptr<XmlNode> parseXml(const QByteArray& xml, qsizetype* elements, const XmlLimits& limits) {
    QXmlStreamReader reader(xml);
    Names names;
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode*> stack;
    qsizetype count = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (static_cast<qsizetype>(stack.size()) >= limits.maxDepth)
                throw std::runtime_error(QStringLiteral("elementos aninhados além de %1 níveis")
                                             .arg(limits.maxDepth)
                                             .toStdString());
            if (++count > limits.maxElements)
                throw std::runtime_error(
                    QStringLiteral("mais de %1 elementos na mensagem").arg(limits.maxElements).toStdString());
            auto node = std::make_unique<XmlNode>();
            node->nsUri = names(reader.namespaceUri());
            node->name = names(reader.name());
            node->prefix = names(reader.prefix());
            for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations())
                node->declarations.insert(names(d.prefix()), names(d.namespaceUri()));
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->attributes.push_back(
                    {names(a.namespaceUri()), names(a.name()), a.value().toString(), names(a.prefix())});
            XmlNode* raw = node.get();
            if (stack.empty()) {
                root = std::move(node);
            } else {
                raw->parent = stack.back();
                stack.back()->children.push_back(std::move(node));
            }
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
    if (elements)
        *elements = count;
    return root;
}

} // namespace soap
