#pragma once

#include "platform/soap/BindingTable.h"
#include "platform/soap/Registry.h"

#include <memory>

// A small binding of the test's own that holds every kind of member the contract model knows: optional and
// nillable scalars, owned contracts, dates and decimals, an array of contracts with an item name, an
// enumeration, a Variant, a ref member, a derived contract in a namespace of its own, and a member that is
// neither optional nor nillable.
inline const char* const contractFixtureTable = R"(
interface|IFixture|{00000000-0000-0000-0000-0000000000F1}|<service>|utf-8|<service>%operationName%|document
operation|Enviar|string
param|pedido|Pedido|const
operation|Exigir|Exigente
param|exigente|Exigente|const
operation|Consultar|Pedido
param|numero|Integer|const
class|<dc:Fixture>|Item||TRemotable
member|nome|string|optional
member|preco|TXSDecimal|optional
member|sub|Item|optional
class|<dc:Fixture>|Pedido||TRemotable
member|numero|Integer|
member|obs|string|optional
member|pago|Boolean|optional
member|codigo|Integer|optional
member|cliente|Item|optional,nillable
member|emitido|TXSDateTime|optional
member|itens|ArrayOfItem|optional,nillable
member|total|TXSDecimal|optional
member|schema|IXMLDocument|optional,ref
member|extra|Variant|optional
member|situacao|Situacao|optional
member|anexo|Item|nillable
itemname|Pedido|itens|[ArrayItemName="Linha"]
class|<dc:Fixture.Especial>|PedidoEspecial||Pedido
member|prioridade|Integer|
class|<dc:Fixture>|Exigente||TRemotable
member|item|Item|
array|<dc:Fixture>|ArrayOfItem||Item
enum|<dc:Fixture>|Situacao|
value|Aberto
value|Fechado
)";

inline std::unique_ptr<soap::Registry> fixtureRegistry() {
    auto registry = std::make_unique<soap::Registry>();
    soap::BindingTable::parse(QStringLiteral("Fixture"), QString::fromUtf8(contractFixtureTable),
                              soap::NamespaceRoots{})
        .registerWith(*registry);
    return registry;
}

inline const soap::ClassDecl* classNamed(const soap::Registry& registry, const char* name) {
    for (const auto& t : registry.types())
        if (t.isClass && t.name == QLatin1String(name))
            return static_cast<const soap::ClassDecl*>(t.info);
    return nullptr;
}
