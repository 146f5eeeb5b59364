// Document/literal calls: the six small service bindings against the local test server (golden requests,
// answers read back), and the writer and reader rules on the test's own fixture binding.

#include "platform/soap/Client.h"
#include "platform/soap/DocumentCodec.h"
#include "tests/common/TestSupport.h"
#include "tests/soap/ContractFixture.h"
#include "tests/soap/SoapTestSupport.h"
#include "tests/soap/XmlCompare.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using namespace soap;

namespace {

// These are the names registryOf takes. The tests look bindings up by other names, such as
// WSTransacional or LeitorCarnesWS.
const QStringList sixUnits = {"WSIntegracaoSafeTrace",  "InvoiceCareServices1",
                              "U_RoterizacaoVisilogWS", "WS_PamCard",
                              "U_AverbacaoSeguroATM",   "U_WSIntegracaoCTF"};

// Wraps a body for an RPC/encoded call, with encodingStyle on the Body. The encoding argument
// changes only the XML declaration; nothing is converted, so the caller must pass body bytes
// already in that encoding.
QByteArray rpcEnvelope(const QByteArray& body, const char* encoding = "utf-8") {
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding +
           "\"?><E:Envelope xmlns:E=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\">"
           "<E:Body E:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
           body + "</E:Body></E:Envelope>";
}

// Decodes the literal as UTF-8, which the texts with accents or the euro sign depend on.
Value str(const char* s) {
    return Value::string(QString::fromUtf8(s));
}

// A null value leaves the value member unwritten, which is not the same as writing an empty
// string: no value element is sent at all.
std::unique_ptr<Contract> field(const Registry& registry, const char* key, const char* value) {
    auto f = std::make_unique<Contract>(classNamed(registry, "fieldTO"));
    f->set(QStringLiteral("key"), str(key));
    if (value)
        f->set(QStringLiteral("value"), str(value));
    return f;
}

// Without fields the member is never written, so the request must not contain the element either.
// The two entries cover a field with a value and one that has only a key.
std::unique_ptr<Contract> requestTO(const Registry& registry, bool withFields) {
    auto r = std::make_unique<Contract>(classNamed(registry, "requestTO"));
    r->set(QStringLiteral("context"), str("frete"));
    if (withFields) {
        // The array type is registered under the XML name responseTO. static_cast checks nothing,
        // so that name must keep standing for an array in the registry.
        const auto array =
            registry.findXmlType(QStringLiteral("http://payment-card.invalid"), QStringLiteral("responseTO"));
        auto fields = std::make_unique<Array>(static_cast<const ArrayDecl*>(array->info));
        fields->append(Value::contract(field(registry, "viagem.id", "77")));
        fields->append(Value::contract(field(registry, "cartao.numero", nullptr)));
        r->set(QStringLiteral("fields"), Value::array(std::move(fields)));
    }
    return r;
}

// Flattens the list into one line for comparing, such as "mensagem.codigo=0 viagem.id=77". A null
// array gives an empty text because the loop condition tests the pointer first; the items are
// expected to hold a record.
QString fieldsText(const Value& v) {
    QStringList out;
    const Array* a = v.array();
    for (size_t i = 0; a && i < a->size(); ++i) {
        const Contract* f = a->at(i).contract();
        out << f->get(QStringLiteral("key")).toString() + QLatin1Char('=') +
                   f->get(QStringLiteral("value")).toString();
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

// Every row is a full round trip through a local server: build the arguments, call, compare the
// recorded request with the golden one, and let check read the scripted answer. The rows share one
// registry, which their lambdas capture by reference.
TEST(SoapDocument, EachOfTheSixServicesSendsItsGoldenRequestAndReadsItsAnswer) {
    const auto registry = registryOf(sixUnits);
    struct Row {
        const char* binding;
        const char* operation;
        // Arguments and header are made by functions, so a row builds its instances only when it
        // runs. std::function is needed since some of the lambdas capture the registry. A null
        // header function means the call sends no SOAP header.
        std::function<Arguments()> arguments;
        std::function<std::unique_ptr<Contract>()> header;
        QByteArray golden;
        QByteArray contentType;
        QByteArray soapAction;
        QByteArray answer;
        std::function<void(const CallResult&)> check;
    };
    const std::vector<Row> rows = {
        {"LeitorCarnesWS", "xml",
         [] {
             // The markup is passed as a plain string, so it must travel as escaped text inside
             // m:xml and not as child elements. This binding has an empty action, which is sent as
             // a bare pair of quotes.
             Arguments a;
             a.push_back({"xml", str("<carne lote=\"7\"/>")});
             a.push_back({"codigoEmpresa", str("12")});
             a.push_back({"senha", str("s3nha")});
             return a;
         },
         nullptr,
         soapEnvelope("<m:xml xmlns:m=\"http://meat-traceability.invalid/\">"
                      "<m:xml>&lt;carne lote=\"7\"/&gt;</m:xml><m:codigoEmpresa>12</m:codigoEmpresa>"
                      "<m:senha>s3nha</m:senha></m:xml>"),
         "text/xml; charset=UTF-8", "\"\"",
         soapEnvelope("<xmlResponse xmlns=\"http://meat-traceability.invalid/\"><xmlResult>lido</xmlResult>"
                      "</xmlResponse>"),
         [](const CallResult& r) { EXPECT_EQ(r.result.toString(), "lido"); }},
        {"InvoiceCareServicesSoap", "ObterDadosNFe",
         [] {
             // Here the answer carries escaped markup, and the reader has to hand it back
             // unescaped.
             Arguments a;
             a.push_back({"userName", str("empresa")});
             a.push_back({"Password", str("p4ss")});
             a.push_back({"chaveNFe", str("35240112345678000190550010000000011000000010")});
             return a;
         },
         nullptr,
         soapEnvelope("<m:ObterDadosNFe xmlns:m=\"http://tempuri.org/\"><m:userName>empresa</m:userName>"
                      "<m:Password>p4ss</m:Password>"
                      "<m:chaveNFe>35240112345678000190550010000000011000000010</m:chaveNFe>"
                      "</m:ObterDadosNFe>"),
         "text/xml; charset=utf-8", "\"http://tempuri.org/ObterDadosNFe\"",
         soapEnvelope("<ObterDadosNFeResponse xmlns=\"http://tempuri.org/\"><ObterDadosNFeResult>"
                      "&lt;nfeProc versao=\"4.00\"/&gt;</ObterDadosNFeResult></ObterDadosNFeResponse>"),
         [](const CallResult& r) { EXPECT_EQ(r.result.toString(), "<nfeProc versao=\"4.00\"/>"); }},
        {"VisiLog_Rotas_PRO_WSSoap", "getRotas",
         [] {
             // status and codRota are not passed, yet the golden request has them as empty
             // elements in their declared place, before date. A string parameter that is left out
             // is thus sent empty, not dropped.
             Arguments a;
             a.push_back({"SeacAut", str("chave")});
             a.push_back({"Lote", str("L1")});
             a.push_back({"date", str("2024-03-01")});
             return a;
         },
         nullptr,
         soapEnvelope("<m:getRotas xmlns:m=\"http://tempuri.org/\"><m:SeacAut>chave</m:SeacAut>"
                      "<m:Lote>L1</m:Lote><m:status></m:status><m:codRota></m:codRota>"
                      "<m:date>2024-03-01</m:date></m:getRotas>"),
         "text/xml; charset=utf-8", "\"http://tempuri.org/getRotas\"",
         soapEnvelope("<getRotasResponse xmlns=\"http://tempuri.org/\"><getRotasResult>[]</getRotasResult>"
                      "</getRotasResponse>"),
         [](const CallResult& r) { EXPECT_EQ(r.result.toString(), "[]"); }},
        {"WSTransacional", "execute",
         [&registry] {
             // The list has no wrapper: fields is repeated once per item, and the elements inside
             // m:execute are in no namespace. The answer contains novo and outro, which the type
             // does not know and the reader must pass over.
             Arguments a;
             a.push_back({"arg0", Value::contract(requestTO(*registry, true))});
             return a;
         },
         nullptr,
         soapEnvelope("<m:execute xmlns:m=\"http://payment-card.invalid\"><arg0><context>frete</context>"
                      "<fields><key>viagem.id</key><value>77</value></fields>"
                      "<fields><key>cartao.numero</key></fields></arg0></m:execute>"),
         "text/xml; charset=utf-8", "\"\"",
         soapEnvelope("<ns2:executeResponse xmlns:ns2=\"http://payment-card.invalid\"><return>"
                      "<fields><key>mensagem.codigo</key><value>0</value></fields>"
                      "<fields><key>viagem.id</key><value>77</value><novo>x</novo></fields>"
                      "<outro/></return></ns2:executeResponse>"),
         [](const CallResult& r) { EXPECT_EQ(fieldsText(r.result), "mensagem.codigo=0 viagem.id=77"); }},
        {"ATMWebSvrPortType", "averbaNFe20",
         [] {
             // The RPC binding: parameters are unqualified and each carries its xsi:type. The
             // request goes out as ISO-8859-1 while the golden text is UTF-8; both are parsed
             // before comparing, so only the characters count. In the answer, \xE7\xE3 are the
             // single ISO-8859-1 bytes for "çã".
             Arguments a;
             a.push_back({"usuario", str("u")});
             a.push_back({"senha", str("s")});
             a.push_back({"codatm", str("c")});
             a.push_back({"xmlNFe", str("<NFe>Ação €</NFe>")});
             return a;
         },
         nullptr,
         rpcEnvelope("<q:averbaNFe20 xmlns:q=\"urn:ATMWebSvr\"><usuario xsi:type=\"xsd:string\">u</usuario>"
                     "<senha xsi:type=\"xsd:string\">s</senha><codatm xsi:type=\"xsd:string\">c</codatm>"
                     "<xmlNFe xsi:type=\"xsd:string\">&lt;NFe&gt;Ação €&lt;/NFe&gt;</xmlNFe>"
                     "</q:averbaNFe20>"),
         "text/xml; charset=ISO-8859-1", "\"urn:ATMWebSvr#averbaNFe20\"",
         rpcEnvelope("<m:averbaNFe20Response xmlns:m=\"urn:ATMWebSvr\"><return xsi:type=\"xsd:string\">"
                     "Averba\xE7\xE3o 123</return></m:averbaNFe20Response>",
                     "ISO-8859-1"),
         [](const CallResult& r) { EXPECT_EQ(r.result.toString(), "Averbação 123"); }},
        {"WsCopiaSoap", "RecuperarCopia",
         [&registry] {
             // Nothing is written to this instance, and the request still holds Ponteiro,
             // CodTemplate and QtdRegistro with 0: required members go with their defaults.
             Arguments a;
             a.push_back({"parametroCopia", Value::contract(std::make_unique<Contract>(
                                                classNamed(*registry, "ParametrosCopia")))});
             return a;
         },
         [&registry] {
             // Only login is written, so the golden header has no senha element.
             auto login = std::make_unique<Contract>(classNamed(*registry, "SoapLogin"));
             login->set(QStringLiteral("login"), str("operador"));
             return login;
         },
         soapEnvelope(
             "<m:RecuperarCopia xmlns:m=\"http://tempuri.org/\"><m:parametroCopia>"
             "<m:Ponteiro>0</m:Ponteiro><m:CodTemplate>0</m:CodTemplate>"
             "<m:QtdRegistro>0</m:QtdRegistro></m:parametroCopia></m:RecuperarCopia>",
             "<h:SoapLogin xmlns:h=\"http://tempuri.org/\"><h:login>operador</h:login></h:SoapLogin>"),
         "text/xml; charset=utf-8", "\"http://tempuri.org/RecuperarCopia\"",
         soapEnvelope("<RecuperarCopiaResponse xmlns=\"http://tempuri.org/\"><RecuperarCopiaResult>copia 1"
                      "</RecuperarCopiaResult></RecuperarCopiaResponse>",
                      "<SoapLogin xmlns=\"http://tempuri.org/\"><login>eco</login></SoapLogin>"),
         [](const CallResult& r) {
             EXPECT_EQ(r.result.toString(), "copia 1");
             const Value* login = r.header(QStringLiteral("SoapLogin"));
             // Stops the lambda before a null pointer is used, either because the header was not
             // found or because it holds no contract.
             ASSERT_TRUE(login && login->contract());
             EXPECT_EQ(login->contract()->get(QStringLiteral("login")).toString(), "eco");
             EXPECT_FALSE(login->contract()->isSpecified(QStringLiteral("senha")));
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.binding);
        // A new server for every row, so that exactly one recorded request is expected and index 0
        // is the one this row sent.
        TestServer server;
        const QByteArray answer = r.answer;
        server.setScript([answer](const RecordedRequest&) { return ScriptedReply::envelope(answer); });
        // Headers receives only the raw pointer, so this local has to own the instance until the
        // call has returned.
        const auto header = r.header ? r.header() : nullptr;
        Headers headers;
        if (header)
            headers.push_back(header.get());
        const CallResult result =
            call(*registry, settingsFor(QLatin1String(r.binding), server.url()), QLatin1String(r.binding),
                 QLatin1String(r.operation), r.arguments(), headers);
        ASSERT_EQ(server.requests().size(), 1u);
        const RecordedRequest request = server.requests()[0];
        // The bodies are compared as outlines because the writer is free to choose its prefixes.
        // The two headers below must match byte for byte, including the quotes around the action.
        EXPECT_EQ(canonicalXml(request.body), canonicalXml(r.golden));
        EXPECT_EQ(request.headers.value("content-type"), r.contentType);
        EXPECT_EQ(request.headers.value("soapaction"), r.soapAction);
        r.check(result);
    }
}

// The letters ç and ã exist in ISO-8859-1 and go as the single bytes E7 and E3. The euro sign is
// U+20AC, decimal 8364, and the clef is U+1D11E, decimal 119070. QString stores the clef as two
// surrogate halves, so the encoder must join them into one reference instead of writing two.
TEST(SoapDocument, IsoLatinRequestsCarryCharactersBeyondItAsReferences) {
    const auto registry = registryOf({QStringLiteral("U_AverbacaoSeguroATM")});
    const InterfaceDecl& atm = *registry->interfaceDecl(QStringLiteral("ATMWebSvrPortType"));
    Arguments a;
    a.push_back({"xmlNFe", str("Ação €𝄞")});
    const QString xml = rpc::writeRequest(*registry, atm, *atm.operation(QStringLiteral("averbaNFe20")), a);
    const QByteArray bytes = encodeMessage(xml, QStringLiteral("ISO-8859-1"));
    // The declaration has to name the encoding the bytes are really in, or the receiver would
    // decode E7 and E3 wrongly.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(bytes.contains("A\xE7\xE3o &#8364;&#119070;")) << bytes.toStdString();
}

TEST(SoapDocument, PaymentCardFieldsGoOnlyOnceAssignedAndActionsFollowTheirPatterns) {
    const auto registry = registryOf(sixUnits);
    const InterfaceDecl& card = *registry->interfaceDecl(QStringLiteral("WSTransacional"));
    Arguments a;
    // The same record as in the round trip above, but with fields never assigned: the request may
    // not contain even an empty fields element.
    a.push_back({"arg0", Value::contract(requestTO(*registry, false))});
    const QString xml =
        document::writeRequest(*registry, card, *card.operation(QStringLiteral("execute")), a);
    EXPECT_EQ(canonicalXml(xml.toUtf8()),
              canonicalXml(soapEnvelope("<m:execute xmlns:m=\"http://payment-card.invalid\"><arg0>"
                                        "<context>frete</context></arg0></m:execute>")));

    struct Action {
        const char* binding;
        const char* operation;
        const char* action;
    };
    // Three patterns appear: an empty action, the namespace followed by a slash and the operation,
    // and the urn followed by # and the operation. The registry returns the action without quotes;
    // those are present only in the HTTP header checked in the round trip.
    for (const Action& x : {
             Action{"LeitorCarnesWS", "xml", ""},
             Action{"InvoiceCareServicesSoap", "ObterDadosNFe", "http://tempuri.org/ObterDadosNFe"},
             Action{"InvoiceCareServicesSoap", "ObterListagemNFe", "http://tempuri.org/ObterListagemNFe"},
             Action{"VisiLog_Rotas_PRO_WSSoap", "getRotas", "http://tempuri.org/getRotas"},
             Action{"VisiLog_Rotas_PRO_WSSoap", "deletePedidosLote", "http://tempuri.org/deletePedidosLote"},
             Action{"VisiLog_Rotas_PRO_WSSoap", "getRotasPer", "http://tempuri.org/getRotasPer"},
             Action{"WSTransacional", "execute", ""},
             Action{"ATMWebSvrPortType", "averbaCTe", "urn:ATMWebSvr#averbaCTe"},
             Action{"ATMWebSvrPortType", "averbaNFe20", "urn:ATMWebSvr#averbaNFe20"},
             Action{"ATMWebSvrPortType", "AddBackMail", "urn:ATMWebSvr#AddBackMail"},
             Action{"WsCopiaSoap", "ListarTemplatesDisponiveis",
                    "http://tempuri.org/ListarTemplatesDisponiveis"},
             Action{"WsCopiaSoap", "RecuperarCopia", "http://tempuri.org/RecuperarCopia"},
         }) {
        const InterfaceDecl* i = registry->interfaceDecl(QLatin1String(x.binding));
        // Checked first so that a misspelt binding or operation stops the test here, with its
        // name, instead of asking for the action of a null interface.
        ASSERT_TRUE(i && i->operation(QLatin1String(x.operation))) << x.binding << ' ' << x.operation;
        EXPECT_EQ(registry->soapAction(i, QLatin1String(x.operation)), QLatin1String(x.action))
            << x.binding << ' ' << x.operation;
    }
}

namespace {

// Shortcuts around the fixture binding for the tests below. registry has to be declared before
// api, whose initialiser looks the interface up in it, and the reference is good only as long as
// the registry lives.
struct Fixture {
    std::unique_ptr<Registry> registry = fixtureRegistry();
    const InterfaceDecl& api = *registry->interfaceDecl(QStringLiteral("IFixture"));

    // A null nome leaves the member unwritten.
    std::unique_ptr<Contract> item(const char* nome) const {
        auto i = std::make_unique<Contract>(classNamed(*registry, "Item"));
        if (nome)
            i->set(QStringLiteral("nome"), str(nome));
        return i;
    }
    // Items of this array type are written as Linha elements, as the golden request below shows.
    const ArrayDecl* itens() const {
        return static_cast<const ArrayDecl*>(
            registry
                ->findXmlType(QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture"),
                              QStringLiteral("ArrayOfItem"))
                ->info);
    }
    // With a null param no argument is passed at all and value is ignored, which is how a left-out
    // parameter is tested. Otherwise value is moved in, so an instance given here belongs to the
    // arguments and is gone after the call.
    QString write(const char* operation, const char* param, Value value) const {
        Arguments a;
        if (param)
            a.push_back({QLatin1String(param), std::move(value)});
        return document::writeRequest(*registry, api, *api.operation(QLatin1String(operation)), a);
    }
    // Wraps the response in an envelope and reads it without a server. readResponse returns a
    // variant, and std::get throws if it holds anything but a CallResult, so this helper suits
    // ordinary answers only.
    CallResult read(const char* operation, const QByteArray& response) const {
        auto r = document::readResponse(*registry, api, *api.operation(QLatin1String(operation)),
                                        soapEnvelope(response));
        return std::move(std::get<CallResult>(r));
    }
};

const QByteArray fixtureNs = "http://schemas.datacontract.org/2004/07/Fixture";

} // namespace

// A PedidoEspecial is sent where the operation declares the parameter pedido, so the element must
// name the derived type in xsi:type. Its own member prioridade belongs to the namespace ending in
// .Especial and follows the inherited members.
TEST(SoapDocument, EveryKindOfMemberGoesAsItsGoldenElement) {
    Fixture f;
    auto pedido = std::make_unique<Contract>(classNamed(*f.registry, "PedidoEspecial"));
    pedido->set(QStringLiteral("numero"), Value::integer(7));
    // An explicit nil counts as a write, so cliente must appear with xsi:nil="true" although no
    // object was given.
    pedido->set(QStringLiteral("cliente"), Value());
    pedido->set(QStringLiteral("emitido"), Value::dateTime(std::make_unique<XsDateTime>(
                                               QStringLiteral("2024-03-01T10:20:30.1234567-03:00"))));
    auto itens = std::make_unique<Array>(f.itens());
    itens->append(Value::contract(f.item("a")));
    // A nil item keeps its place in the list and is sent as a Linha with xsi:nil.
    itens->append(Value());
    pedido->set(QStringLiteral("itens"), Value::array(std::move(itens)));
    pedido->set(QStringLiteral("total"), Value::decimal(std::make_unique<XsDecimal>(QStringLiteral("0.10"))));
    auto schema = std::make_shared<QDomDocument>();
    // The final true turns on namespace processing, so the DOM knows which namespaces xs and d
    // stand for and the writer can carry them over. In the golden request the document's own root,
    // xs:schema, stands in the member's place, with no f:schema element around it.
    ASSERT_TRUE(schema->setContent(
        QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:d=\"urn:dados\" id=\"Dados\"><xs:element name=\"T\" type=\"xs:string\" "
                       "d:chave=\"sim\"/></xs:schema>"),
        true));
    pedido->set(QStringLiteral("schema"), Value::xmlDocument(schema));
    // A Variant has no declared type, so its element has to state one: an int goes out with
    // xsi:type xsd:int.
    pedido->set(QStringLiteral("extra"), Value::variant(42));
    // Enumerations are held by ordinal and sent by name; ordinal 1 is written as Fechado.
    pedido->set(QStringLiteral("situacao"), Value::enumeration(1));
    pedido->set(QStringLiteral("prioridade"), Value::integer(2));

    const QString xml = f.write("Enviar", "pedido", Value::contract(std::move(pedido)));
    // The outline keeps the order of elements, so this golden text fixes the wire order as well.
    // anexo was never written but is required, and therefore appears as nil. The total stays 0.10,
    // with its trailing zero.
    const QByteArray golden = soapEnvelope(
        "<m:Enviar xmlns:m=\"http://tempuri.org/\" xmlns:f=\"" + fixtureNs + "\" xmlns:e=\"" + fixtureNs +
        ".Especial\">"
        "<m:pedido xsi:type=\"e:PedidoEspecial\">"
        "<f:numero>7</f:numero><f:cliente xsi:nil=\"true\"/>"
        "<f:emitido>2024-03-01T10:20:30.1234567-03:00</f:emitido>"
        "<f:itens><f:Linha><f:nome>a</f:nome></f:Linha><f:Linha xsi:nil=\"true\"/></f:itens>"
        "<f:total>0.10</f:total>"
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:d=\"urn:dados\" id=\"Dados\">"
        "<xs:element name=\"T\" type=\"xs:string\" d:chave=\"sim\"/></xs:schema>"
        "<f:extra xsi:type=\"xsd:int\">42</f:extra><f:situacao>Fechado</f:situacao>"
        "<f:anexo xsi:nil=\"true\"/><e:prioridade>2</e:prioridade></m:pedido></m:Enviar>");
    EXPECT_EQ(canonicalXml(xml.toUtf8()), canonicalXml(golden))
        << "obs, pago and codigo were never written: absent beside the nil cliente";
}

// The writer is called directly, so the refusal comes before anything could reach a server. The
// messages are compared in full, since they must name the member or parameter and its class or
// operation.
TEST(SoapDocument, NilWhereTheElementIsRequiredAndUnsendableValuesAreRefusedBeforeSending) {
    Fixture f;
    struct Row {
        const char* name;
        std::function<QString()> write;
        const char* message;
    };
    // The rows cover a required member with no value, a parameter that is not passed, a Variant
    // holding a list, and a value of the wrong kind. The last one is the string "12" for an
    // Integer parameter: digits in a string are not converted.
    const std::vector<Row> rows = {
        {"member neither optional nor nillable",
         [&f] {
             return f.write("Exigir", "exigente",
                            Value::contract(std::make_unique<Contract>(classNamed(*f.registry, "Exigente"))));
         },
         "o membro item de Exigente não aceita valor nulo"},
        {"parameter left out", [&f] { return f.write("Exigir", nullptr, Value()); },
         "o parâmetro exigente de Exigir não aceita valor nulo"},
        {"a list in a Variant",
         [&f] {
             auto p = std::make_unique<Contract>(classNamed(*f.registry, "Pedido"));
             p->set(QStringLiteral("extra"), Value::variant(QVariantList{1, 2}));
             return f.write("Enviar", "pedido", Value::contract(std::move(p)));
         },
         "o membro extra de Pedido: um Variant do tipo QVariantList não pode ser enviado"},
        {"a value of another type", [&f] { return f.write("Consultar", "numero", str("12")); },
         "o parâmetro numero recebe Integer"},
    };
    for (const Row& r : rows) {
        try {
            // ADD_FAILURE is reached only if nothing was thrown. An exception of another type
            // passes this handler and makes the test fail on its own.
            r.write();
            ADD_FAILURE() << r.name << ": written";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(r.message)) << r.name;
        }
    }
}

// The reading side of the golden request: one answer with most kinds of members, including nil
// ones and elements the types do not know, then an answer without a result.
TEST(SoapDocument, AnswersReadIntoInstancesSkippingUnknownElements) {
    Fixture f;
    // Two unknown elements are planted. desconhecido contains a numero of 99, which must not
    // overwrite the 12 read before it, so the whole subtree has to be skipped. Outro sits among
    // the Linha items and must not count as one, which leaves two items.
    const QByteArray answer =
        "<ConsultarResponse xmlns=\"http://tempuri.org/\"><ConsultarResult xmlns:f=\"" + fixtureNs +
        "\"><f:numero>12</f:numero><f:desconhecido><f:numero>99</f:numero></f:desconhecido>"
        "<f:emitido>2024-03-01T10:20:30.1234567-03:00</f:emitido>"
        "<f:itens><f:Linha><f:nome>a</f:nome><f:preco>1.500</f:preco></f:Linha><f:Linha xsi:nil=\"true\"/>"
        "<f:Outro/></f:itens>"
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"T\" type=\"xs:string\"/>"
        "</xs:schema><f:extra xsi:type=\"xsd:int\">5</f:extra><f:situacao>Fechado</f:situacao>"
        "<f:anexo xsi:nil=\"true\"/></ConsultarResult></ConsultarResponse>";
    const CallResult r = f.read("Consultar", answer);
    // Points into r, so r must stay alive for all the checks that follow.
    const Contract* p = r.result.contract();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->get(QStringLiteral("numero")).toInteger(), 12) << "the unknown element's numero is not read";
    // Compared as text because a conversion to a date type would lose digits of the fraction. The
    // same holds for preco, where 1.500 must keep its zeros.
    EXPECT_EQ(p->get(QStringLiteral("emitido")).dateTime()->text(), "2024-03-01T10:20:30.1234567-03:00");
    const Array* itens = p->get(QStringLiteral("itens")).array();
    ASSERT_TRUE(itens && itens->size() == 2);
    EXPECT_EQ(itens->at(0).contract()->get(QStringLiteral("preco")).decimal()->text(), "1.500");
    EXPECT_TRUE(itens->at(1).isNil());
    const auto schema = p->get(QStringLiteral("schema")).xmlDocument();
    ASSERT_TRUE(schema);
    // localName is filled only for nodes built with namespace processing, so this also checks how
    // the reader builds the document. The type attribute on the next line keeps its prefix as
    // plain text.
    EXPECT_EQ(schema->documentElement().localName(), "schema");
    EXPECT_EQ(schema->documentElement().firstChildElement().attribute(QStringLiteral("type")), "xs:string");
    EXPECT_EQ(p->get(QStringLiteral("extra")).toVariant(), QVariant(5));
    // The name Fechado is turned back into the ordinal 1, the reverse of what the writer does.
    EXPECT_EQ(p->get(QStringLiteral("situacao")).toOrdinal(), 1);
    EXPECT_TRUE(p->get(QStringLiteral("anexo")).isNil());
    // get returns an empty string both for an absent obs and for one sent empty; only isSpecified
    // can tell the two apart.
    EXPECT_FALSE(p->isSpecified(QStringLiteral("obs"))) << "an absent member stays unset";
    EXPECT_EQ(p->get(QStringLiteral("obs")).toString(), "");

    // The response element is there but has no ConsultarResult inside. That gives a nil result and
    // no error, unlike a Body without the expected response element, which the next test expects
    // to be refused.
    const QByteArray absent = "<ConsultarResponse xmlns=\"http://tempuri.org/\"/>";
    EXPECT_TRUE(f.read("Consultar", absent).result.isNil()) << "an absent result is left unset";
}

TEST(SoapDocument, AnswersWithValuesOfTheWrongTypeOrNilWhereRequiredAreRefused) {
    Fixture f;
    // Wraps the given members in a Consultar answer with the prefix f bound to the fixture
    // namespace. The xsi prefix used by some rows is not bound here; it has to come from the
    // envelope that read puts around the answer.
    const auto consultar = [](const QByteArray& members) {
        return "<ConsultarResponse xmlns=\"http://tempuri.org/\"><ConsultarResult xmlns:f=\"" + fixtureNs +
               "\">" + members + "</ConsultarResult></ConsultarResponse>";
    };
    struct Row {
        const char* operation;
        QByteArray response;
        const char* message;
    };
    // The first four rows have text that does not fit the member's type, such as "doze" for an int
    // or an enumeration name that is not declared. Two more send nil for members that do not take
    // it. The last gives Exigir the response element of another operation.
    const std::vector<Row> rows = {
        {"Consultar", consultar("<f:numero>doze</f:numero>"), "o valor 'doze' do elemento numero não é int"},
        {"Consultar", consultar("<f:total>1,5</f:total>"), "o valor '1,5' do elemento total não é decimal"},
        {"Consultar", consultar("<f:emitido>01/03/2024</f:emitido>"),
         "o valor '01/03/2024' do elemento emitido não é dateTime"},
        {"Consultar", consultar("<f:situacao>Cancelado</f:situacao>"),
         "o valor 'Cancelado' não pertence à enumeração Situacao (elemento situacao)"},
        {"Consultar", consultar("<f:numero xsi:nil=\"true\"/>"),
         "o membro numero de Pedido veio nulo, mas não aceita valor nulo"},
        {"Exigir",
         "<ExigirResponse xmlns=\"http://tempuri.org/\"><ExigirResult><item xsi:nil=\"true\"/></ExigirResult>"
         "</ExigirResponse>",
         "o membro item de Exigente veio nulo, mas não aceita valor nulo"},
        {"Exigir", "<ConsultarResponse xmlns=\"http://tempuri.org/\"/>",
         "Body sem o elemento ExigirResponse"},
    };
    // A bad answer raises runtime_error, whereas a bad request raises invalid_argument. The latter
    // derives from logic_error, so if the reader threw it the handler below would not catch it and
    // the test would fail.
    for (const Row& r : rows) {
        try {
            f.read(r.operation, r.response);
            ADD_FAILURE() << r.message << ": read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(r.message));
        }
    }
}
