/*
 * Turns operation calls into SOAP rpc/encoded XML and incoming XML back into typed values. Writing
 * walks the arguments twice: collect gathers the namespaces of registered types, then writeValue
 * emits the elements with their xsi:type. Reading first indexes the id attributes of the Body,
 * then decodes each accessor by its declared type, following href references on the way. One
 * Reader serves a whole message, so its budget and its set of open elements span all the values
 * decoded from it. Arguments that cannot be sent raise std::invalid_argument, while a malformed
 * incoming message raises std::runtime_error.
 */
#include "platform/soap/RpcCodec.h"

#include "platform/soap/Decoding.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Registry.h"
#include "platform/soap/XsdText.h"

#include <QDateTime>
#include <QSet>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

namespace soap {

namespace rpc {

const Value* Request::argument(const QString& name) const {
    return findNamed(arguments, name);
}

namespace {

// Writes one envelope into the string given to the constructor. The prefixes gathered by collect
// are looked up again by qname, so collection has to run before any value is written.
class Writer {
public:
    Writer(const Registry& registry, QString* out) : registry_(registry), w_(out) {}

    void writeEnvelope(const InterfaceDecl& interface, const OperationDecl& operation,
                       const QString& nameSpace, const Arguments& args) {
        // Every namespace the values need is declared once, on the envelope.
        prefixes_[nameSpace] = QStringLiteral("NS1");
        for (const ParamDecl& p : operation.params)
            if (p.mode != ParamMode::Out)
                if (const Value* v = findNamed(args, p.name))
                    collect(p.type, *v);
        w_.writeStartElement(envNs, QStringLiteral("Envelope"));
        w_.writeNamespace(envNs, QStringLiteral("SOAP-ENV"));
        w_.writeNamespace(xsdNs, QStringLiteral("xsd"));
        w_.writeNamespace(xsiNs, QStringLiteral("xsi"));
        w_.writeNamespace(encNs, QStringLiteral("SOAP-ENC"));
        for (const auto& [uri, prefix] : prefixOrder())
            w_.writeNamespace(uri, prefix);
        w_.writeStartElement(envNs, QStringLiteral("Body"));
        w_.writeAttribute(envNs, QStringLiteral("encodingStyle"), encNs);
        w_.writeStartElement(nameSpace, operation.name);
        for (const ParamDecl& p : operation.params) {
            if (p.mode == ParamMode::Out)
                continue;
            const Value* v = findNamed(args, p.name);
            if (v) {
                writeValue(p.name, p.type, *v, paramItemName(interface, operation, p));
            } else {
                writeValue(p.name, p.type, Value::defaultFor(p.type), paramItemName(interface, operation, p));
            }
        }
        w_.writeEndElement();
        w_.writeEndElement();
        w_.writeEndElement();
    }

private:
    // The map is sorted by uri, so the declarations are put back into numeric order here. mid(2)
    // drops the "NS", and comparing numbers puts NS10 after NS9, where a text comparison would put
    // it right after NS1.
    std::vector<std::pair<QString, QString>> prefixOrder() const {
        std::vector<std::pair<QString, QString>> order(prefixes_.begin(), prefixes_.end());
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.second.mid(2).toInt() < b.second.mid(2).toInt();
        });
        return order;
    }

    // An empty result means that no item name is registered for the parameter. writeValue then
    // falls back to defaultItemName.
    QString paramItemName(const InterfaceDecl& interface, const OperationDecl& operation,
                          const ParamDecl& p) const {
        const auto entry = registry_.interfaceEntry(&interface);
        if (entry)
            if (const auto* m = entry->method(operation.name))
                if (const auto* info = m->param(p.name))
                    if (info->nameSpace.hasArrayItemName())
                        return info->nameSpace.arrayItemName();
        return {};
    }

    // The xsd namespace is left out because it has a fixed prefix. The right side of the
    // assignment is evaluated before the new entry is created, so size() does not count it yet:
    // with only NS1 in the map, the next uri becomes NS2.
    void useNamespace(const QString& uri) {
        if (uri != xsdNs && !prefixes_.count(uri))
            prefixes_[uri] = QStringLiteral("NS%1").arg(prefixes_.size() + 1);
    }

    // Mirrors the walk of writeValue. Nil values and scalars add nothing, since a nil element
    // carries no xsi:type and scalars use the xsd prefix.
    void collect(const TypeRef& type, const Value& value) {
        if (value.isNil())
            return;
        if (type.isScalar())
            return;
        // The class comes from the value, not from the declared type, because writeValue also
        // names the value's own class in xsi:type. Members that are not stored are visited too,
        // which can declare a prefix the text never uses.
        if (const Contract* c = value.contract()) {
            useNamespace(registeredType(registry_, c->classDecl()).uri);
            for (size_t i = 0; i < c->size(); ++i)
                collect(c->memberAt(i).type, c->valueAt(i));
        } else if (const Array* a = value.array()) {
            useNamespace(registeredType(registry_, a->arrayDecl()).uri);
            // The item type is needed even for an empty array, because arrayType names it whatever
            // the number of items.
            if (!a->arrayDecl()->item.isScalar())
                useNamespace(registeredType(registry_, a->arrayDecl()->item.decl).uri);
            for (size_t i = 0; i < a->size(); ++i)
                collect(a->arrayDecl()->item, a->at(i));
        } else {
            useNamespace(registeredType(registry_, type.decl).uri);
        }
    }

    // The uri must already be in prefixes_, since at() throws std::out_of_range for an unknown
    // key. With NS2 assigned to the uri, the local name Item gives "NS2:Item".
    QString qname(const QString& uri, const QString& local) const {
        if (uri == xsdNs)
            return QStringLiteral("xsd:") + local;
        return prefixes_.at(uri) + QLatin1Char(':') + local;
    }

    QString typeQName(const TypeRef& type) const {
        if (type.isScalar())
            return QStringLiteral("xsd:") + xsdTypeName(type.scalar);
        const auto e = registeredType(registry_, type.decl);
        return qname(e.uri, e.xmlName());
    }

    void typed(const QString& type) { w_.writeAttribute(xsiNs, QStringLiteral("type"), type); }

    // A Variant has no useful declared type, so xsi:type is derived from what it holds. Simple
    // values go through variantText, lists become SOAP arrays of anyType, and a type that fits
    // neither is refused with an exception.
    void writeVariant(const QString& name, const QVariant& v) {
        w_.writeStartElement(name);
        if (!v.isValid() || v.isNull()) {
            w_.writeAttribute(xsiNs, QStringLiteral("nil"), QStringLiteral("true"));
        } else {
            if (const auto scalar = xsd::variantText(v)) {
                typed(QStringLiteral("xsd:") + scalar->first);
                w_.writeCharacters(scalar->second);
                // This branch returns early, so it has to close its own element; the nil and list
                // branches share the end call at the bottom.
                w_.writeEndElement();
                return;
            }
            switch (v.typeId()) {
            case QMetaType::QVariantList: {
                const QVariantList list = v.toList();
                typed(QStringLiteral("SOAP-ENC:Array"));
                // A list of three items is announced as "xsd:anyType[3]". Each item then writes
                // its own type through the recursive call, so the items may differ in type and may
                // be lists themselves.
                w_.writeAttribute(encNs, QStringLiteral("arrayType"),
                                  QStringLiteral("xsd:anyType[%1]").arg(list.size()));
                for (const QVariant& item : list)
                    writeVariant(QStringLiteral("anyType"), item);
                break;
            }
            default:
                throw std::invalid_argument(QStringLiteral("um Variant do tipo %1 não pode ser enviado")
                                                .arg(QLatin1String(v.typeName()))
                                                .toStdString());
            }
        }
        w_.writeEndElement();
    }

    // Writes one element and recurses into members and items. itemName matters only when the value
    // is an array; when it is empty, the items take the default name of their type.
    void writeValue(const QString& name, const TypeRef& type, const Value& value,
                    const QString& itemName = {}) {
        // Handled before the element is opened, because writeVariant writes the start and end tags
        // itself. A nil Value becomes an invalid QVariant, which comes out as xsi:nil.
        if (type.scalar == Scalar::Variant && type.isScalar()) {
            writeVariant(name, value.isNil() ? QVariant() : value.toVariant());
            return;
        }
        w_.writeStartElement(name);
        if (value.isNil()) {
            w_.writeAttribute(xsiNs, QStringLiteral("nil"), QStringLiteral("true"));
            w_.writeEndElement();
            return;
        }
        if (type.isScalar()) {
            typed(typeQName(type));
            try {
                w_.writeCharacters(xsd::scalarText(type.scalar, value));
            } catch (const std::invalid_argument&) {
                // The error is replaced by one that names the scalar type. The element is already
                // half written at this point, but writeRequest keeps the text in a local string
                // that the exception discards.
                throw std::invalid_argument(
                    QStringLiteral("%1 não é suportado em RPC").arg(scalarName(type.scalar)).toStdString());
            }
        } else if (const Contract* c = value.contract()) {
            typed(typeQName(TypeRef::of(c->classDecl())));
            for (size_t i = 0; i < c->size(); ++i) {
                // Tested before the nil check, so a nil member that is not stored is left out
                // quietly instead of raising an error.
                if (!c->isStored(i))
                    continue;
                // A nil member flagged Optional or Nillable passes the check below and is written
                // as an element with xsi:nil, not omitted.
                const MemberDecl& m = c->memberAt(i);
                // The element is required and cannot be nil: refused here rather than by the peer.
                if (c->valueAt(i).isNil() && !(m.flags & (Optional | Nillable)))
                    throw std::invalid_argument(QStringLiteral("o membro %1 de %2 não aceita valor nulo")
                                                    .arg(m.name, c->classDecl()->name)
                                                    .toStdString());
                QString memberItem;
                if (const auto ext = registry_.externalPropName(c->classDecl(), m.name))
                    memberItem = ext->arrayItemName();
                writeValue(m.name, m.type, c->valueAt(i), memberItem);
            }
        } else if (const Array* a = value.array()) {
            const TypeRef item = a->arrayDecl()->item;
            typed(QStringLiteral("SOAP-ENC:Array"));
            // Three items whose type is NS2:Item give the arrayType "NS2:Item[3]".
            w_.writeAttribute(encNs, QStringLiteral("arrayType"),
                              QStringLiteral("%1[%2]").arg(typeQName(item)).arg(a->size()));
            // The registered name applies to this level only. Items are written without an item
            // name of their own, so an array nested inside this one uses the default name for its
            // items.
            const QString itemElement = itemName.isEmpty() ? defaultItemName(registry_, item) : itemName;
            for (size_t i = 0; i < a->size(); ++i)
                writeValue(itemElement, item, a->at(i));
        } else if (type.isKind(TypeKind::Enumeration)) {
            typed(typeQName(type));
            const auto* e = static_cast<const EnumDecl*>(type.decl);
            // The wire text comes from the declaration, looked up by ordinal, and may differ from
            // the name of the value in the program.
            w_.writeCharacters(e->wireName(value.toOrdinal()));
        } else {
            typed(typeQName(type));
            w_.writeCharacters(value.toString());
        }
        w_.writeEndElement();
    }

    const Registry& registry_;
    QXmlStreamWriter w_;
    std::map<QString, QString> prefixes_;
};

[[noreturn]] void malformed(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Decodes elements of one parsed message. ids_ and open_ hold plain pointers into the XmlNode
// tree, so the envelope must outlive the reader.
class Reader {
public:
    Reader(const Registry& registry, const XmlNode& body, qsizetype elements)
        : registry_(registry), budget_(elements) {
        index(body);
    }

    Value decode(const XmlNode& element, const TypeRef& type) {
        // Has to stay a named local: the element remains in open_ until this call returns, and so
        // during all nested decoding. A temporary would be gone after this statement, and a
        // reference back into the element would not be noticed.
        const Visit visit(*this, element);
        const XmlNode& node = visit.node;
        // A nil Variant stays a Variant value holding an invalid QVariant, while any other nil
        // type gives an empty Value.
        if (isNilElement(node))
            return type.isScalar() && type.scalar == Scalar::Variant ? Value::variant(QVariant()) : Value();
        if (type.isScalar())
            return decodeScalar(node, type.scalar);
        switch (type.decl->kind) {
        case TypeKind::Class:
            return decodeContract(node, static_cast<const ClassDecl*>(type.decl));
        case TypeKind::Array:
            return decodeArray(node, static_cast<const ArrayDecl*>(type.decl));
        case TypeKind::Enumeration:
            return enumerationValue(static_cast<const EnumDecl*>(type.decl), node);
        case TypeKind::NamedString:
            return Value::string(node.text);
        }
        return {};
    }

private:
    // One element being decoded: the element its href leads to (or itself), counted against the budget and
    // held as open while its value is read, so that a reference back into it is a cycle.
    struct Visit {
        Visit(Reader& reader, const XmlNode& element)
            : reader(reader), budget(reader.budget_), node(reader.target(element)) {
            // When this throws, the destructor does not run, because the Visit was never fully
            // constructed. The entry in open_ therefore stays until the outer Visit that inserted
            // it removes it.
            if (reader.open_.contains(&node))
                malformed(QStringLiteral("referências em ciclo no elemento %1").arg(element.name));
            reader.open_.insert(&node);
        }
        // Removing the element allows siblings to refer to the same id one after the other. Only a
        // reference made while the element is still being decoded counts as a cycle.
        ~Visit() { reader.open_.remove(&node); }
        Reader& reader;
        DecodeBudget::Visit budget;
        const XmlNode& node;
    };

    // Covers the whole Body, as referenced elements may stand beside the operation element and not
    // inside it. The explicit stack keeps deeply nested input from using up the call stack.
    void index(const XmlNode& body) {
        std::vector<const XmlNode*> pending{&body};
        while (!pending.empty()) {
            const XmlNode* node = pending.back();
            pending.pop_back();
            if (const QString* id = node->attribute(QString(), QStringLiteral("id")))
                ids_.emplace(*id, node);
            for (const auto& c : node->children)
                pending.push_back(c.get());
        }
    }

    // The element an href chain ends at; a chain that comes back to an element it passed is a cycle.
    const XmlNode& target(const XmlNode& element) {
        // If an element refers to "#b", b refers to "#c" and c has no href, the result is c after
        // two hops. An element that refers to its own id is caught on the first hop, since it is
        // already in passed.
        const XmlNode* node = &element;
        QSet<const XmlNode*> passed;
        while (const QString* href = node->attribute(QString(), QStringLiteral("href"))) {
            if (!href->startsWith(QLatin1Char('#')))
                malformed(QStringLiteral("referência externa '%1' no elemento %2").arg(*href, node->name));
            const auto it = ids_.find(href->mid(1));
            if (it == ids_.end())
                malformed(QStringLiteral("referência '%1' sem elemento com esse id").arg(*href));
            // Every hop is charged, so long chains draw on the same budget as the decoded
            // elements.
            budget_.spend();
            passed.insert(node);
            node = it->second;
            if (passed.contains(node))
                malformed(QStringLiteral("referências em ciclo"));
        }
        return *node;
    }

    Value decodeScalar(const XmlNode& node, Scalar scalar) {
        // The node is already open through the Visit in decode. Calling decodeVariant here would
        // open it a second time and report a cycle that does not exist.
        if (scalar == Scalar::Variant)
            return Value::variant(variantAt(node));
        return xsd::scalarValue(scalar, node.text, node.name);
    }

    QVariant decodeVariant(const XmlNode& element) {
        const Visit visit(*this, element);
        return variantAt(visit.node);
    }

    // The Variant an element already reached (through its href, if any) holds.
    QVariant variantAt(const XmlNode& node) {
        if (isNilElement(node))
            return QVariant();
        const auto type = node.qnameAttribute(xsiNs, QStringLiteral("type"));
        // Without an xsi:type the text is kept as a string, and so is the text of a type outside
        // the xsd namespace further down.
        if (!type)
            return node.text;
        if (type->first == encNs && type->second == QLatin1String("Array")) {
            QVariantList list;
            // Items are taken in document order whatever their element names. Each one goes
            // through decodeVariant, so it may be an href and is checked for cycles.
            for (const auto& c : node.children)
                list << decodeVariant(*c);
            return list;
        }
        if (type->first != xsdNs)
            return node.text;
        return xsd::variantValue(type->second, node.text, node.name);
    }

    Value decodeContract(const XmlNode& node, const ClassDecl* expected) {
        // Members are looked up in the class that sentClass returns, which need not be the
        // expected one.
        const ClassDecl* cls = sentClass(registry_, node, expected);
        auto contract = std::make_unique<Contract>(cls);
        for (const auto& child : node.children) {
            const MemberDecl* m = cls->member(child->name);
            if (!m)
                continue; // peers add fields over time
            // The href has to be followed first, because the nil mark may sit on the referenced
            // element. For a member that is not nil, decode follows the same chain again and its
            // hops are charged twice.
            if (isNilElement(target(*child)))
                continue; // a nil member stays unset
            contract->set(m->name, decode(*child, m->type));
        }
        return Value::contract(std::move(contract));
    }

    // The length is the number of child elements. The size stated in arrayType is not consulted,
    // and neither are the names of the items.
    Value decodeArray(const XmlNode& node, const ArrayDecl* decl) {
        auto array = std::make_unique<Array>(decl);
        for (const auto& child : node.children)
            array->append(decode(*child, decl->item));
        return Value::array(std::move(array));
    }

    const Registry& registry_;
    std::multimap<QString, const XmlNode*> ids_;
    DecodeBudget budget_;
    // Holds the elements reached after following hrefs, not the ones carrying the href, so
    // different references to one element are recognised as the same.
    QSet<const XmlNode*> open_;
};

} // namespace

QString writeRequest(const Registry& registry, const InterfaceDecl& interface, const OperationDecl& operation,
                     const Arguments& arguments) {
    // Arguments are checked before anything is written, so the writer can rely on their names and
    // types.
    checkArguments(operation, arguments);
    const auto entry = registry.interfaceEntry(&interface);
    if (!entry)
        throw std::invalid_argument(
            QStringLiteral("a interface %1 não está registrada").arg(interface.name).toStdString());
    QString body;
    Writer(registry, &body).writeEnvelope(interface, operation, entry->nameSpace, arguments);
    return xmlDeclaration(entry->encoding) + body;
}

std::variant<CallResult, Fault> readResponse(const Registry& registry, const InterfaceDecl& interface,
                                             const OperationDecl& operation, const QByteArray& xml) {
    const ParsedEnvelope envelope = parseEnvelope(xml);
    // A fault is returned before the response element is looked at, since it takes the place of
    // the response in the Body.
    if (auto fault = envelope.fault())
        return *fault;
    const XmlNode* response = envelope.first();
    if (!response)
        malformed(QStringLiteral("Body sem resposta da operação %1").arg(operation.name));
    (void)interface;
    Reader reader(registry, *envelope.body, envelope.elements);
    CallResult result;
    // Index of the first accessor that can be an out value. With a result it becomes 1, so a
    // result element that happens to share a parameter's name is not read as that parameter.
    size_t next = 0;
    if (operation.result) {
        if (response->children.empty())
            malformed(QStringLiteral("a resposta de %1 não traz o resultado").arg(operation.name));
        result.result = reader.decode(*response->children.front(), *operation.result);
        next = 1;
    }
    for (const ParamDecl& p : operation.params) {
        if (p.mode == ParamMode::Const)
            continue;
        // The first element with the parameter's name is used. A parameter that the response does
        // not carry gets no entry in outValues.
        for (size_t i = next; i < response->children.size(); ++i) {
            if (response->children[i]->name == p.name) {
                result.outValues.push_back({p.name, reader.decode(*response->children[i], p.type)});
                break;
            }
        }
    }
    return result;
}

Request readRequest(const Registry& registry, const InterfaceDecl& interface, const QByteArray& xml) {
    const ParsedEnvelope envelope = parseEnvelope(xml);
    const XmlNode* call = envelope.first();
    if (!call)
        malformed(QStringLiteral("Body sem operação"));
    Request request;
    request.operation = interface.operation(call->name);
    if (!request.operation)
        malformed(QStringLiteral("%1 não é operação de %2").arg(call->name, interface.name));
    const auto entry = registry.interfaceEntry(&interface);
    // The name alone is not enough: the call element must also be in the namespace registered for
    // the interface.
    if (!entry || call->nsUri != entry->nameSpace)
        malformed(QStringLiteral("a operação %1 não está no namespace da interface").arg(call->name));
    Reader reader(registry, *envelope.body, envelope.elements);
    for (const auto& child : call->children) {
        // Stricter than decodeContract, which skips unknown members: here an unknown element, or
        // one naming an out parameter, rejects the whole request. Input parameters that are absent
        // are not reported, so the caller has to expect gaps in the arguments.
        const ParamDecl* p = request.operation->param(child->name);
        if (!p || p->mode == ParamMode::Out)
            malformed(QStringLiteral("%1 não é parâmetro de entrada de %2").arg(child->name, call->name));
        request.arguments.push_back({p->name, reader.decode(*child, p->type)});
    }
    return request;
}

} // namespace rpc
} // namespace soap
