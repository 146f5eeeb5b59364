// Contract instances over their class declarations.

#include "platform/soap/Contract.h"
#include "platform/soap/DocumentCodec.h"
#include "tests/common/TestSupport.h"
#include "tests/soap/ContractFixture.h"
#include "tests/soap/SoapTestSupport.h"

#include <QDomDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdint>

using namespace soap;

namespace {
// Freed objects are compared by address only, never reached through.
std::uintptr_t endereco(const void* objeto) {
    return reinterpret_cast<std::uintptr_t>(objeto);
}
} // namespace

// One record goes through the whole test: its member order and defaults are read, then writes of
// right and wrong kinds are tried on it, and at last it is moved into an array. Later checks rely
// on the 42 that the first row stores.
TEST(SoapContract, MembersInWireOrderHoldTypedValuesAndArraysOwnTheirRecords) {
    const auto registry = registryOf({QStringLiteral("WS_MDE")});
    const auto entry = registry->findXmlType(QStringLiteral("urn:U_VQH"), QStringLiteral("NFeStruct"));
    const auto array = registry->findXmlType(QStringLiteral("urn:U_VQH"), QStringLiteral("NFeStructArray"));
    ASSERT_TRUE(entry && array);
    const auto* cls = static_cast<const ClassDecl*>(entry->info);

    auto nota = std::make_unique<Contract>(cls);
    QStringList order;
    for (size_t i = 0; i < nota->size(); ++i)
        order << nota->memberAt(i).name;
    EXPECT_EQ(order, QStringList({"chave", "situacao", "serie", "dtautorizacao", "dtemissao",
                                  "dtcancelamento", "docdestinatario", "nomedestinatario", "cnpj", "nnf",
                                  "codnf", "xmldestinatario", "eventos", "email"}));
    EXPECT_EQ(nota->get(QStringLiteral("chave")).toString(), "") << "a new string member is empty";
    EXPECT_EQ(nota->get(QStringLiteral("nnf")).toInteger(), 0) << "a new Integer member is zero";

    struct Row {
        const char* member;
        Value (*value)();
        bool accepted;
    };
    // The kind of the value must match, not just its content: nnf takes integer 42 but refuses
    // int64 42 and the string "42". The last row names a member the class does not have, which is
    // expected to fail with the same exception.
    const Row rows[] = {
        {"nnf", [] { return Value::integer(42); }, true},
        {"nnf", [] { return Value::string(QStringLiteral("42")); }, false},
        {"nnf", [] { return Value::int64(42); }, false},
        {"chave", [] { return Value::string(QStringLiteral("3519")); }, true},
        {"chave", [] { return Value::integer(3519); }, false},
        {"chave", [] { return Value::variant(QStringLiteral("3519")); }, false},
        {"naoExiste", [] { return Value::string({}); }, false},
    };
    for (const Row& r : rows) {
        if (r.accepted) {
            EXPECT_NO_THROW(nota->set(QLatin1String(r.member), r.value())) << r.member;
        } else {
            EXPECT_THROW(nota->set(QLatin1String(r.member), r.value()), std::invalid_argument) << r.member;
        }
    }
    EXPECT_EQ(nota->get(QStringLiteral("nnf")).toInteger(), 42)
        << "a refused value leaves the member as it was";
    // Reading an Integer through the string accessor throws instead of converting. The cast to
    // void only marks the result as unused on purpose.
    EXPECT_THROW((void)nota->get(QStringLiteral("nnf")).toString(), std::logic_error);

    auto notas = std::make_unique<Array>(static_cast<const ArrayDecl*>(array->info));
    // Taken before the move because nota is null afterwards. The pointer stays usable as long as
    // the array keeps the same object, which is what the check on item 0 compares.
    const Contract* held = nota.get();
    notas->append(Value::contract(std::move(nota)));
    notas->append(Value());
    EXPECT_THROW(notas->append(Value::string(QStringLiteral("x"))), std::invalid_argument);
    // Two appends were accepted and the string was refused, so a size of 2 also shows that a
    // refused append adds nothing. The assert stops the test before at() is called with an index
    // that may not exist.
    ASSERT_EQ(notas->size(), 2u);
    EXPECT_EQ(notas->at(0).contract(), held) << "the array owns the record it was given";
    EXPECT_TRUE(notas->at(1).isNil());
}

namespace {

// Shared setup for the tests below. registry must stay the first member: members are initialised
// in declaration order and the class and array declarations are looked up through it. They are
// plain pointers, so they must not be used once this object is gone.
struct FixtureInstances {
    std::unique_ptr<Registry> registry = fixtureRegistry();
    const ClassDecl* pedido = classNamed(*registry, "Pedido");
    const ClassDecl* item = classNamed(*registry, "Item");
    const ArrayDecl* itens = static_cast<const ArrayDecl*>(
        registry
            ->findXmlType(QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture"),
                          QStringLiteral("ArrayOfItem"))
            ->info);

    // Writes nome alone; preco and sub are left for the tests that need them.
    std::unique_ptr<Contract> newItem(const QString& nome) const {
        auto i = std::make_unique<Contract>(item);
        i->set(QStringLiteral("nome"), Value::string(nome));
        return i;
    }
    // The member elements a request carries for this instance, in wire order.
    QStringList written(std::unique_ptr<Contract> pedido) const {
        // Runs the real writer and parses its text again, so the names reflect what goes on the
        // wire. The instance is consumed here, so a caller that wants to check its flags has to do
        // so before the call. Inside this method pedido means the parameter, which hides the class
        // declaration of the same name.
        const InterfaceDecl& fixture = *registry->interfaceDecl(QStringLiteral("IFixture"));
        Arguments args;
        args.push_back({QStringLiteral("pedido"), Value::contract(std::move(pedido))});
        const QString xml =
            document::writeRequest(*registry, fixture, *fixture.operation(QStringLiteral("Enviar")), args);
        const auto envelope = parseEnvelope(xml.toUtf8());
        QStringList names;
        // first() is the operation element, its first child is the pedido parameter, and the
        // children of that are the members. Having an xsi:nil attribute at all is enough for the
        // "=nil" suffix; its value is not looked at.
        for (const auto& m : envelope.first()->children.at(0)->children)
            names << m->name + (m->attribute(QLatin1String(XsiNs), QStringLiteral("nil")) ? "=nil" : "");
        return names;
    }
};

} // namespace

// A fresh Pedido gives numero and anexo=nil. The rows then write one optional member each into a
// new Pedido and expect exactly one more element, three in all.
TEST(SoapContract, ANewInstanceWritesOnlyItsRequiredMembersAndAnyWriteMakesAnOptionalOnePresent) {
    FixtureInstances f;
    EXPECT_EQ(f.written(std::make_unique<Contract>(f.pedido)), QStringList({"numero", "anexo=nil"}))
        << "optional members stay out until written; required ones are always there";

    struct Row {
        const char* member;
        Value (*value)();
        const char* element; // as written
    };
    // The values are zero, false, empty or nil on purpose: they look like a member nobody touched,
    // so only the flag can explain the element. Nil shows up as xsi:nil for cliente and extra, but
    // as an itens element without it for the array.
    const Row rows[] = {
        {"obs", [] { return Value::string(QString()); }, "obs"},
        {"codigo", [] { return Value::integer(0); }, "codigo"},
        {"pago", [] { return Value::boolean(false); }, "pago"},
        {"cliente", [] { return Value(); }, "cliente=nil"},
        {"situacao", [] { return Value::enumeration(0); }, "situacao"},
        {"extra", [] { return Value::variant(QVariant()); }, "extra=nil"},
        {"itens", [] { return Value(); }, "itens"},
    };
    for (const Row& r : rows) {
        auto pedido = std::make_unique<Contract>(f.pedido);
        const QString member = QLatin1String(r.member);
        EXPECT_FALSE(pedido->isSpecified(member)) << r.member;
        pedido->set(member, r.value());
        EXPECT_TRUE(pedido->isSpecified(member))
            << r.member << ": the write raises the flag whatever the value";
        const QStringList names = f.written(std::move(pedido));
        EXPECT_EQ(names.size(), 3) << r.member;
        EXPECT_TRUE(names.contains(QLatin1String(r.element)))
            << r.member << " -> " << names.join(' ').toStdString();
    }
    // Nil in an optional member that is not nillable: the flag is up, but the element is left out.
    auto pedido = std::make_unique<Contract>(f.pedido);
    pedido->set(QStringLiteral("emitido"), Value());
    EXPECT_TRUE(pedido->isSpecified(QStringLiteral("emitido")));
    EXPECT_EQ(f.written(std::move(pedido)), QStringList({"numero", "anexo=nil"}));
}

// set returns the value it displaces, so ownership flows back to the caller: nil on the first
// write, the first Item on the second. The owner pointers are checked after the steps to follow
// who holds each object.
TEST(SoapContract, ASecondWriteKeepsTheFlagAndHandsTheReplacedObjectBack) {
    FixtureInstances f;
    auto pedido = std::make_unique<Contract>(f.pedido);
    auto first = f.newItem(QStringLiteral("primeiro"));
    const Contract* firstRaw = first.get();
    EXPECT_TRUE(pedido->set(QStringLiteral("cliente"), Value::contract(std::move(first))).isNil());
    EXPECT_EQ(firstRaw->owner(), pedido.get());

    // The returned value has to be kept in a variable: it now holds the first object, and the
    // owner check below still reads that object through firstRaw.
    Value replaced =
        pedido->set(QStringLiteral("cliente"), Value::contract(f.newItem(QStringLiteral("segundo"))));
    EXPECT_TRUE(pedido->isSpecified(QStringLiteral("cliente")));
    ASSERT_EQ(replaced.contract(), firstRaw) << "the first object comes back to the caller";
    EXPECT_EQ(firstRaw->owner(), nullptr);
    EXPECT_EQ(pedido->get(QStringLiteral("cliente")).contract()->get(QStringLiteral("nome")).toString(),
              "segundo");

    // Strings are copies; the flag is never lowered.
    pedido->set(QStringLiteral("obs"), Value::string(QStringLiteral("a")));
    EXPECT_EQ(pedido->set(QStringLiteral("obs"), Value::string(QStringLiteral("b"))).toString(), "a");
    EXPECT_TRUE(pedido->isSpecified(QStringLiteral("obs")));

    // An array is moved in: the caller's handle is gone, the items belong to the instance.
    auto itens = std::make_unique<Array>(f.itens);
    itens->append(Value::contract(f.newItem(QStringLiteral("linha"))));
    const Array* itensRaw = itens.get();
    pedido->set(QStringLiteral("itens"), Value::array(std::move(itens)));
    EXPECT_EQ(itens, nullptr);
    EXPECT_EQ(itensRaw->owner(), pedido.get());
    // Ownership goes level by level: the item's owner is the array, and the array's owner is the
    // Pedido.
    EXPECT_EQ(pedido->array(QStringLiteral("itens"))->at(0).contract()->owner(), itensRaw);

    // An object cannot be given to itself or to one of its descendants: refused, and the caller keeps it.
    Value root = Value::contract(f.newItem(QStringLiteral("raiz")));
    // root goes on owning the object, while raiz and filho are plain pointers used to look at the
    // tree: raiz holds filho in its sub member.
    Contract* raiz = root.contract();
    raiz->set(QStringLiteral("sub"), Value::contract(f.newItem(QStringLiteral("filho"))));
    Contract* filho = raiz->child(QStringLiteral("sub"));
    // Accepting raiz here would close a ring in which raiz and filho own each other and nothing
    // outside holds them. The next line tries raiz with itself. Both calls move from the same
    // root, which works only because a refused set leaves the argument untouched.
    EXPECT_THROW(filho->set(QStringLiteral("sub"), std::move(root)), std::invalid_argument);
    EXPECT_THROW(raiz->set(QStringLiteral("sub"), std::move(root)), std::invalid_argument);
    EXPECT_EQ(root.contract(), raiz) << "a refused value stays with the caller";
    // The refused self-assignment must not have displaced the child that was already in sub.
    EXPECT_EQ(raiz->child(QStringLiteral("sub")), filho);
    // The value that was refused twice is now accepted by an array, so it was still whole and free
    // to be given away.
    auto holder = std::make_unique<Array>(f.itens);
    EXPECT_NO_THROW(holder->append(std::move(root)));
    EXPECT_EQ(raiz->owner(), holder.get());
}

// Notes the address of each object reported as freed and compares the sequence with the
// declaration order. The addresses are collected while the objects live, since the handles are
// empty after the moves and the objects themselves are gone by the time of the comparison.
TEST(SoapContract, TeardownFreesArrayItemsFirstThenOwnedObjectsInDeclarationOrder) {
    FixtureInstances f;
    std::vector<std::uintptr_t> freed;
    // The observer is shared state reached through a reference, and this lambda captures the local
    // freed vector. It therefore has to be cleared before the test ends, or a later release would
    // write to a vector that no longer exists.
    releaseObserver() = [&freed](const void* object) { freed.push_back(endereco(object)); };

    auto pedido = std::make_unique<Contract>(f.pedido);
    auto cliente = f.newItem(QStringLiteral("cliente"));
    auto clientePreco = std::make_unique<XsDecimal>(QStringLiteral("1.50"));
    const auto clientePrecoRaw = endereco(clientePreco.get());
    cliente->set(QStringLiteral("preco"), Value::decimal(std::move(clientePreco)));
    const auto clienteRaw = endereco(cliente.get());
    auto emitido = std::make_unique<XsDateTime>(QStringLiteral("2024-03-01T10:20:30-03:00"));
    const auto emitidoRaw = endereco(emitido.get());
    auto total = std::make_unique<XsDecimal>(QStringLiteral("10.00"));
    const auto totalRaw = endereco(total.get());
    // Shared rather than uniquely owned, so the use count tells who holds the document: 2 while
    // both the test and the Pedido have it, 1 after the teardown.
    auto schema = std::make_shared<QDomDocument>();
    schema->setContent(QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>"));
    auto itens = std::make_unique<Array>(f.itens);
    auto l1 = f.newItem(QStringLiteral("l1"));
    auto l2 = f.newItem(QStringLiteral("l2"));
    auto l2Preco = std::make_unique<XsDecimal>(QStringLiteral("2"));
    const auto l2PrecoRaw = endereco(l2Preco.get());
    l2->set(QStringLiteral("preco"), Value::decimal(std::move(l2Preco)));
    const auto l1Raw = endereco(l1.get());
    const auto l2Raw = endereco(l2.get());
    itens->append(Value::contract(std::move(l1)));
    // A nil between the two records checks that teardown steps over it and still reaches l2.
    itens->append(Value());
    itens->append(Value::contract(std::move(l2)));
    // Written in another order than declared: teardown follows the declaration, not the writes.
    pedido->set(QStringLiteral("total"), Value::decimal(std::move(total)));
    pedido->set(QStringLiteral("schema"), Value::xmlDocument(schema));
    pedido->set(QStringLiteral("emitido"), Value::dateTime(std::move(emitido)));
    pedido->set(QStringLiteral("itens"), Value::array(std::move(itens)));
    pedido->set(QStringLiteral("cliente"), Value::contract(std::move(cliente)));
    const auto pedidoRaw = endereco(pedido.get());
    EXPECT_EQ(schema.use_count(), 2);

    // The reset is what triggers the releases. The observer is removed right after it, so what is
    // freed at the end of the test is not recorded.
    pedido.reset();
    releaseObserver() = nullptr;
    // The Pedido comes first, then the items of its array, each followed by what it owns: l1 has
    // no preco and gives one address, l2 gives two. cliente and its preco, emitido and total come
    // after them. Neither the array itself nor the schema document is reported.
    const std::vector<std::uintptr_t> expected = {pedidoRaw,  l1Raw,           l2Raw,      l2PrecoRaw,
                                                  clienteRaw, clientePrecoRaw, emitidoRaw, totalRaw};
    EXPECT_EQ(freed, expected) << "array items first to last (nil skipped), then cliente, emitido, total";
    EXPECT_EQ(schema.use_count(), 1) << "the document is released, not freed";
    EXPECT_FALSE(schema->documentElement().isNull());
}

TEST(SoapContract, DatesAndDecimalsKeepTheirTextExactly) {
    struct Row {
        const char* text;
        bool dateTime; // else decimal
        bool valid;
    };
    // A dateTime may end in an offset, in Z or in nothing, but needs its time part and a real
    // month. A decimal may carry a sign, lack the digit before the point, or have more digits than
    // a double can hold; a comma, an exponent and an empty text are refused.
    const Row rows[] = {
        {"2024-03-01T10:20:30.1234567-03:00", true, true},
        {"2024-03-01T10:20:30Z", true, true},
        {"2024-03-01T10:20:30", true, true},
        {"2024-03-01", true, false},
        {"01/03/2024 10:20:30", true, false},
        {"2024-13-01T10:20:30", true, false},
        {"0.10", false, true},
        {"-12.3400", false, true},
        {"+.5", false, true},
        {"12345678901234567890.123456789", false, true},
        {"1,5", false, false},
        {"1e3", false, false},
        {"", false, false},
    };
    for (const Row& r : rows) {
        const QString text = QLatin1String(r.text);
        try {
            const QString kept = r.dateTime ? XsDateTime(text).text() : XsDecimal(text).text();
            // Reached only when the constructor accepted the text, so an invalid row that gets
            // through fails here. The catch below does the opposite for a valid row that is
            // refused.
            EXPECT_TRUE(r.valid) << r.text;
            EXPECT_EQ(kept, text) << r.text;
        } catch (const std::invalid_argument&) {
            EXPECT_FALSE(r.valid) << r.text;
        }
    }
    const QDateTime d = XsDateTime(QStringLiteral("2024-03-01T10:20:30.1234567-03:00")).toDateTime();
    // The offset -03:00 means three hours are added, so 10:20:30 becomes 13:20:30 UTC. QTime holds
    // milliseconds at the finest, so .1234567 is cut to 123 here, while text() still has all seven
    // digits.
    EXPECT_EQ(d.toUTC(), QDateTime(QDate(2024, 3, 1), QTime(13, 20, 30, 123), Qt::UTC));
}
