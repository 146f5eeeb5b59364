// The registries' rules, each beside its counter-case, on a small fixture of hand-made declarations.

#include "platform/soap/Registry.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace soap;

namespace {

// adopt takes the unique_ptr and hands back a plain pointer, so the pointers below belong to the
// registry and are used only while the Fixture lives. Adopting is not registering: interfaces()
// and types() start empty, and a case that needs a registration makes it itself, which also lets
// it choose the order on which several results depend.
struct Fixture {
    Registry registry;
    InterfaceDecl* service = nullptr;
    InterfaceDecl* other = nullptr;
    ClassDecl* typeClass = nullptr;    // Booking2, XML name Booking
    ClassDecl* elementClass = nullptr; // Booking, derives from Booking2
    ClassDecl* unregistered = nullptr;
    ArrayDecl* numbered = nullptr; // ArrayOfX2, XML name ArrayOfX
    ArrayDecl* plain = nullptr;    // ArrayOfX

    Fixture() {
        // An interface made here gets one operation, Buscar, with no result and no declared
        // parameters. The parameter-info case still records protocolo for it, so RegisterParamInfo
        // does not depend on the declaration listing that parameter.
        auto iface = [&](const char* name) {
            auto d = std::make_unique<InterfaceDecl>();
            d->unit = QStringLiteral("U");
            d->name = QLatin1String(name);
            d->operations.push_back(OperationDecl{QStringLiteral("Buscar"), std::nullopt, {}});
            return registry.adopt(std::move(d));
        };
        service = iface("IService");
        other = iface("IOther");
        typeClass =
            registry.adopt(std::make_unique<ClassDecl>(QStringLiteral("U"), QStringLiteral("Booking2")));
        elementClass =
            registry.adopt(std::make_unique<ClassDecl>(QStringLiteral("U"), QStringLiteral("Booking")));
        // The base link lets a name registered for Booking2 be found when Booking is asked;
        // without it the inherited lookup of Itens would have nothing to follow.
        elementClass->base = typeClass;
        unregistered =
            registry.adopt(std::make_unique<ClassDecl>(QStringLiteral("U"), QStringLiteral("Solto")));
        numbered =
            registry.adopt(std::make_unique<ArrayDecl>(QStringLiteral("U"), QStringLiteral("ArrayOfX2")));
        plain = registry.adopt(std::make_unique<ArrayDecl>(QStringLiteral("U"), QStringLiteral("ArrayOfX")));
    }
};

const QString ns = QStringLiteral("http://example.invalid/ns");

// Returns the declaration's name, not the XML name, because twins share the XML name: for Booking
// the answer is Booking2 or Booking, depending on which declaration was found. An empty lookup
// gives (none) instead of being dereferenced.
QString lookupName(const Registry& r, const QString& uri, const QString& xml) {
    const auto t = r.findXmlType(uri, xml);
    return t ? t->info->name : QStringLiteral("(none)");
}

// run makes its registrations on the fixture and folds what it observed into one string, so
// counts, names and flags can be compared with expected in a single step.
struct Case {
    const char* rule;
    std::function<QString(Fixture&)> run;
    QString expected;
};

} // namespace

TEST(SoapRegistry, RulesAndTheirCounterCases) {
    const std::vector<Case> cases = {
        {"first RegisterInterface wins",
         [](Fixture& f) {
             // The second call differs in both namespace and encoding. If the last call won, the
             // result would be urn:b UTF-8, and a merge would mix the two; urn:a utf-8 shows that
             // the second call changed neither.
             f.registry.RegisterInterface(f.service, QStringLiteral("urn:a"), QStringLiteral("utf-8"));
             f.registry.RegisterInterface(f.service, QStringLiteral("urn:b"), QStringLiteral("UTF-8"));
             return f.registry.interfaceEntry(f.service)->nameSpace + ' ' +
                    f.registry.interfaceEntry(f.service)->encoding;
         },
         "urn:a utf-8"},
        {"counter-case: another interface registers beside it",
         [](Fixture& f) {
             f.registry.RegisterInterface(f.service, QStringLiteral("urn:a"), {});
             f.registry.RegisterInterface(f.other, QStringLiteral("urn:b"), {});
             return QString::number(f.registry.interfaces().size());
         },
         "2"},
        {"a class repeats only by class and Name: same pair ignored",
         [](Fixture& f) {
             f.registry.RegisterXSClass(f.typeClass, ns, QStringLiteral("Booking2"),
                                        QStringLiteral("Booking"));
             // Class and Name repeat while the XML name differs. The count of 1 shows that no
             // second entry was made, and the XML name Booking that the existing entry was not
             // altered.
             f.registry.RegisterXSClass(f.typeClass, ns, QStringLiteral("Booking2"), QStringLiteral("Other"));
             return QString::number(f.registry.types().size()) + ' ' + f.registry.types()[0].xmlName();
         },
         "1 Booking"},
        {"counter-case: the same class under another Name is a second registration",
         [](Fixture& f) {
             f.registry.RegisterXSClass(f.typeClass, ns, QStringLiteral("Booking2"),
                                        QStringLiteral("Booking"));
             f.registry.RegisterXSClass(f.typeClass, ns, QStringLiteral("BookingB"), {});
             return QString::number(f.registry.types().size());
         },
         "2"},
        {"an XS info repeats only by type and Name",
         [](Fixture& f) {
             f.registry.RegisterXSInfo(f.plain, ns, QStringLiteral("ArrayOfX"), {});
             // This call repeats type and Name with another namespace and is dropped; the next
             // keeps the Name but changes the type and is added. That gives 2 entries, with the
             // first namespace still held for plain.
             f.registry.RegisterXSInfo(f.plain, QStringLiteral("urn:elsewhere"), QStringLiteral("ArrayOfX"),
                                       {});
             f.registry.RegisterXSInfo(f.numbered, ns, QStringLiteral("ArrayOfX"), {});
             return QString::number(f.registry.types().size()) + ' ' + f.registry.registration(f.plain)->uri;
         },
         "2 http://example.invalid/ns"},
        {"lookup by namespace and XML name: type class registered first wins",
         [](Fixture& f) {
             // Both classes answer to the XML name Booking in ns: Booking2 through its explicit
             // XML name, Booking through its Name, which serves as XML name when the last argument
             // is empty. The lookup returns the one registered earlier.
             f.registry.RegisterXSClass(f.typeClass, ns, QStringLiteral("Booking2"),
                                        QStringLiteral("Booking"));
             f.registry.RegisterXSClass(f.elementClass, ns, QStringLiteral("Booking"), {});
             return lookupName(f.registry, ns, QStringLiteral("Booking"));
         },
         "Booking2"},
        {"counter-case: element class registered first is what the lookup finds",
         [](Fixture& f) {
             f.registry.RegisterXSClass(f.elementClass, ns, QStringLiteral("Booking"), {});
             f.registry.RegisterXSClass(f.typeClass, ns, QStringLiteral("Booking2"),
                                        QStringLiteral("Booking"));
             return lookupName(f.registry, ns, QStringLiteral("Booking"));
         },
         "Booking"},
        {"numbered array first: its plain twin is not found by XML name",
         [](Fixture& f) {
             f.registry.RegisterXSInfo(f.numbered, ns, QStringLiteral("ArrayOfX2"),
                                       QStringLiteral("ArrayOfX"));
             f.registry.RegisterXSInfo(f.plain, ns, QStringLiteral("ArrayOfX"), {});
             // The second lookup asks for the same XML name in a namespace where nothing is
             // registered; (none) shows that the namespace is part of the key and that there is no
             // fallback to the name alone.
             return lookupName(f.registry, ns, QStringLiteral("ArrayOfX")) + ' ' +
                    lookupName(f.registry, QStringLiteral("urn:other"), QStringLiteral("ArrayOfX"));
         },
         "ArrayOfX2 (none)"},
        {"method info: found without regard to case, added when missing, all three values replaced",
         [](Fixture& f) {
             f.registry.RegisterInterface(f.service, ns, {});
             f.registry.RegisterMethodInfo(f.service, QStringLiteral("Buscar"), QStringLiteral("X"),
                                           AttributeText::returnName(QStringLiteral("A")), 5);
             // BUSCAR must hit the entry made for Buscar, hence a count of 1. Its empty external
             // name replaces X, and the flags go from 5 to 1; had they been OR-ed, 5 | 1 would
             // still read 5.
             f.registry.RegisterMethodInfo(f.service, QStringLiteral("BUSCAR"), {},
                                           AttributeText::returnName(QStringLiteral("BuscarResult")), 1);
             const auto entry = f.registry.interfaceEntry(f.service);
             const auto* m = entry->method(QStringLiteral("buscar"));
             // The two-string arg fills %2 and %3 in one pass, so an empty external name still
             // takes its place, and the brackets around %2 make it visible.
             return QStringLiteral("%1 [%2] %3 %4")
                 .arg(entry->methods.size())
                 .arg(m->externalName, m->returnName.toText())
                 .arg(m->flags);
         },
         "1 [] [ReturnName=\"BuscarResult\"] 1"},
        {"param info: flags OR-ed, namespace text replaced, parameter found without regard to case",
         [](Fixture& f) {
             f.registry.RegisterInterface(f.service, ns, {});
             f.registry.RegisterParamInfo(f.service, QStringLiteral("Buscar"), QStringLiteral("protocolo"),
                                          {}, AttributeText::parse(QStringLiteral("[Namespace=\"urn:a\"]")),
                                          4);
             // Flags accumulate, 4 | 8 = 12, while the attribute text is overwritten as a whole:
             // the earlier Namespace part is gone, not merged with ArrayItemName. described=0
             // shows that a method entry made by parameter infos alone is not marked as described.
             f.registry.RegisterParamInfo(f.service, QStringLiteral("buscar"), QStringLiteral("Protocolo"),
                                          {}, AttributeText::parse(QStringLiteral("[ArrayItemName=\"int\"]")),
                                          8);
             const auto entry = f.registry.interfaceEntry(f.service);
             const auto* m = entry->method(QStringLiteral("Buscar"));
             const auto* p = m->param(QStringLiteral("PROTOCOLO"));
             return QStringLiteral("%1 %2 %3 described=%4")
                 .arg(m->params.size())
                 .arg(p->flags)
                 .arg(p->nameSpace.toText())
                 .arg(m->described);
         },
         "1 12 [ArrayItemName=\"int\"] described=0"},
        {"calls whose target is missing do nothing",
         [](Fixture& f) {
             // The interface is registered only after these calls, so the zeros show two things:
             // the calls did not fail or create an entry, and they were not held back and applied
             // once the interface appeared.
             f.registry.RegisterDefaultSOAPAction(f.service, QStringLiteral("x"));
             f.registry.RegisterInvokeOptions(f.service, Registry::ioDocument);
             f.registry.RegisterMethodInfo(f.service, QStringLiteral("Buscar"), {}, {}, 5);
             f.registry.RegisterParamInfo(f.service, QStringLiteral("Buscar"), QStringLiteral("p"), {}, {},
                                          4);
             f.registry.RegisterExternalPropName(
                 f.unregistered, QStringLiteral("Itens"),
                 AttributeText::parse(QStringLiteral("[ArrayItemName=\"I\"]")));
             f.registry.RegisterInterface(f.service, ns, {});
             const auto e = f.registry.interfaceEntry(f.service);
             return QStringLiteral("%1 %2 %3 %4")
                 .arg(e->hasDefaultAction)
                 .arg(e->invokeOptions)
                 .arg(e->methods.size())
                 .arg(f.registry.types().size());
         },
         "0 0 0 0"},
        {"counter-case: an external property name of a registered class is kept, also for its element class",
         [](Fixture& f) {
             f.registry.RegisterXSClass(f.typeClass, ns, QStringLiteral("Booking2"),
                                        QStringLiteral("Booking"));
             f.registry.RegisterExternalPropName(
                 f.typeClass, QStringLiteral("Itens"),
                 AttributeText::parse(QStringLiteral("[ArrayItemName=\"Table1\"]")));
             const auto direct = f.registry.externalPropName(f.typeClass, QStringLiteral("Itens"));
             // elementClass is not registered in this case; its answer comes through base from
             // typeClass.
             const auto inherited = f.registry.externalPropName(f.elementClass, QStringLiteral("Itens"));
             return direct->arrayItemName() + ' ' + inherited->arrayItemName();
         },
         "Table1 Table1"},
        {"action regime: a registered pattern replaces %operationName%",
         [](Fixture& f) {
             f.registry.RegisterInterface(f.service, QStringLiteral("urn:U_VQH-IVQH"), {});
             f.registry.RegisterDefaultSOAPAction(f.service,
                                                  QStringLiteral("urn:U_VQH-IVQH#%operationName%"));
             return f.registry.soapAction(f.service, QStringLiteral("ConsultaNotasDestinadas"));
         },
         "urn:U_VQH-IVQH#ConsultaNotasDestinadas"},
        {"action regime: a registered empty action is sent empty",
         [](Fixture& f) {
             f.registry.RegisterInterface(f.service, QStringLiteral("urn:x"), {});
             // Registered but empty differs from not registered: here the action stays empty,
             // while the next case, without this call, falls back to urn:x#execute. The angle
             // brackets make the empty string visible.
             f.registry.RegisterDefaultSOAPAction(f.service, {});
             return QStringLiteral("<%1>").arg(f.registry.soapAction(f.service, QStringLiteral("execute")));
         },
         "<>"},
        {"action regime: without a registered action, namespace # operation",
         [](Fixture& f) {
             f.registry.RegisterInterface(f.service, QStringLiteral("urn:x"), {});
             return f.registry.soapAction(f.service, QStringLiteral("execute"));
         },
         "urn:x#execute"},
        {"action regime: the pattern without %operationName% stays as registered",
         [](Fixture& f) {
             f.registry.RegisterInterface(f.service, QStringLiteral("urn:x"), {});
             f.registry.RegisterDefaultSOAPAction(f.service, QStringLiteral("urn:fixed"));
             return f.registry.soapAction(f.service, QStringLiteral("execute"));
         },
         "urn:fixed"},
    };
    for (const Case& c : cases) {
        // A fresh registry per case, since repeats are ignored and order decides lookups; a shared
        // one would let earlier cases change later results.
        Fixture f;
        EXPECT_EQ(c.run(f), c.expected) << c.rule;
    }
}

TEST(SoapRegistry, AttributeTextsAreStoredParsedAndWrittenBackAsGiven) {
    struct Row {
        QString text;
        QString ns, item, returnName;
    };
    const std::vector<Row> good = {
        {QStringLiteral("[ArrayItemName=\"Table1\"]"), {}, QStringLiteral("Table1"), {}},
        {QStringLiteral("[ReturnName=\"GerarEncaixeRetiraResult\"]"),
         {},
         {},
         QStringLiteral("GerarEncaixeRetiraResult")},
        {QStringLiteral("[Namespace=\"urn:a\", ArrayItemName=\"Pedido\"]"),
         QStringLiteral("urn:a"),
         QStringLiteral("Pedido"),
         {}},
        {QString(), {}, {}, {}},
    };
    for (const Row& r : good) {
        const AttributeText a = AttributeText::parse(r.text);
        EXPECT_EQ(a.nameSpace(), r.ns) << r.text.toStdString();
        EXPECT_EQ(a.arrayItemName(), r.item) << r.text.toStdString();
        EXPECT_EQ(a.returnName(), r.returnName) << r.text.toStdString();
        // Text to parts and back must give the same text, including the row with both keys, its
        // comma and its space. The empty row stands for no attribute at all and yields three empty
        // parts.
        EXPECT_EQ(a.toText(), r.text);
    }
    // Near misses of the accepted form, which must throw rather than be half read: no brackets, no
    // quotes, an unknown key, ArrayItemName ahead of Namespace with no space after the comma, a
    // repeated key, an unclosed quote.
    for (const char* bad : {"ArrayItemName=\"x\"", "[ArrayItemName=x]", "[Other=\"x\"]",
                            "[ArrayItemName=\"x\",Namespace=\"y\"]",
                            "[ArrayItemName=\"x\", ArrayItemName=\"y\"]", "[ArrayItemName=\"x]"})
        EXPECT_THROW(AttributeText::parse(QLatin1String(bad)), std::invalid_argument) << bad;
}
