/*
 * Turns an operation call into the text of a SOAP request, and the bytes of an answer back into
 * values or a fault. writeRequest checks the arguments and required headers, then runs a Writer
 * that walks the call twice through the same methods. readResponse returns a fault if there is
 * one, else lets a single Reader decode headers, result and out values under one shared budget.
 * Both sides describe an element by a Slot with its type, index flags and registered names, and
 * recurse with new slots for members and items. Problems found here in a request throw
 * std::invalid_argument, those in an answer std::runtime_error.
 */
#include "platform/soap/DocumentCodec.h"

#include "platform/soap/Decoding.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Registry.h"
#include "platform/soap/XsdText.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace soap::document {

namespace {

// Empty when nothing is registered for the member; arrayElement and decodeArray then take
// defaultItemName.
QString arrayItemName(const Registry& registry, const ClassDecl* cls, const QString& member) {
    if (const auto ext = registry.externalPropName(cls, member))
        return ext->arrayItemName();
    return {};
}

// One element to write or read: where it goes and what the registrations say about it.
struct Slot {
    QString ns; // element namespace; empty when unqualified
    QString name;
    TypeRef type;
    unsigned flags = 0;
    QString contentNs; // a parameter's registered content namespace, else empty
    QString itemName;  // a registered array item name, else empty
    QString where;     // "o membro x de C", "o parâmetro x de op": for messages
};

QString memberWhere(const QString& member, const ClassDecl* cls) {
    return QStringLiteral("o membro %1 de %2").arg(member, cls->name);
}

QString paramWhere(const QString& param, const QString& operation) {
    return QStringLiteral("o parâmetro %1 de %2").arg(param, operation);
}

// An operation or parameter without a registration gives null, and the caller then keeps the
// declared name and no flags.
const Registry::ParamInfo* paramInfo(const Registry::InterfaceEntry& entry, const QString& operation,
                                     const QString& param) {
    const Registry::MethodInfo* m = entry.method(operation);
    return m ? m->param(param) : nullptr;
}

// The request is written twice: once to learn the namespaces it uses, which are then declared once on the
// envelope, and once for real.
class Writer {
public:
    Writer(const Registry& registry, const Registry::InterfaceEntry& entry)
        : registry_(registry), entry_(entry) {}

    // The first pass runs with w_ null: it fills prefixes_ and order_ and meets the nil and header
    // refusals before a character is written. Both passes must take the same path, or
    // typeAttribute would look up a namespace that was never collected.
    QString write(const OperationDecl& operation, const Arguments& args, const Headers& headers) {
        envelope(operation, args, headers);
        QString out;
        QXmlStreamWriter w(&out);
        w_ = &w;
        envelope(operation, args, headers);
        w_ = nullptr;
        return out;
    }

private:
    bool collecting() const { return w_ == nullptr; }

    void use(const QString& ns) {
        // The three fixed namespaces get prefixes of their own in envelope, so they take no number
        // here.
        if (ns.isEmpty() || ns == envNs || ns == xsiNs || ns == xsdNs || prefixes_.count(ns))
            return;
        // The right side is evaluated before operator[] inserts the key, so size() counts only the
        // earlier entries: the first namespace becomes ns1, the second ns2.
        prefixes_[ns] = QStringLiteral("ns%1").arg(prefixes_.size() + 1);
        // prefixes_ is sorted by URI; order_ keeps the order of first use for the declarations on
        // the envelope.
        order_.push_back(ns);
    }

    void start(const QString& ns, const QString& name) {
        if (collecting())
            use(ns);
        else if (ns.isEmpty())
            w_->writeStartElement(name);
        else
            w_->writeStartElement(ns, name);
    }
    void end() {
        if (!collecting())
            w_->writeEndElement();
    }
    void text(const QString& t) {
        if (!collecting())
            w_->writeCharacters(t);
    }
    void nilAttribute() {
        if (!collecting())
            w_->writeAttribute(xsiNs, QStringLiteral("nil"), QStringLiteral("true"));
    }
    void typeAttribute(const QString& ns, const QString& local) {
        if (collecting()) {
            use(ns);
            return;
        }
        // The attribute value is a QName in plain text, which the stream writer does not resolve,
        // so the prefix is put in by hand and must be one declared on the envelope. at() throws if
        // the first pass did not collect ns.
        const QString prefix = ns == xsdNs ? QStringLiteral("xsd") : prefixes_.at(ns);
        w_->writeAttribute(xsiNs, QStringLiteral("type"), prefix + QLatin1Char(':') + local);
    }

    void envelope(const OperationDecl& operation, const Arguments& args, const Headers& headers) {
        start(envNs, QStringLiteral("Envelope"));
        // Declared on the outermost element so that they are in scope for all content, including
        // the prefixes typeAttribute writes into xsi:type values. During the collecting pass
        // order_ is still being filled and there is nothing to declare.
        if (!collecting()) {
            w_->writeNamespace(envNs, QStringLiteral("soap"));
            w_->writeNamespace(xsiNs, QStringLiteral("xsi"));
            w_->writeNamespace(xsdNs, QStringLiteral("xsd"));
            for (const QString& ns : order_)
                w_->writeNamespace(ns, prefixes_.at(ns));
        }
        writeHeaders(headers);
        start(envNs, QStringLiteral("Body"));
        start(entry_.nameSpace, operation.name);
        for (const ParamDecl& p : operation.params) {
            if (p.mode == ParamMode::Out)
                continue;
            const Registry::ParamInfo* info = paramInfo(entry_, operation.name, p.name);
            Slot s{{}, p.name, p.type, 0, {}, {}, paramWhere(p.name, operation.name)};
            if (info) {
                s.flags = info->flags;
                if (!info->externalName.isEmpty())
                    s.name = info->externalName;
                if (info->nameSpace.hasNamespace())
                    s.contentNs = info->nameSpace.nameSpace();
                if (info->nameSpace.hasArrayItemName())
                    s.itemName = info->nameSpace.arrayItemName();
            }
            // An Unqualified parameter loses only the namespace of its own element; contentNs
            // still applies to what is inside it.
            s.ns = s.flags & Unqualified ? QString() : entry_.nameSpace;
            if (const Value* v = findNamed(args, p.name))
                element(s, *v);
            else
                element(s, Value::defaultFor(p.type));
        }
        end();
        end();
        end();
    }

    void writeHeaders(const Headers& headers) {
        if (headers.empty())
            return;
        start(envNs, QStringLiteral("Header"));
        for (const Contract* h : headers) {
            const Registry::HeaderInfo* info = headerFor(h);
            // The element takes the registered namespace and name, not the class's. Its content
            // has no namespace override, so each qualified member goes in the namespace of the
            // class that declares it.
            start(info->nameSpace, info->name);
            members(*h, h->classDecl(), {});
            end();
        }
        end();
    }

    const Registry::HeaderInfo* headerFor(const Contract* h) const {
        if (!h)
            throw std::invalid_argument("cabeçalho nulo");
        for (const Registry::HeaderInfo& info : entry_.headers) {
            // A header fits a registration when either class derives from the other, so an
            // instance of a base of the registered class is accepted too. The first fit in
            // registration order decides.
            if (!h->classDecl()->derivesFrom(info.cls) && !info.cls->derivesFrom(h->classDecl()))
                continue;
            if (info.methodType == Registry::HeaderMethodType::hmtResponse)
                throw std::invalid_argument(
                    QStringLiteral("o cabeçalho %1 só vem nas respostas").arg(info.name).toStdString());
            return &info;
        }
        throw std::invalid_argument(QStringLiteral("%1 não é cabeçalho registrado de %2")
                                        .arg(h->classDecl()->name, entry_.info->name)
                                        .toStdString());
    }

    // Where nil cannot go on the wire: refused before sending, since the peer requires a value there.
    void nilElement(const Slot& s) {
        // Nillable gives an element with xsi:nil, Optional alone leaves the element out, and with
        // neither the call is refused. When both flags are set, Nillable wins and the element is
        // sent.
        if (s.flags & Nillable) {
            start(s.ns, s.name);
            nilAttribute();
            end();
        } else if (!(s.flags & Optional)) {
            throw std::invalid_argument((s.where + QStringLiteral(" não aceita valor nulo")).toStdString());
        }
    }

    void element(const Slot& s, const Value& v) {
        // These three branches come before the nil test since each has its own form of nil: a
        // Variant writes xsi:nil whatever its flags, an array goes as an empty element or, when
        // unbounded, as nothing, and a raw document counts as nil also when it has no root.
        if (s.type.isScalar(Scalar::Variant))
            return variantElement(s, v);
        if (s.type.isKind(TypeKind::Array))
            return arrayElement(s, v);
        if ((s.flags & RefFlag) || s.type.isScalar(Scalar::XmlDocument))
            return rawElement(s, v);
        if (v.isNil())
            return nilElement(s);
        start(s.ns, s.name);
        if (const Contract* c = v.contract()) {
            const auto* declared = static_cast<const ClassDecl*>(s.type.decl);
            const Registry::TypeEntry sent = registeredType(registry_, c->classDecl());
            const Registry::TypeEntry base = registeredType(registry_, declared);
            // xsi:type is needed only when the instance's class is registered under another name
            // than the declared one, for example a derived class sent where its base is declared.
            // It must come before members, because attributes can only be written while the start
            // tag is open.
            if (sent.uri != base.uri || sent.xmlName() != base.xmlName())
                typeAttribute(sent.uri, sent.xmlName());
            members(*c, declared, s.contentNs);
        } else if (s.type.isKind(TypeKind::Enumeration)) {
            text(static_cast<const EnumDecl*>(s.type.decl)->wireName(v.toOrdinal()));
        } else if (s.type.isKind(TypeKind::NamedString)) {
            text(v.toString());
        } else {
            text(xsd::scalarText(s.type.scalar, v));
        }
        end();
    }

    void members(const Contract& c, const ClassDecl* declared, const QString& contentNs) {
        for (size_t i = 0; i < c.size(); ++i) {
            // A member that is not stored is left out before its flags are looked at, so it causes
            // no nil refusal.
            if (!c.isStored(i))
                continue;
            const MemberDecl& m = c.memberAt(i);
            const ClassDecl* declaredBy = m.declaredBy ? m.declaredBy : c.classDecl();
            Slot s{{},
                   m.name,
                   m.type,
                   m.flags,
                   {},
                   arrayItemName(registry_, c.classDecl(), m.name),
                   memberWhere(m.name, c.classDecl())};
            // Inherited members keep the namespace of the class that declares them. With declared
            // class Base, contentNs X and an instance of Derived, the members of Base go in X and
            // those Derived adds go in Derived's registered URI. An Unqualified member leaves ns
            // empty.
            if (!(m.flags & Unqualified))
                s.ns = declaredBy == declared && !contentNs.isEmpty()
                           ? contentNs
                           : registeredType(registry_, declaredBy).uri;
            element(s, c.valueAt(i));
        }
    }

    void variantElement(const Slot& s, const Value& v) {
        const QVariant value = v.isNil() ? QVariant() : v.toVariant();
        start(s.ns, s.name);
        if (!value.isValid() || value.isNull()) {
            nilAttribute();
        } else if (const auto t = xsd::variantText(value)) {
            // The type goes with the text because the slot says nothing about what a Variant
            // holds; on reading, decode picks the conversion from the same attribute.
            typeAttribute(xsdNs, t->first);
            text(t->second);
        } else {
            throw std::invalid_argument(QStringLiteral("%1: um Variant do tipo %2 não pode ser enviado")
                                            .arg(s.where, QLatin1String(value.typeName()))
                                            .toStdString());
        }
        end();
    }

    void arrayElement(const Slot& s, const Value& v) {
        const auto* decl = static_cast<const ArrayDecl*>(s.type.decl);
        const Array* a = v.array();
        const size_t n = a ? a->size() : 0;
        // Bytes travel as one base64 text, not as one element each: 01 02 03 goes as AQID, and a
        // nil array as an empty text.
        if (decl->item.isScalar(Scalar::Byte)) {
            start(s.ns, s.name);
            text(QString::fromLatin1((a ? a->bytes() : QByteArray()).toBase64()));
            end();
            return;
        }
        const QString itemName = s.itemName.isEmpty() ? defaultItemName(registry_, decl->item) : s.itemName;
        const QString what = QStringLiteral("um item de %1").arg(decl->name);
        // Three items give three sibling elements in the array's own namespace, and no items give
        // no element. Unbounded is cleared for the item slot so that an item which is itself an
        // array is not flattened too; the other flags still decide what a nil item does.
        if (s.flags & Unbounded) {
            // Repeated under the item name, with no wrapping element.
            const Slot item{s.ns, itemName, decl->item, s.flags & ~Unbounded, {}, {}, what};
            for (size_t i = 0; i < n; ++i)
                element(item, a->at(i));
            return;
        }
        // An empty array (nil included) goes as an empty element: the model keeps no separate nil array.
        start(s.ns, s.name);
        // The items' namespace is the one registered for the array type, not that of the wrapping
        // element, unless the parameter brings a content namespace.
        const QString itemNs = s.contentNs.isEmpty() ? registeredType(registry_, decl).uri : s.contentNs;
        // Items are Nillable whatever the array's flags, so a nil contract in the middle goes as
        // xsi:nil and the items after it keep their positions.
        const Slot item{itemNs, itemName, decl->item, Nillable, {}, {}, what};
        for (size_t i = 0; i < n; ++i)
            element(item, a->at(i));
        end();
    }

    // A ref member: the global element its document holds, written as it is.
    void rawElement(const Slot& s, const Value& v) {
        const auto document = v.xmlDocument();
        if (!document || document->documentElement().isNull())
            return nilElement(s);
        if (!collecting())
            raw(document->documentElement());
    }

    void raw(const QDomElement& e) {
        // Declared before the element starts, so that the stream writer uses the document's own
        // prefix and does not make one up; QName text inside the element may rely on it.
        if (!e.prefix().isEmpty() && !e.namespaceURI().isEmpty())
            w_->writeNamespace(e.namespaceURI(), e.prefix());
        const QDomNamedNodeMap attributes = e.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr a = attributes.item(i).toAttr();
            if (!a.prefix().isEmpty() && !a.namespaceURI().isEmpty())
                w_->writeNamespace(a.namespaceURI(), a.prefix());
        }
        // localName() is empty for nodes made without namespace processing; tagName() then holds
        // the name.
        if (e.namespaceURI().isEmpty())
            w_->writeStartElement(e.localName().isEmpty() ? e.tagName() : e.localName());
        else
            w_->writeStartElement(e.namespaceURI(), e.localName());
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr a = attributes.item(i).toAttr();
            if (a.namespaceURI().isEmpty())
                w_->writeAttribute(a.localName().isEmpty() ? a.name() : a.localName(), a.value());
            else
                w_->writeAttribute(a.namespaceURI(), a.localName(), a.value());
        }
        // Children go out in document order. CDATA becomes ordinary escaped text, and other nodes
        // such as comments are dropped.
        for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isElement())
                raw(n.toElement());
            else if (n.isText() || n.isCDATASection())
                w_->writeCharacters(n.nodeValue());
        }
        w_->writeEndElement();
    }

    const Registry& registry_;
    const Registry::InterfaceEntry& entry_;
    QXmlStreamWriter* w_ = nullptr;
    std::map<QString, QString> prefixes_;
    std::vector<QString> order_;
};

[[noreturn]] void malformed(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// An element of an answer kept as raw XML, as a document of its own; the prefixes in scope are declared on
// its root, so that QName values inside it still resolve. Built with a list of pending elements rather than
// by recursion.
void appendRawElement(QDomDocument& document, const XmlNode& top) {
    const auto element = [&](const XmlNode& node) {
        const QString qualified =
            node.prefix.isEmpty() ? node.name : node.prefix + QLatin1Char(':') + node.name;
        QDomElement e = node.nsUri.isEmpty() ? document.createElement(node.name)
                                             : document.createElementNS(node.nsUri, qualified);
        for (const XmlNode::Attribute& a : node.attributes) {
            if (a.nsUri.isEmpty())
                e.setAttribute(a.name, a.value);
            else
                e.setAttributeNS(a.nsUri, a.prefix.isEmpty() ? a.name : a.prefix + QLatin1Char(':') + a.name,
                                 a.value);
        }
        // A node's text is a single string, so it is placed ahead of the child elements; text of
        // whitespace alone, such as indentation, is dropped.
        if (!node.text.trimmed().isEmpty())
            e.appendChild(document.createTextNode(node.text));
        return e;
    };
    QDomElement root = element(top);
    const QHash<QString, QString> scope = top.prefixesInScope();
    // The root's own prefix is left out, since createElementNS has already bound it to its
    // namespace.
    for (auto it = scope.begin(); it != scope.end(); ++it)
        if (!it.key().isEmpty() && it.key() != top.prefix)
            root.setAttribute(QStringLiteral("xmlns:") + it.key(), it.value());
    document.appendChild(root);
    std::vector<std::pair<const XmlNode*, QDomElement>> pending{{&top, root}};
    while (!pending.empty()) {
        // Taken off the list before the children are added, because emplace_back may move the
        // storage and leave a reference to the last entry dangling.
        auto [node, e] = std::move(pending.back());
        pending.pop_back();
        for (const auto& c : node->children) {
            QDomElement child = element(*c);
            // Each child is attached as soon as its parent is handled, so siblings keep their
            // order though the list is worked from the back. Copies of a QDomElement share one
            // node, so the copy stored in the list can still take children.
            e.appendChild(child);
            pending.emplace_back(c.get(), child);
        }
    }
}

class Reader {
public:
    Reader(const Registry& registry, qsizetype elements) : registry_(registry), budget_(elements) {}

    // The value of one element, or nothing when it is nil where nil is allowed.
    Value decode(const XmlNode& node, const Slot& s) {
        // Held until this value is complete, so nested decodes add to the depth while siblings do
        // not.
        const DecodeBudget::Visit visit(budget_);
        // Tested before nil, so an element kept as raw XML keeps its xsi:nil attribute instead of
        // becoming a nil value.
        if (s.type.isScalar(Scalar::XmlDocument)) {
            auto document = std::make_shared<QDomDocument>();
            appendRawElement(*document, node);
            return Value::xmlDocument(std::move(document));
        }
        if (isNilElement(node)) {
            if (!(s.flags & (Nillable | Optional)))
                malformed(s.where + QStringLiteral(" veio nulo, mas não aceita valor nulo"));
            return s.type.isScalar(Scalar::Variant) ? Value::variant(QVariant()) : Value();
        }
        if (s.type.isScalar(Scalar::Variant)) {
            const auto type = node.qnameAttribute(xsiNs, QStringLiteral("type"));
            // Without an XML Schema type the text is kept as a string. With xsi:type xsd:int and
            // the text 5, variantValue gets int and 5.
            if (!type || type->first != xsdNs)
                return Value::variant(node.text);
            return Value::variant(xsd::variantValue(type->second, node.text, node.name));
        }
        if (s.type.isScalar())
            return xsd::scalarValue(s.type.scalar, node.text, node.name);
        switch (s.type.decl->kind) {
        case TypeKind::Class:
            return decodeContract(node, static_cast<const ClassDecl*>(s.type.decl));
        case TypeKind::Array:
            return decodeArray(node, s);
        case TypeKind::Enumeration:
            return enumerationValue(static_cast<const EnumDecl*>(s.type.decl), node);
        case TypeKind::NamedString:
            return Value::string(node.text);
        }
        return {};
    }

    Value decodeContract(const XmlNode& node, const ClassDecl* expected) {
        const ClassDecl* cls = sentClass(registry_, node, expected);
        auto contract = std::make_unique<Contract>(cls);
        for (const auto& child : node.children) {
            // Looked up in the class actually sent, not the expected one, so members added by a
            // derived class are found. Only the name is compared, not the namespace.
            const MemberDecl* m = cls->member(child->name);
            if (!m)
                continue; // peers add fields over time
            const Slot s{{},
                         m->name,
                         m->type,
                         m->flags,
                         {},
                         arrayItemName(registry_, cls, m->name),
                         memberWhere(m->name, cls)};
            // Each repeated element is one item: the array is made at the first and later ones are
            // appended to it, so two elements give an array of two. Unbounded is cleared in the
            // item slot because each element is decoded as a single value.
            if ((m->flags & Unbounded) && m->type.isKind(TypeKind::Array)) {
                const auto* decl = static_cast<const ArrayDecl*>(m->type.decl);
                if (!contract->array(m->name))
                    contract->set(m->name, Value::array(std::make_unique<Array>(decl)));
                const Slot item{{}, child->name, decl->item, m->flags & ~Unbounded, {}, {}, s.where};
                contract->array(m->name)->append(decode(*child, item));
                continue;
            }
            Value v = decode(*child, s);
            // A nil value is not set, so the member stays as the new contract has it.
            if (!v.isNil())
                contract->set(m->name, std::move(v));
        }
        return Value::contract(std::move(contract));
    }

    Value decodeArray(const XmlNode& node, const Slot& s) {
        const auto* decl = static_cast<const ArrayDecl*>(s.type.decl);
        if (decl->item.isScalar(Scalar::Byte)) {
            // Base64 is read strictly: a character outside its alphabet is reported as a wrong
            // type, not skipped as in Qt's default decoding. Trimming first lets line breaks
            // around the text through.
            const auto decoded = QByteArray::fromBase64Encoding(node.text.trimmed().toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                xsd::wrongType(node.text, node.name, QStringLiteral("base64Binary"));
            return Value::array(Array::fromBytes(decl, decoded.decoded));
        }
        const QString itemName = s.itemName.isEmpty() ? defaultItemName(registry_, decl->item) : s.itemName;
        auto array = std::make_unique<Array>(decl);
        const Slot item{
            {}, itemName, decl->item, Nillable, {}, {}, QStringLiteral("um item de %1").arg(decl->name)};
        // Children under another name are skipped without an error, so the item name must agree
        // with what the peer sends, or the array comes out empty.
        for (const auto& child : node.children)
            if (child->name == itemName)
                array->append(decode(*child, item));
        return Value::array(std::move(array));
    }

private:
    const Registry& registry_;
    DecodeBudget budget_;
};

// The first match in document order counts; the namespace is not compared.
const XmlNode* childNamed(const XmlNode& parent, const QString& name) {
    for (const auto& c : parent.children)
        if (c->name == name)
            return c.get();
    return nullptr;
}

} // namespace

QString writeRequest(const Registry& registry, const InterfaceDecl& interface, const OperationDecl& operation,
                     const Arguments& arguments, const Headers& headers) {
    checkArguments(operation, arguments);
    const auto entry = registry.interfaceEntry(&interface);
    if (!entry)
        throw std::invalid_argument(
            QStringLiteral("a interface %1 não está registrada").arg(interface.name).toStdString());
    // Required headers are checked here, since Writer only sees the headers that were passed. A
    // null entry does not count, nor does an instance of a mere base of the required class.
    // Headers registered for responses only are not demanded.
    for (const Registry::HeaderInfo& h : entry->headers)
        if (h.required && h.methodType != Registry::HeaderMethodType::hmtResponse &&
            std::none_of(headers.begin(), headers.end(),
                         [&](const Contract* c) { return c && c->classDecl()->derivesFrom(h.cls); }))
            throw std::invalid_argument(
                QStringLiteral("o cabeçalho %1 é obrigatório").arg(h.name).toStdString());
    return xmlDeclaration(entry->encoding) + Writer(registry, *entry).write(operation, arguments, headers);
}

std::variant<CallResult, Fault> readResponse(const Registry& registry, const InterfaceDecl& interface,
                                             const OperationDecl& operation, const QByteArray& xml) {
    const ParsedEnvelope envelope = parseEnvelope(xml);
    // Looked at before the interface and the response element, because a fault stands in Body in
    // place of the response.
    if (auto fault = envelope.fault())
        return *fault;
    const auto entry = registry.interfaceEntry(&interface);
    if (!entry)
        malformed(QStringLiteral("a interface %1 não está registrada").arg(interface.name));
    const XmlNode* response = envelope.first();
    const QString responseName = operation.name + QStringLiteral("Response");
    // For an operation GetItem the first Body element must be GetItemResponse; the namespace is
    // not compared.
    if (!response || response->name != responseName)
        malformed(QStringLiteral("Body sem o elemento %1").arg(responseName));
    Reader reader(registry, envelope.elements);
    CallResult result;
    // A registered header that the answer lacks is passed over without an error, even a required
    // one, and has no entry in result.headers.
    if (const XmlNode* header = envelope.document->child(envNs, QStringLiteral("Header")))
        for (const Registry::HeaderInfo& h : entry->headers)
            if (h.methodType != Registry::HeaderMethodType::hmtRequest)
                if (const XmlNode* node = header->child(h.nameSpace, h.name))
                    result.headers.push_back({h.name, reader.decodeContract(*node, h.cls)});
    const Registry::MethodInfo* method = entry->method(operation.name);
    if (operation.result) {
        const QString returnName = method && method->returnName.hasReturnName()
                                       ? method->returnName.returnName()
                                       : operation.name + QStringLiteral("Result");
        const Registry::ParamInfo* info = method ? method->param(returnName) : nullptr;
        // Flags may be registered on the method and on a parameter entry under the return name;
        // both sets apply to the result.
        Slot s{{},
               returnName,
               *operation.result,
               (method ? method->flags : 0) | (info ? info->flags : 0),
               {},
               {},
               QStringLiteral("o resultado de %1").arg(operation.name)};
        if (info && info->nameSpace.hasArrayItemName())
            s.itemName = info->nameSpace.arrayItemName();
        const XmlNode* node = childNamed(*response, returnName);
        // A missing result element gives the default for its type, whereas a missing out value
        // below gets no entry in outValues.
        result.result = node ? reader.decode(*node, s) : Value::defaultFor(*operation.result);
    }
    for (const ParamDecl& p : operation.params) {
        if (p.mode == ParamMode::Const)
            continue;
        const Registry::ParamInfo* info = method ? method->param(p.name) : nullptr;
        Slot s{{}, p.name, p.type, info ? info->flags : 0u, {}, {}, paramWhere(p.name, operation.name)};
        if (info && info->nameSpace.hasArrayItemName())
            s.itemName = info->nameSpace.arrayItemName();
        if (const XmlNode* node = childNamed(*response, p.name))
            result.outValues.push_back({p.name, reader.decode(*node, s)});
    }
    return result;
}

} // namespace soap::document
