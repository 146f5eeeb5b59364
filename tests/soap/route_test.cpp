// The route-tracking provider's bindings (WSIntegracaoRavex): the registrations in their order, lookups of
// the twin types, golden trips, teardown, the raw schema member, the three bindings against the local test
// server, and the whole library's totals once every unit registers.

#include "platform/soap/Client.h"
#include "platform/soap/DocumentCodec.h"
#include "tests/common/TestSupport.h"
#include "tests/soap/ContractFixture.h"
#include "tests/soap/SoapTestSupport.h"
#include "tests/soap/XmlCompare.h"

#include <QDomDocument>
#include <QSet>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <tuple>

using namespace soap;

// Lets assertions and their messages stream a QString directly. It stands outside the anonymous
// namespace, beside QString's own global scope, so that argument-dependent lookup can find it from
// inside the gtest templates.
static std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}

namespace {

const QString unitName = QStringLiteral("WSIntegracaoRavex");
const QString soapBinding = QStringLiteral("SiviraFullWebServiceSoap");
const QString routeNs = QStringLiteral("http://route-tracking.invalid/sivirafull/Service.asmx");

// An answer of the SOAP binding: the operation's response wrapper around its content.
ScriptedReply answer(const QByteArray& operation, const QByteArray& content) {
    // The wrapper's default namespace also covers the unprefixed elements in content, so the
    // scripts below can write bare names. For ImportarViagem the wrapper is
    // ImportarViagemResponse, closed again after the content.
    return ScriptedReply::envelope(soapEnvelope("<" + operation +
                                                "Response xmlns=\"http://route-tracking.invalid/sivirafull/"
                                                "Service.asmx\">" +
                                                content + "</" + operation + "Response>"));
}

const ClassDecl* routeClass(const Registry& registry, const char* name) {
    return classNamed(registry, name);
}

// Searches by the registered Name, not the XML name, so ArrayOfAnomalia and ArrayOfAnomalia2 stay
// distinct here. The kind is checked before the cast, which is what makes the static_cast valid;
// an unknown name gives null.
const ArrayDecl* routeArray(const Registry& registry, const char* name) {
    for (const auto& t : registry.types())
        if (t.info->kind == TypeKind::Array && t.name == QLatin1String(name))
            return static_cast<const ArrayDecl*>(t.info);
    return nullptr;
}

Value text(const char* s) {
    return Value::string(QString::fromUtf8(s));
}

Value when(const char* s) {
    return Value::dateTime(std::make_unique<XsDateTime>(QString::fromLatin1(s)));
}

Value decimal(const char* s) {
    return Value::decimal(std::make_unique<XsDecimal>(QString::fromLatin1(s)));
}

// A trip as a caller fills it: the two estimates, which travel always and cannot be nil, and nothing else.
std::unique_ptr<Contract> newViagem(const Registry& registry) {
    auto viagem = std::make_unique<Contract>(routeClass(registry, "Viagem"));
    // Both estimates have to be set here: a trip whose EstimativaInicio is nil is refused by
    // writeRequest with invalid_argument, as a later test checks. The other dates are left nil and
    // travel as xsi:nil.
    viagem->set(QStringLiteral("EstimativaInicio"), when("2026-12-18T08:00:00"));
    viagem->set(QStringLiteral("EstimativaFim"), when("2026-12-18T18:00:00"));
    return viagem;
}

// The elements a new trip writes, in wire order, between <Viagem> and </Viagem>.
const QByteArray viagemRequired =
    "<r:EstimativaInicio>2026-12-18T08:00:00</r:EstimativaInicio>"
    "<r:EstimativaFim>2026-12-18T18:00:00</r:EstimativaFim>"
    "<r:IdCliente>0</r:IdCliente><r:IdVirazerizi>0</r:IdVirazerizi><r:IdUnidade>0</r:IdUnidade>"
    "<r:IdCooperativa>0</r:IdCooperativa><r:IdTransportadora>0</r:IdTransportadora>"
    "<r:TemperaturaMinima>0</r:TemperaturaMinima><r:TemperaturaMaxima>0</r:TemperaturaMaxima>"
    "<r:Peso xsi:nil=\"true\"/><r:Valor xsi:nil=\"true\"/><r:Cubagem xsi:nil=\"true\"/>"
    "<r:ViagemPrioritaria>0</r:ViagemPrioritaria>";
// The trip's elements are split in two because Entregas belongs between them on the wire. Unset
// members show three behaviours: plain numbers and booleans go as 0 or false, nillable ones as
// xsi:nil, and optional ones such as Identificador are left out.
const QByteArray viagemTail =
    "<r:QtdCaixas>0</r:QtdCaixas><r:PossuiOrdemEspecial>false</r:PossuiOrdemEspecial>"
    "<r:InicioCarregamento xsi:nil=\"true\"/><r:FimCarregamento xsi:nil=\"true\"/>"
    "<r:InicioPreFrio xsi:nil=\"true\"/>";

// viagem is the content between the Viagem tags, already prefixed with r; this adds the operation
// element, which declares that prefix, and the credentials ahead of it. The login and password
// match those of credentials().
QByteArray importarViagem(const QByteArray& viagem) {
    return "<r:ImportarViagem xmlns:r=\"http://route-tracking.invalid/sivirafull/Service.asmx\">"
           "<r:Login>rota</r:Login><r:Senha>s3nha</r:Senha><r:Viagem>" +
           viagem + "</r:Viagem></r:ImportarViagem>";
}

// Returns a new list per call, since callers append the operation's own arguments and may move
// contracts into it.
Arguments credentials() {
    Arguments args;
    args.push_back({"Login", text("rota")});
    args.push_back({"Senha", text("s3nha")});
    return args;
}

} // namespace

TEST(SoapRouteTracking, TheUnitRegistersItsBindingsThenItsTypesInTheirOrder) {
    Registry registry;
    // The journal has to be on, and its unit set, before registerWith runs; the comparison below
    // relies on it having recorded the calls from the first one on.
    registry.enableJournal(true);
    registry.setJournalUnit(unitName);
    parseBindingUnit(unitName, bindingTableText(unitName), NamespaceRoots{}).registerWith(registry);
    QStringList calls;
    for (const auto& j : registry.journal())
        calls << j.call;
    // 64 is the 7 interface calls plus the 57 type calls listed below. The check is fatal because
    // the position-by-position comparison means little once the number differs.
    ASSERT_EQ(calls.size(), 64);

    // The journal puts text arguments in quotes and leaves declarations bare, so the quotes are
    // made part of ns and the same string fits both the interface lines and the type lines.
    const QString ns = QLatin1Char('"') + routeNs + QLatin1Char('"');
    QStringList expected = {
        "RegisterInterface(SiviraFullWebServiceSoap, " + ns + ", \"utf-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(SiviraFullWebServiceSoap, \"" + routeNs + "/%operationName%\")",
        "RegisterInvokeOptions(SiviraFullWebServiceSoap, ioDocument)",
        "RegisterInterface(SiviraFullWebServiceHttpGet, " + ns + ", \"utf-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(SiviraFullWebServiceHttpGet, \"\")",
        "RegisterInterface(SiviraFullWebServiceHttpPost, " + ns + ", \"utf-8\", \"\", \"\")",
        "RegisterDefaultSOAPAction(SiviraFullWebServiceHttpPost, \"\")",
    };
    // The 57 type registrations: C a class (Name, ExtName), A an array type (Name, ExtName), P an item name
    // (class, member, item).
    struct Call {
        // One letter selects the registration call that the row expands to, and the meaning of a,
        // b and c depends on it. An empty b stands for a registration without an XML name of its
        // own.
        char kind;
        const char* a;
        const char* b;
        const char* c;
    };
    // The order of the rows is part of the contract: a lookup by XML name finds the first
    // registration, so swapping Retorno2 and Retorno would change the type an answer is read into.
    // ReturnDataset is the twin whose plain name comes first.
    const Call types[] = {
        {'C', "sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult", ""},
        {'C', "ReturnDataset", "", ""},
        {'C', "ReturnDataset2", "ReturnDataset", ""},
        {'A', "ArrayOfEntrega", "", ""},
        {'A', "ArrayOfTable1", "", ""},
        {'C', "sgrRetornaReservasCliente", "", ""},
        {'P', "sgrRetornaReservasCliente", "Table", "Table1"},
        {'C', "sgrRetornaReservasClienteResult", "", ""},
        {'A', "ArrayOfDestinatarioProgramacao", "", ""},
        {'C', "sgrAdicionarProgramacaoResult", "", ""},
        {'C', "Retorno2", "Retorno", ""},
        {'C', "Retorno", "", ""},
        {'C', "Table1", "", ""},
        {'C', "sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult", ""},
        {'C', "sgrCancelaProgramacaoResult", "", ""},
        {'C', "sgrEditarProgramacaoResult", "", ""},
        {'C', "programacao", "", ""},
        {'P', "programacao", "destinatarios", "DestinatarioProgramacao"},
        {'C', "DestinatarioProgramacao", "", ""},
        {'C', "Viagem", "", ""},
        {'A', "ArrayOfAnomalia2", "ArrayOfAnomalia", ""},
        {'A', "ArrayOfAnomalia", "", ""},
        {'A', "ArrayOfItemAnomalia", "", ""},
        {'C', "Anomalia", "", ""},
        {'P', "Anomalia", "ItensDevolvidos", "ItemAnomalia"},
        {'C', "CoordenadaRoteiro", "", ""},
        {'C', "Indicadores", "", ""},
        {'A', "ArrayOfCoordenadaRoteiro", "", ""},
        {'C', "RoteiroViagem", "", ""},
        {'P', "RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"},
        {'A', "ArrayOfEntregaPlanejada", "", ""},
        {'C', "ViagemPlanejada", "", ""},
        {'P', "ViagemPlanejada", "Entregas", "EntregaPlanejada"},
        {'C', "EntregaPlanejada", "", ""},
        {'C', "StatusVeiculo2", "StatusVeiculo", ""},
        {'C', "StatusVeiculo", "", ""},
        {'C', "ItemAnomalia", "", ""},
        {'A', "ArrayOfNotaEntregue2", "ArrayOfNotaEntregue", ""},
        {'A', "ArrayOfNotaEntregue", "", ""},
        {'C', "NotaEntregue", "", ""},
        {'A', "ArrayOfIndicadores", "", ""},
        {'C', "Pessoa", "", ""},
        {'C', "Motorista", "", ""},
        {'C', "Item", "", ""},
        {'A', "ArrayOfNotaFiscal", "", ""},
        {'C', "Entrega", "", ""},
        {'A', "ArrayOfItem", "", ""},
        {'C', "NotaFiscal", "", ""},
        {'A', "ArrayOfItemDevolucao", "", ""},
        {'C', "RetornoDevolucao", "", ""},
        {'P', "RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao"},
        {'C', "ItemDevolucao", "", ""},
        {'A', "ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao", ""},
        {'A', "ArrayOfRetornoDevolucao", "", ""},
        {'C', "Cliente", "", ""},
        {'C', "Transportadora", "", ""},
        {'C', "Produto", "", ""},
    };
    // Ties the table to the count asserted above: 7 + 57 = 64. A row added or dropped stops the
    // build instead of showing up as a run of shifted mismatches.
    static_assert(std::size(types) == 57);
    for (const Call& t : types) {
        const QString a = QLatin1String(t.a), b = QLatin1String(t.b), c = QLatin1String(t.c);
        // %1 appears twice because the declaration and its registered Name are the same word. The
        // row C, Retorno2, Retorno thus expects Retorno2 as class and as Name, with Retorno as XML
        // name.
        if (t.kind == 'C')
            expected
                << QStringLiteral("RegisterXSClass(%1, %2, \"%1\", \"%3\", false, ocDefault)").arg(a, ns, b);
        else if (t.kind == 'A')
            expected << QStringLiteral("RegisterXSInfo(%1, %2, \"%1\", \"%3\")").arg(a, ns, b);
        else
            expected << QStringLiteral("RegisterExternalPropName(%1, \"%2\", \"[ArrayItemName=\"%3\"]\")")
                            .arg(a, b, c);
    }
    // value(i) gives an empty string past the end of a list, so a shorter list is reported as a
    // mismatch rather than read out of bounds. The message counts calls from 1.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(calls.value(i), expected.value(i)) << "call " << i + 1;

    // 30 contracts with 345 members (ReturnDataset once), as 35 classes; the provider's flag pattern.
    int classes = 0, members = 0, optional = 0, nillable = 0, required = 0;
    for (const auto& t : registry.types()) {
        if (!t.isClass)
            continue;
        ++classes;
        const auto* cls = static_cast<const ClassDecl*>(t.info);
        for (const MemberDecl& m : cls->members) {
            // The bool adds 0 or 1, so ReturnDataset2 adds nothing to members, though its members
            // do enter the checks and tallies below. The tallies sum to 200 + 51 + 93 = 344, as
            // members marked RefFlag fall into none of the three.
            members += t.name != QLatin1String("ReturnDataset2");
            // Strings and XML documents are scalars too, but they do not follow the number and
            // date pattern. What remains as a value type may carry Nillable or no flag; strings,
            // classes and arrays must carry exactly Optional.
            const bool valueType = m.type.isScalar() && !m.type.isScalar(Scalar::String) &&
                                   !m.type.isScalar(Scalar::XmlDocument);
            if (m.flags == RefFlag)
                EXPECT_TRUE(m.name == QLatin1String("schema") && m.type.isScalar(Scalar::XmlDocument));
            else if (valueType)
                EXPECT_EQ(m.flags & ~Nillable, 0u) << t.name << '.' << m.name;
            else
                EXPECT_EQ(m.flags, unsigned(Optional)) << t.name << '.' << m.name;
            // Equality, not a bit test: a member counts only when this is its sole flag, which
            // keeps the three tallies apart.
            optional += m.flags == Optional;
            nillable += m.flags == Nillable;
            required += m.flags == 0;
        }
    }
    EXPECT_EQ(classes, 35);
    EXPECT_EQ(members, 345);
    EXPECT_EQ(std::make_tuple(optional, nillable, required), std::make_tuple(200, 51, 93));
    // Names as the provider spells them, and the members typed as the contracts give them.
    for (const auto& [cls, member, type] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"CoordenadaRoteiro", "Orderm", "Integer"},
             {"ItemDevolucao", "CubagemDevolida", "TXSDecimal"},
             {"Table1", "NRCONTROLEPROGRAMACAO6", "string"},
             {"Transportadora", "Skype", "string"},
             {"ViagemPlanejada", "IdVirazerizi", "Integer"},
             {"Entrega", "Sequencia", "SmallInt"},
             {"NotaFiscal", "Sequencia", "SmallInt"},
             {"Item", "Sequencia", "Byte"},
             {"sgrAdicionarProgramacaoResult", "ReturnDataset", "ReturnDataset"},
             {"sgrEditarProgramacaoResult", "ReturnDataset", "ReturnDataset2"},
             {"ReturnDataset2", "schema", "IXMLDocument"},
         }) {
        const ClassDecl* c = routeClass(registry, cls);
        // Both the class and the member are checked before the dereference on the next line; a
        // misspelt name ends the test with a message instead of a crash.
        ASSERT_TRUE(c && c->member(QLatin1String(member))) << cls << '.' << member;
        EXPECT_EQ(c->member(QLatin1String(member))->type.name(), QLatin1String(type)) << cls << '.' << member;
    }
}

TEST(SoapRouteTracking, TwinTypesResolveToTheirFirstRegistrationAndEachBindingHasItsAction) {
    // Here the unit goes through the shared helper rather than the journal set-up of the previous
    // test, because the lookups need the resulting registrations and not the record of calls.
    const auto registry = registryOf({unitName});
    for (const auto& [xmlName, found] : std::vector<std::pair<const char*, const char*>>{
             {"ReturnDataset", "ReturnDataset"},
             {"ArrayOfAnomalia", "ArrayOfAnomalia2"},
             {"ArrayOfNotaEntregue", "ArrayOfNotaEntregue2"},
             {"ArrayOfRetornoDevolucao", "ArrayOfRetornoDevolucao2"},
             {"Retorno", "Retorno2"},
             {"StatusVeiculo", "StatusVeiculo2"},
             {"sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult2"},
             {"sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult2"},
             {"Viagem", "Viagem"},
         }) {
        // Compares the registered Name, which differs between twins, since the XML name would be
        // the same for either. An empty lookup becomes an empty string and so fails the comparison
        // instead of being dereferenced.
        const auto t = registry->findXmlType(routeNs, QLatin1String(xmlName));
        EXPECT_EQ(t ? t->name : QString(), QLatin1String(found)) << xmlName;
    }

    // One row per binding. The result column holds the declaration name, which is where the
    // bindings differ: StatusVeiculo2 for SOAP and StatusVeiculo for the two HTTP ones, for the
    // same XML type.
    struct Binding {
        const char* name;
        const char* action;
        bool document;
        size_t operations;
        const char* result; // of RetornarStatusVeiculo
    };
    for (const Binding& b : {
             Binding{"SiviraFullWebServiceSoap",
                     "http://route-tracking.invalid/sivirafull/Service.asmx/RetornarStatusVeiculo", true, 27,
                     "StatusVeiculo2"},
             Binding{"SiviraFullWebServiceHttpGet", "", false, 11, "StatusVeiculo"},
             Binding{"SiviraFullWebServiceHttpPost", "", false, 11, "StatusVeiculo"},
         }) {
        SCOPED_TRACE(b.name);
        const auto entry = registry->interfaceByName(QLatin1String(b.name));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->nameSpace, routeNs);
        EXPECT_EQ(entry->encoding, "utf-8");
        EXPECT_EQ(entry->isDocument(), b.document);
        EXPECT_TRUE(entry->methods.empty()) << "no method or parameter infos";
        EXPECT_EQ(entry->info->operations.size(), b.operations);
        // The HTTP bindings registered an empty action pattern, so they must give an empty action
        // here; without that registration the registry would build one from namespace, # and
        // operation name.
        EXPECT_EQ(registry->soapAction(entry->info, QStringLiteral("RetornarStatusVeiculo")),
                  QLatin1String(b.action));
        const OperationDecl* op = entry->info->operation(QStringLiteral("RetornarStatusVeiculo"));
        ASSERT_TRUE(op);
        EXPECT_EQ(op->result->name(), QLatin1String(b.result));
        // The credentials must be marked secret in all three bindings, as the mark belongs to the
        // parameter declared in that binding and not to its name.
        EXPECT_TRUE(op->param(QStringLiteral("Login"))->secret && op->param(QStringLiteral("Senha"))->secret);
        // The string-only check below holds for the HTTP bindings; SOAP operations also take typed
        // parameters, such as the Viagem contract of ImportarViagem.
        if (b.document)
            continue;
        for (const OperationDecl& o : entry->info->operations)
            for (const ParamDecl& p : o.params) {
                EXPECT_TRUE(p.type.isScalar(Scalar::String)) << o.name << '.' << p.name;
            }
    }
    // The HTTP bindings answer with element classes and plain arrays, the SOAP binding with type classes and
    // numbered arrays; the same XML type in both.
    const auto get = registry->interfaceByName(QStringLiteral("SiviraFullWebServiceHttpGet"));
    const auto post = registry->interfaceByName(QStringLiteral("SiviraFullWebServiceHttpPost"));
    const auto soap = registry->interfaceByName(soapBinding);
    // The two HTTP bindings are walked by the same index, which requires them to declare their
    // operations in the same order. The SOAP binding has 27 operations against 11, so its
    // counterpart has to be found by name.
    for (size_t i = 0; i < get->info->operations.size(); ++i) {
        const OperationDecl& g = get->info->operations[i];
        const OperationDecl& p = post->info->operations[i];
        EXPECT_EQ(g.name, p.name);
        const OperationDecl* s = soap->info->operation(g.name);
        ASSERT_TRUE(s) << g.name;
        ASSERT_EQ(g.params.size(), s->params.size()) << g.name;
        for (size_t k = 0; k < g.params.size(); ++k)
            EXPECT_EQ(g.params[k].name, s->params[k].name) << g.name;
        // An operation without a result must lack one in both bindings; the dereferences below
        // depend on this check and on the skip after it.
        ASSERT_EQ(g.result.has_value(), s->result.has_value()) << g.name;
        if (!g.result)
            continue;
        EXPECT_EQ(g.result->decl, p.result->decl) << g.name;
        // Three relations together: both HTTP bindings share one declaration, the SOAP binding has
        // a different one, and the two declarations still carry the same XML name. A single merged
        // class would pass the last check and fail this one.
        EXPECT_NE(g.result->decl, s->result->decl) << g.name;
        EXPECT_EQ(registry->registration(g.result->decl)->xmlName(),
                  registry->registration(s->result->decl)->xmlName())
            << g.name;
    }
}

TEST(SoapRouteTracking, ANewTripGoesWithItsRequiredMembersOnlyAndDeliveriesUnderTheirTypesName) {
    const auto registry = registryOf({unitName});
    const InterfaceDecl* soap = registry->interfaceDecl(soapBinding);
    const OperationDecl* op = soap->operation(QStringLiteral("ImportarViagem"));
    // Takes the trip by value because the argument list becomes its owner; a trip can be written
    // once this way. Nothing touches a server here: the request document is built and brought into
    // canonical form for comparison.
    const auto request = [&](std::unique_ptr<Contract> viagem) {
        Arguments args = credentials();
        args.push_back({"Viagem", Value::contract(std::move(viagem))});
        return canonicalXml(document::writeRequest(*registry, *soap, *op, args).toUtf8());
    };
    EXPECT_EQ(request(newViagem(*registry)),
              canonicalXml(soapEnvelope(importarViagem(viagemRequired + viagemTail))));

    // With a delivery holding an invoice: no item names registered, so the items go under their types' names.
    auto viagem = newViagem(*registry);
    // Set after the estimates made by newViagem, yet expected first in the XML below: elements go
    // out in declared order, not in the order of the set calls.
    viagem->set(QStringLiteral("Identificador"), text("V-18"));
    auto entrega = std::make_unique<Contract>(routeClass(*registry, "Entrega"));
    // Serie, NumeroPedido, TempoEntrega and the decimals are left unset on purpose in the delivery
    // and its invoice; the expected XML shows them as 0 or xsi:nil, so the rules seen in the trip
    // also hold for nested contracts.
    entrega->set(QStringLiteral("Sequencia"), Value::smallInt(1));
    entrega->set(QStringLiteral("Codigo"), text("C-1"));
    entrega->set(QStringLiteral("Latitude"), decimal("-23.5505"));
    entrega->set(QStringLiteral("EstimativaInicio"), when("2026-12-18T09:00:00"));
    entrega->set(QStringLiteral("EstimativaFim"), when("2026-12-18T09:30:00"));
    auto nota = std::make_unique<Contract>(routeClass(*registry, "NotaFiscal"));
    nota->set(QStringLiteral("Sequencia"), Value::smallInt(1));
    nota->set(QStringLiteral("Numero"), text("1234"));
    nota->set(QStringLiteral("EstimativaInicio"), when("2026-12-18T09:00:00"));
    nota->set(QStringLiteral("EstimativaFim"), when("2026-12-18T09:30:00"));
    // The tree is built from the inside out, since a move hands the object to its parent: the
    // invoice into its array, the array into the delivery, the delivery into the trip. After the
    // move the local pointer is empty and must not be used.
    auto notas = std::make_unique<Array>(routeArray(*registry, "ArrayOfNotaFiscal"));
    notas->append(Value::contract(std::move(nota)));
    entrega->set(QStringLiteral("NotasFiscais"), Value::array(std::move(notas)));
    auto entregas = std::make_unique<Array>(routeArray(*registry, "ArrayOfEntrega"));
    entregas->append(Value::contract(std::move(entrega)));
    viagem->set(QStringLiteral("Entregas"), Value::array(std::move(entregas)));
    // An explicit nil on a nillable date must give the same xsi:nil element as a date that was not
    // set, as InicioPreFrio next to it shows.
    viagem->set(QStringLiteral("InicioCarregamento"), Value());
    viagem->set(QStringLiteral("FimCarregamento"), when("2026-12-18T07:45:00"));
    const QByteArray entregaXml =
        "<r:Entregas><r:Entrega><r:Sequencia>1</r:Sequencia><r:Codigo>C-1</r:Codigo>"
        "<r:Latitude>-23.5505</r:Latitude><r:Longitude xsi:nil=\"true\"/>"
        "<r:EstimativaInicio>2026-12-18T09:00:00</r:EstimativaInicio>"
        "<r:EstimativaFim>2026-12-18T09:30:00</r:EstimativaFim>"
        "<r:Peso xsi:nil=\"true\"/><r:Cubagem xsi:nil=\"true\"/><r:Valor xsi:nil=\"true\"/>"
        "<r:NotasFiscais><r:NotaFiscal><r:Sequencia>1</r:Sequencia><r:Numero>1234</r:Numero>"
        "<r:Serie>0</r:Serie><r:EstimativaInicio>2026-12-18T09:00:00</r:EstimativaInicio>"
        "<r:EstimativaFim>2026-12-18T09:30:00</r:EstimativaFim><r:Peso xsi:nil=\"true\"/>"
        "<r:PesoLiquido xsi:nil=\"true\"/><r:Cubagem xsi:nil=\"true\"/><r:Valor xsi:nil=\"true\"/>"
        "<r:DivisaoEmpresarial>0</r:DivisaoEmpresarial><r:QtdCaixas>0</r:QtdCaixas>"
        "<r:OrdemEspecial>false</r:OrdemEspecial><r:NumeroPedido>0</r:NumeroPedido></r:NotaFiscal>"
        "</r:NotasFiscais><r:QtdCaixas>0</r:QtdCaixas><r:TempoEntrega>0</r:TempoEntrega></r:Entrega></"
        "r:Entregas>";
    // viagemTail is not reused here because FimCarregamento now has a value. The deliveries stand
    // between viagemRequired and the closing members, the gap for which the two constants were
    // split.
    EXPECT_EQ(request(std::move(viagem)),
              canonicalXml(soapEnvelope(importarViagem(
                  "<r:Identificador>V-18</r:Identificador>" + viagemRequired + entregaXml +
                  "<r:QtdCaixas>0</r:QtdCaixas><r:PossuiOrdemEspecial>false</r:PossuiOrdemEspecial>"
                  "<r:InicioCarregamento xsi:nil=\"true\"/>"
                  "<r:FimCarregamento>2026-12-18T07:45:00</r:FimCarregamento>"
                  "<r:InicioPreFrio xsi:nil=\"true\"/>"))));

    // A required date left nil, in the trip or deep in a delivery, is refused before anything is sent.
    for (const bool inDelivery : {false, true}) {
        auto refused = newViagem(*registry);
        // The full message is compared, so it has to name both the member and the contract that
        // holds it. For the delivery the name must be Entrega, the inner contract, and not the
        // trip being written.
        QString where = QStringLiteral("o membro EstimativaInicio de Viagem não aceita valor nulo");
        if (inDelivery) {
            auto e = std::make_unique<Contract>(routeClass(*registry, "Entrega"));
            // EstimativaFim is filled so that EstimativaInicio is the one estimate left nil, and
            // the refusal can be traced to it. The trip around this delivery is complete.
            e->set(QStringLiteral("EstimativaFim"), when("2026-12-18T09:30:00"));
            auto list = std::make_unique<Array>(routeArray(*registry, "ArrayOfEntrega"));
            list->append(Value::contract(std::move(e)));
            refused->set(QStringLiteral("Entregas"), Value::array(std::move(list)));
            where = QStringLiteral("o membro EstimativaInicio de Entrega não aceita valor nulo");
        } else {
            refused->set(QStringLiteral("EstimativaInicio"), Value());
        }
        try {
            // The exception must come from building the request. Should it return normally, the
            // next line records the failure, because a missing exception would otherwise let the
            // test pass.
            request(std::move(refused));
            ADD_FAILURE() << "a nil required date was written";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), where);
        }
    }
}

TEST(SoapRouteTracking, ATripIsTornDownDeliveriesInvoicesAndItemsFirstThenItsOwnObjects) {
    const auto registry = registryOf({unitName});
    // Addresses are kept as integers, so they can be compared after the objects are gone without
    // using pointers to freed memory.
    std::vector<std::uintptr_t> freed;
    const auto address = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
    std::vector<std::uintptr_t> expected;

    auto viagem = newViagem(*registry);
    // Addresses are noted while the local pointer still holds the object; moving a unique_ptr
    // changes the owner but not the address. The order of these push_back calls is the expected
    // teardown order: an object is reported ahead of what it holds.
    expected.push_back(address(viagem.get()));
    auto entregas = std::make_unique<Array>(routeArray(*registry, "ArrayOfEntrega"));
    std::vector<std::uintptr_t> tripObjects; // the trip's own dates and decimals, after its deliveries
    for (int e = 0; e < 2; ++e) {
        auto entrega = std::make_unique<Contract>(routeClass(*registry, "Entrega"));
        expected.push_back(address(entrega.get()));
        auto notas = std::make_unique<Array>(routeArray(*registry, "ArrayOfNotaFiscal"));
        for (int n = 0; n < 2; ++n) {
            auto nota = std::make_unique<Contract>(routeClass(*registry, "NotaFiscal"));
            expected.push_back(address(nota.get()));
            auto itens = std::make_unique<Array>(routeArray(*registry, "ArrayOfItem"));
            auto item = std::make_unique<Contract>(routeClass(*registry, "Item"));
            // Arrays get no entry in expected. A delivery therefore yields 10 addresses: itself,
            // two invoices with item, quantity and weight (2 x 4), and its date. Two deliveries,
            // the trip and its four own objects make 25.
            expected.push_back(address(item.get()));
            auto quantidade = std::make_unique<XsDecimal>(QStringLiteral("3"));
            expected.push_back(address(quantidade.get()));
            item->set(QStringLiteral("Quantidade"), Value::decimal(std::move(quantidade)));
            itens->append(Value::contract(std::move(item)));
            // Nil entries add nothing to expected, so the teardown has to pass over them both
            // without reporting an object and without stopping.
            itens->append(Value()); // a nil item is skipped
            nota->set(QStringLiteral("Itens"), Value::array(std::move(itens)));
            auto peso = std::make_unique<XsDecimal>(QStringLiteral("12.5"));
            expected.push_back(address(peso.get()));
            nota->set(QStringLiteral("Peso"), Value::decimal(std::move(peso)));
            notas->append(Value::contract(std::move(nota)));
        }
        entrega->set(QStringLiteral("NotasFiscais"), Value::array(std::move(notas)));
        auto inicio = std::make_unique<XsDateTime>(QStringLiteral("2026-12-18T09:00:00"));
        // Noted after the invoices although EstimativaInicio is declared before NotasFiscais:
        // within a contract, the contracts held in arrays go first and its own dates and decimals
        // follow.
        expected.push_back(address(inicio.get()));
        entrega->set(QStringLiteral("EstimativaInicio"), Value::dateTime(std::move(inicio)));
        entregas->append(Value::contract(std::move(entrega)));
    }
    // The trip received its two dates before this call, in newViagem, yet the deliveries are
    // expected ahead of them. The teardown order therefore does not follow the order in which
    // members were set.
    viagem->set(QStringLiteral("Entregas"), Value::array(std::move(entregas)));
    // Declared order: EstimativaInicio, EstimativaFim, ..., Peso, ..., InicioPreFrio.
    expected.push_back(address(viagem->get(QStringLiteral("EstimativaInicio")).dateTime()));
    expected.push_back(address(viagem->get(QStringLiteral("EstimativaFim")).dateTime()));
    auto peso = std::make_unique<XsDecimal>(QStringLiteral("900"));
    expected.push_back(address(peso.get()));
    viagem->set(QStringLiteral("Peso"), Value::decimal(std::move(peso)));
    auto preFrio = std::make_unique<XsDateTime>(QStringLiteral("2026-12-18T06:00:00"));
    expected.push_back(address(preFrio.get()));
    viagem->set(QStringLiteral("InicioPreFrio"), Value::dateTime(std::move(preFrio)));

    // Installed only now, so that releases during the building of the tree are not recorded. The
    // lambda refers to locals of this test and the hook outlives them, which is why it is cleared
    // right after the reset and before the comparison.
    releaseObserver() = [&](const void* object) { freed.push_back(address(object)); };
    viagem.reset();
    releaseObserver() = nullptr;
    EXPECT_EQ(freed, expected);
}

TEST(SoapRouteTracking, TheSchemaOfADatasetAnswerIsReadAndWrittenBackUnchanged) {
    // The unit's table with an operation of the test's own that sends a ReturnDataset back.
    auto registry = std::make_unique<Registry>();
    // Appending to the table text lets the extra operation go through the same parser as the
    // unit's own lines, with ReturnDataset resolved from the types above it. The route placeholder
    // expands to the full service address, as the expected request below shows.
    parseBindingUnit(
        unitName,
        bindingTableText(unitName) +
            QStringLiteral("\ninterface|IEco|{00000000-0000-0000-0000-0000000000E1}|<route>|utf-8|"
                           "<route>/%operationName%|document\n"
                           "operation|Ecoar|\nparam|dataset|ReturnDataset|const\n"),
        NamespaceRoots{})
        .registerWith(*registry);
    // The fragment declares its own prefixes, xs and msdata, so it keeps its meaning when moved
    // from the answer into another request. The same bytes serve as input and as expectation.
    const QByteArray schema =
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\" id=\"NewDataSet\">"
        "<xs:element name=\"NewDataSet\" msdata:IsDataSet=\"true\"><xs:complexType><xs:choice "
        "minOccurs=\"0\" maxOccurs=\"unbounded\"><xs:element name=\"Table\"><xs:complexType><xs:sequence>"
        "<xs:element name=\"CDPROGRAMACAO\" type=\"xs:string\" "
        "minOccurs=\"0\"/></xs:sequence></xs:complexType>"
        "</xs:element></xs:choice></xs:complexType></xs:element></xs:schema>";
    TestServer server;
    server.setScript([&](const RecordedRequest&) {
        return answer("sgrAdicionarProgramacao", "<sgrAdicionarProgramacaoResult><ReturnID>7</ReturnID>"
                                                 "<ReturnDescription>Programação incluída</ReturnDescription>"
                                                 "<ReturnDataset>" +
                                                     schema +
                                                     "</ReturnDataset></sgrAdicionarProgramacaoResult>");
    });
    auto programacao = std::make_unique<Contract>(routeClass(*registry, "programacao"));
    programacao->set(QStringLiteral("dtPrevIniCarreg"), when("2026-12-18T08:00:00"));
    programacao->set(QStringLiteral("dtPrevFimCarreg"), when("2026-12-18T10:00:00"));
    programacao->set(QStringLiteral("dtConfirmacao"), when("2026-12-17T16:00:00"));
    Arguments args = credentials();
    args.push_back({"programacao", Value::contract(std::move(programacao))});
    // result is not const because the dataset is taken out of it below.
    CallResult result = call(*registry, settingsFor(soapBinding, server.url()), soapBinding,
                             QStringLiteral("sgrAdicionarProgramacao"), args);
    Contract* retorno = result.result.contract();
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->classDecl()->name, "sgrAdicionarProgramacaoResult");
    EXPECT_EQ(retorno->get(QStringLiteral("ReturnID")).toInteger(), 7);
    // set returns the value it replaces, so storing nil hands over the dataset with its ownership
    // and leaves the answer valid. A plain get would leave the contract inside the answer, where
    // it could not be moved into the new arguments.
    Value dataset = retorno->set(QStringLiteral("ReturnDataset"), Value());
    ASSERT_TRUE(dataset.contract());
    EXPECT_EQ(dataset.contract()->classDecl()->name, "ReturnDataset");
    // This variable does not get in the way of document::writeRequest further down, since a name
    // in front of :: is looked up among namespaces and types only.
    const auto document = dataset.contract()->get(QStringLiteral("schema")).xmlDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->documentElement().attribute(QStringLiteral("id")), "NewDataSet");

    const InterfaceDecl* eco = registry->interfaceDecl(QStringLiteral("IEco"));
    Arguments back;
    back.push_back({"dataset", std::move(dataset)});
    // The schema stands directly inside dataset, with no element for the member itself: the raw
    // XML's own root, xs:schema, takes that place, just as it did in the answer.
    EXPECT_EQ(canonicalXml(document::writeRequest(*registry, *eco, eco->operations[0], back).toUtf8()),
              canonicalXml(
                  soapEnvelope("<r:Ecoar xmlns:r=\"http://route-tracking.invalid/sivirafull/Service.asmx\">"
                               "<r:dataset>" +
                               schema + "</r:dataset></r:Ecoar>")));
}

TEST(SoapRouteTracking, TheSoapBindingAgainstTheTestServerAndTheHttpBindingsRefused) {
    const auto registry = registryOf({unitName});
    TestServer server;
    const SoapSettings settings = settingsFor(soapBinding, server.url());

    // The client's reservations: rows read from the Table1 items.
    server.setScript([](const RecordedRequest&) {
        // The first row also carries an element unknown to Table1, Desconhecido, which must be
        // passed over without failing the call or disturbing the members around it. The second row
        // leaves out most columns to show how absent ones read.
        return answer(
            "sgrRetornaReservasCliente",
            "<sgrRetornaReservasClienteResult><sgrRetornaReservasCliente><Table>"
            "<Table1><CDMONIT>11</CDMONIT><CDPROGRAMACAO>P-1</CDPROGRAMACAO><NRPLACA>ABC1D23</NRPLACA>"
            "<NRCONTROLEPROGRAMACAO6>X6</NRCONTROLEPROGRAMACAO6>"
            "<DTINCL>2026-12-01T10:00:00</DTINCL><Desconhecido>1</Desconhecido></Table1>"
            "<Table1><CDMONIT>12</CDMONIT><DTPREVCHEGADA>2026-12-19T06:00:00</DTPREVCHEGADA></Table1>"
            "</Table></sgrRetornaReservasCliente></sgrRetornaReservasClienteResult>");
    });
    Arguments reservas = credentials();
    reservas.push_back({"CNPJUnidade", text("12345678000190")});
    reservas.push_back({"IdUnidade", Value::integer(4)});
    reservas.push_back({"dtInicial", when("2026-12-01T00:00:00")});
    reservas.push_back({"dtFinal", when("2026-12-31T23:59:59")});
    const CallResult found =
        call(*registry, settings, soapBinding, QStringLiteral("sgrRetornaReservasCliente"), reservas);
    ASSERT_EQ(server.requests().size(), 1u);
    // The quotes are part of the header value. Between them stands the registered pattern with the
    // operation name put in.
    EXPECT_EQ(server.requests()[0].headers.value("soapaction"),
              "\"http://route-tracking.invalid/sivirafull/Service.asmx/sgrRetornaReservasCliente\"");
    const Contract* result = found.result.contract();
    ASSERT_TRUE(result);
    // The numbered class is expected because it is the one registered first under this XML name;
    // the plain twin is what the HTTP bindings use.
    EXPECT_EQ(result->classDecl()->name, "sgrRetornaReservasClienteResult2");
    const Array* rows = result->get(QStringLiteral("sgrRetornaReservasCliente"))
                            .contract()
                            ->get(QStringLiteral("Table"))
                            .array();
    // Reaching the rows at all depends on the registered item name: Table is an array whose
    // entries are called Table1 in the answer.
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    const Contract* first = rows->at(0).contract();
    EXPECT_EQ(first->classDecl()->name, "Table1");
    EXPECT_EQ(first->get(QStringLiteral("CDPROGRAMACAO")).toString(), "P-1");
    EXPECT_EQ(first->get(QStringLiteral("NRCONTROLEPROGRAMACAO6")).toString(), "X6");
    EXPECT_EQ(first->get(QStringLiteral("DTINCL")).dateTime()->text(), "2026-12-01T10:00:00");
    // An absent element must stay distinguishable from an empty one, hence isSpecified rather than
    // a comparison with an empty string.
    EXPECT_FALSE(rows->at(1).contract()->isSpecified(QStringLiteral("NRPLACA")));
    EXPECT_EQ(rows->at(1).contract()->get(QStringLiteral("DTPREVCHEGADA")).dateTime()->text(),
              "2026-12-19T06:00:00");

    // A new trip goes as its golden request; the generic return comes back as the type class.
    server.setScript([](const RecordedRequest&) {
        return answer("ImportarViagem",
                      "<ImportarViagemResult><Id>501</Id><Mensagem>Viagem importada</Mensagem>"
                      "</ImportarViagemResult>");
    });
    Arguments trip = credentials();
    trip.push_back({"Viagem", Value::contract(newViagem(*registry))});
    const CallResult imported =
        call(*registry, settings, soapBinding, QStringLiteral("ImportarViagem"), trip);
    // The server keeps the earlier requests, so the latest is read with back(). Comparing it with
    // the same golden text as the offline test shows that call sends what writeRequest builds.
    EXPECT_EQ(canonicalXml(server.requests().back().body),
              canonicalXml(soapEnvelope(importarViagem(viagemRequired + viagemTail))));
    ASSERT_TRUE(imported.result.contract());
    EXPECT_EQ(imported.result.contract()->classDecl()->name, "Retorno2");
    EXPECT_EQ(imported.result.contract()->get(QStringLiteral("Id")).toInteger(), 501);

    // Anomalies: an ArrayOfAnomalia whose items go under the item type's name, each with its returned items.
    server.setScript([](const RecordedRequest&) {
        return answer("RetornarAnomalias",
                      "<RetornarAnomaliasResult>"
                      "<Anomalia><TipoRetorno>2</TipoRetorno><Motivo>Avaria</Motivo><IdViagem>501</IdViagem>"
                      "<DevolucaoContabil>true</DevolucaoContabil><ItensDevolvidos>"
                      "<ItemAnomalia><Codigo>P-9</Codigo><QtdeDevolvida>2.000</QtdeDevolvida>"
                      "<PesoBrutoDevolvido xsi:nil=\"true\"/></ItemAnomalia>"
                      "</ItensDevolvidos></Anomalia>"
                      "<Anomalia><TipoRetorno>1</TipoRetorno><IdViagem>502</IdViagem></Anomalia>"
                      "</RetornarAnomaliasResult>");
    });
    Arguments anomalias = credentials();
    anomalias.push_back({"CNPJEmissor", text("12345678000190")});
    // viagensCanceladas is not passed on purpose. The expected request below has it as false, in
    // its declared place between viagemFechadas and periodoHoras, so an omitted boolean still
    // travels.
    anomalias.push_back({"viagemFechadas", Value::boolean(true)});
    anomalias.push_back({"periodoHoras", Value::integer(24)});
    const CallResult read =
        call(*registry, settings, soapBinding, QStringLiteral("RetornarAnomalias"), anomalias);
    EXPECT_EQ(
        canonicalXml(server.requests().back().body),
        canonicalXml(soapEnvelope(
            "<r:RetornarAnomalias xmlns:r=\"http://route-tracking.invalid/sivirafull/Service.asmx\">"
            "<r:Login>rota</r:Login><r:Senha>s3nha</r:Senha><r:CNPJEmissor>12345678000190</r:CNPJEmissor>"
            "<r:viagemFechadas>true</r:viagemFechadas><r:viagensCanceladas>false</r:viagensCanceladas>"
            "<r:periodoHoras>24</r:periodoHoras></r:RetornarAnomalias>")));
    const Array* lista = read.result.array();
    ASSERT_TRUE(lista);
    // The result element itself is the array, with the Anomalia items directly inside it, and the
    // numbered array is the declaration the SOAP binding gives.
    EXPECT_EQ(lista->arrayDecl()->name, "ArrayOfAnomalia2");
    ASSERT_EQ(lista->size(), 2u);
    const Contract* anomalia = lista->at(0).contract();
    EXPECT_EQ(anomalia->get(QStringLiteral("Motivo")).toString(), "Avaria");
    EXPECT_TRUE(anomalia->get(QStringLiteral("DevolucaoContabil")).toBoolean());
    const Array* itens = anomalia->get(QStringLiteral("ItensDevolvidos")).array();
    ASSERT_TRUE(itens && itens->size() == 1u);
    // The decimal keeps the text it arrived with: 2.000 does not shrink to 2. The nil weight in
    // the next check must read as nil and not as zero.
    EXPECT_EQ(itens->at(0).contract()->get(QStringLiteral("QtdeDevolvida")).decimal()->text(), "2.000");
    EXPECT_TRUE(itens->at(0).contract()->get(QStringLiteral("PesoBrutoDevolvido")).isNil());
    EXPECT_EQ(lista->at(1).contract()->get(QStringLiteral("IdViagem")).toInteger(), 502);

    // Through either HTTP binding, even with its endpoint set, the call is refused and nothing is sent.
    const size_t sent = server.requests().size();
    for (const char* binding : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        SCOPED_TRACE(binding);
        try {
            // The endpoint is configured here so that a refusal can only be due to the binding:
            // the cause must be Unsupported, not NotConfigured. The missing arguments of the
            // operation must not matter either.
            call(*registry, settingsFor(QLatin1String(binding), server.url()), QLatin1String(binding),
                 QStringLiteral("RetornarAnomalias"), credentials());
            ADD_FAILURE() << "the call went out";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.cause, SoapError::Cause::Unsupported);
            EXPECT_EQ(e.detail,
                      QStringLiteral("o provedor atende %1 como formulário HTTP, não como SOAP; chame "
                                     "RetornarAnomalias por SiviraFullWebServiceSoap")
                          .arg(QLatin1String(binding)));
            // The call was given the password, so the error text is searched for it; the message
            // must tell what to call instead without repeating the credentials.
            EXPECT_EQ(std::string(e.what()).find("s3nha"), std::string::npos);
        }
    }
    EXPECT_EQ(server.requests().size(), sent);
}

TEST(SoapRouteTracking, TheSoapBindingCallsTheServiceUrlUnlessTheSettingsGiveItAnEndpoint) {
    TestServer server;
    server.setScript([](const RecordedRequest&) {
        return answer("Autenticar", "<AutenticarResult><Id>1</Id></AutenticarResult>");
    });
    // The root without a path stands in for the provider's address, so that the service path which
    // the library adds can be seen in the request. The default url(), used for the endpoint, ends
    // in /soap.
    const QString serverRoot = server.url(QString()).toString();
    struct Case {
        QString provider; // the route-tracking provider's address; empty: the placeholder default
        bool endpoint;    // the binding's own endpoint set to the test server's /soap
        QByteArray path;  // where the request went; empty: refused as not configured
    };
    // The three rows cover the choice of target: neither address nor endpoint is refused, an
    // address alone leads to its service path, and an endpoint wins over the address, even though
    // that names another host.
    for (const Case& c : {Case{{}, false, {}}, Case{serverRoot, false, "/sivirafull/Service.asmx"},
                          Case{QStringLiteral("https://provider.example"), true, "/soap"}}) {
        SCOPED_TRACE(c.provider.toStdString());
        NamespaceRoots roots;
        if (!c.provider.isEmpty())
            roots.routeTracking = c.provider;
        // The registry and the settings receive the same roots. The registry needs them while
        // parsing, since the namespace and the action pattern are built from the provider's
        // address at that point.
        const auto registry = registryOf({unitName}, roots);
        SoapSettings settings = c.endpoint ? settingsFor(soapBinding, server.url()) : SoapSettings{};
        settings.roots = roots;
        const size_t before = server.requests().size();
        try {
            const CallResult r =
                call(*registry, settings, soapBinding, QStringLiteral("Autenticar"), credentials());
            // An empty path marks the row that must be refused, so getting here with one means the
            // call was not stopped.
            ASSERT_FALSE(c.path.isEmpty()) << "the call went out";
            EXPECT_EQ(r.result.contract()->get(QStringLiteral("Id")).toInteger(), 1);
        } catch (const SoapError& e) {
            EXPECT_TRUE(c.path.isEmpty()) << e.what();
            EXPECT_EQ(e.cause, SoapError::Cause::NotConfigured);
            // Refusal has to come before sending: the count is the same as before the call. The
            // continue then skips the checks on the last request, which would belong to an earlier
            // row or not exist.
            EXPECT_EQ(server.requests().size(), before);
            continue;
        }
        const RecordedRequest request = server.requests().back();
        EXPECT_EQ(request.path, c.path);
        // The namespace and the action follow the provider's address wherever the call goes.
        const QString serviceUrl = c.provider + QStringLiteral("/sivirafull/Service.asmx");
        EXPECT_EQ(request.headers.value("soapaction"), "\"" + serviceUrl.toUtf8() + "/Autenticar\"");
        // The canonical form writes element names with their namespace in braces, so this finds
        // the operation whatever prefix the request used.
        EXPECT_TRUE(canonicalXml(request.body)
                        .contains(QLatin1Char('{') + serviceUrl + QStringLiteral("}Autenticar")));
    }
}

TEST(SoapRouteTracking, TheWholeLibraryHoldsItsTotals) {
    // The module registry is shared by the whole process, and the totals below are exact. The
    // reset makes them independent of what other tests registered before.
    resetBindingUnits();
    registerBindingUnits(QStringLiteral("/nonexistent/korva.ini"));
    // Fatal, because a unit that failed to register would make the totals below wrong without
    // telling why. The settings path does not exist, so registration must also succeed without
    // that file.
    ASSERT_EQ(registrationErrors(), QStringList());
    const Registry& registry = moduleRegistry();
    EXPECT_EQ(registry.journal().size(), 2327u);
    size_t operations = 0;
    const auto interfaces = registry.interfaces();
    for (const auto& i : interfaces)
        operations += i.info->operations.size();
    EXPECT_EQ(interfaces.size(), 15u);
    EXPECT_EQ(operations, 271u);

    // Contracts and arrays by namespace and XML name, whichever units bind them; members counted per class.
    QSet<QString> contracts, arrays;
    int optional = 0, nillable = 0;
    for (const auto& t : registry.types()) {
        const QString key = t.uri + QLatin1Char(' ') + t.xmlName();
        if (t.isClass) {
            contracts << key;
            for (const MemberDecl& m : static_cast<const ClassDecl*>(t.info)->members) {
                // A bit test, unlike the equality used for the route unit alone: a member with
                // both flags counts in both totals, so the two numbers cannot be added to get a
                // number of members.
                optional += (m.flags & Optional) != 0;
                nillable += (m.flags & Nillable) != 0;
            }
        } else if (t.info->kind == TypeKind::Array) {
            arrays << key;
        }
    }
    EXPECT_EQ(contracts.size(), 332);
    EXPECT_EQ(arrays.size(), 125);
    EXPECT_EQ(optional, 4768);
    EXPECT_EQ(nillable, 3077);
}
