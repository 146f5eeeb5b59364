/*
 * Parses a SOAP message into a tree of XmlNode and answers namespace-aware lookups on it. parseXml
 * first scans the raw bytes for tags with too many attributes, then lets Qt's stream reader drive
 * the build, checking depth, size and namespace limits before a node joins the tree. Parents own
 * their children, while the parent link is a plain pointer. Prefix lookups climb that link, so a
 * node can be queried only while its ancestors are alive. Any refusal is thrown as
 * std::runtime_error, and the partly built tree is freed on the way out.
 */
#include "platform/soap/XmlTree.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <stdexcept>

namespace soap {

namespace {
// XML binds this prefix without a declaration, so namespaceOf needs the pair built in.
const QString xmlPrefix = QStringLiteral("xml");
const QString xmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// Names and namespaces repeat over thousands of elements: one shared copy of each.
class Names {
public:
    // The returned QString shares its data with the one in the set, so a repeated name costs a
    // reference instead of another buffer.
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
[[noreturn]] void refuse(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// The most attributes any start tag of the text holds, counted by their '=' outside quoted values, comments,
// CDATA sections and processing instructions; counting stops past the limit. Checked before Qt's reader sees
// the text, since its cost grows with the square of that number.
qsizetype mostAttributesInATag(const QByteArray& xml, qsizetype limit) {
    const char* p = xml.constData();
    const char* const end = p + xml.size();
    // Moves p behind the marker, or to the end when it is missing; the scan then stops, and the
    // unterminated construct is left for the reader to report.
    const auto skipPast = [&](const char* marker, qsizetype length) {
        const char* found = std::search(p, end, marker, marker + length);
        p = found == end ? end : found + length;
    };
    qsizetype most = 0;
    while (p < end) {
        if (*p != '<') {
            ++p;
            continue;
        }
        const QByteArrayView rest(p, end - p);
        if (rest.startsWith("<!--")) {
            // The opening is stepped over before the search; otherwise the dashes of "<!-->" would
            // serve as its end as well.
            p += 4;
            skipPast("-->", 3);
        } else if (rest.startsWith("<![CDATA[")) {
            p += 9;
            skipPast("]]>", 3);
        } else if (rest.startsWith("<?")) {
            p += 2;
            skipPast("?>", 2);
        } else {
            qsizetype count = 0;
            // Quoted values are skipped whole because they may hold '>' or '='. In <a b="x=1>2"
            // c='3'> the count is 2. Namespace declarations count like attributes.
            for (++p; p < end && *p != '>'; ++p) {
                if (*p == '"' || *p == '\'') {
                    const char quote = *p;
                    p = std::find(p + 1, end, quote);
                    if (p == end)
                        break;
                } else if (*p == '=' && ++count > limit) {
                    // Returns limit + 1, which is all the caller needs to refuse the text.
                    return count;
                }
            }
            most = std::max(most, count);
        }
    }
    return most;
}
} // namespace

// Takes the tree apart with a list instead of recursion, so a deep message cannot exhaust the call
// stack. Each node's children are moved to the list before the node dies, and its own destructor
// then finds nothing to do.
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

// Null means absent, as distinct from an empty value. The pointer refers into this node and lives
// no longer than its attribute list.
const QString* XmlNode::attribute(const QString& ns, const QString& attrName) const {
    for (const Attribute& a : attributes)
        if (a.nsUri == ns && a.name == attrName)
            return &a.value;
    return nullptr;
}

// The nearest declaration wins, and an empty prefix asks for the default namespace. The result is
// nullopt when no declaration is found, but an empty string where xmlns="" is in force.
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
    // Walks from the inside out, so the first entry for a prefix is the one in force and outer
    // ones are passed over.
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
    // "x:int" yields the namespace of x and "int". Without a colon the index is -1: the default
    // namespace is looked up and mid(0) keeps the whole text.
    const qsizetype colon = v.indexOf(QLatin1Char(':'));
    const auto uri = namespaceOf(colon < 0 ? QString() : v.left(colon));
    if (!uri)
        return std::nullopt;
    return std::make_pair(*uri, v.mid(colon + 1));
}

// Looks at direct children only and returns the first match in document order.
const XmlNode* XmlNode::child(const QString& ns, const QString& childName) const {
    for (const auto& c : children)
        if (c->nsUri == ns && c->name == childName)
            return c.get();
    return nullptr;
}

std::unique_ptr<XmlNode> parseXml(const QByteArray& xml, qsizetype* elements, const XmlLimits& limits) {
    if (mostAttributesInATag(xml, limits.maxAttributes) > limits.maxAttributes)
        refuse(QStringLiteral("elemento com mais de %1 atributos").arg(limits.maxAttributes));
    QXmlStreamReader reader(xml);
    Names names;
    std::unique_ptr<XmlNode> root;
    // The open elements, from the root down to the current one. The pointers stay valid when a
    // unique_ptr is moved, since the node itself does not move.
    std::vector<XmlNode*> stack;
    qsizetype count = 0;
    qsizetype nodes = 0;
    qsizetype inScope = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Tested before the push: with a limit of 3, the third level sees a size of 2 and
            // passes, and the fourth is refused.
            if (static_cast<qsizetype>(stack.size()) >= limits.maxDepth)
                refuse(QStringLiteral("elementos aninhados além de %1 níveis").arg(limits.maxDepth));
            ++count;
            // A tag with two attributes and one namespace declaration adds 4. The total never
            // shrinks, unlike inScope, which follows the open elements.
            nodes += 1 + reader.attributes().size() + reader.namespaceDeclarations().size();
            if (nodes > limits.maxNodes)
                refuse(QStringLiteral("mais de %1 elementos e atributos na mensagem").arg(limits.maxNodes));
            auto node = std::make_unique<XmlNode>();
            node->nsUri = names(reader.namespaceUri());
            node->name = names(reader.name());
            node->prefix = names(reader.prefix());
            for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations())
                node->declarations.insert(names(d.prefix()), names(d.namespaceUri()));
            // A prefix declared again further in counts again, which bounds the steps
            // prefixesInScope takes from any node.
            inScope += node->declarations.size();
            if (inScope > limits.maxNamespacesInScope)
                refuse(QStringLiteral("mais de %1 namespaces declarados num elemento e seus ancestrais")
                           .arg(limits.maxNamespacesInScope));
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
            // Takes back what the start tag added, so siblings do not accumulate. The reader
            // reports an end only for an element it has opened, so the stack is not empty here.
            inScope -= stack.back()->declarations.size();
            stack.pop_back();
            break;
        case QXmlStreamReader::DTD:
            // SOAP messages carry no document type declaration; refusing one also keeps entity tricks out.
            throw std::runtime_error("mensagem com declaração DOCTYPE");
        case QXmlStreamReader::Characters:
            // Text around child elements is joined: in <a>x<b>y</b>z</a>, a holds "xz" and b holds
            // "y".
            if (!stack.empty())
                stack.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // An error also makes atEnd true, so malformed or truncated text ends up here. Testing it
    // before the root reports the position of the fault, even when no element was read.
    if (reader.hasError())
        throw std::runtime_error(QStringLiteral("XML inválido na linha %1, coluna %2: %3")
                                     .arg(reader.lineNumber())
                                     .arg(reader.columnNumber())
                                     .arg(reader.errorString())
                                     .toStdString());
    if (!root)
        throw std::runtime_error("documento XML vazio");
    // Written only on success; the caller may pass null.
    if (elements)
        *elements = count;
    return root;
}

} // namespace soap
