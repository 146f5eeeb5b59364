// RPC calls of the in-house server module's bindings against the local test server: golden requests, records
// back by value and by href/id, var and out values.

#include "platform/soap/Client.h"
#include "platform/soap/RpcCodec.h"
#include "tests/common/TestSupport.h"
#include "tests/soap/SoapTestSupport.h"
#include "tests/soap/XmlCompare.h"

#include <gtest/gtest.h>

using namespace soap;

namespace {

// Leaves the Body element open, so every use has to be closed with envelopeEnd. Scripted replies
// and golden requests share it, and their fragments rely on the xsd, xsi and enc prefixes bound
// here; renaming one would leave those fragments with an unbound prefix.
const QByteArray envelopeStart = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                 "<E:Envelope xmlns:E=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                 "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                                 " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                 "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                                 "<E:Body E:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">";
const QByteArray envelopeEnd = "</E:Body></E:Envelope>";

// Builds one record element, with the element name used for both the opening and the closing tag.
// The extra text is pasted straight after an attribute, so a non-empty one must begin with a
// space, as in " id=\"r2\"". Since xmlns:a is declared on the element itself, the element may also
// be named a:CepStruct.
QByteArray cepStruct(const char* element, const char* extra, const char* cep, const char* endereco) {
    // The chain has to start from a QByteArray, because two char pointers cannot be added. No
    // expectation looks at the ibge_extra member; it is there so that records are read with it
    // present.
    return QByteArray("<") + element + " xsi:type=\"a:CepStruct\" xmlns:a=\"urn:ActionWebService\"" + extra +
           ">" + "<cod_munic xsi:type=\"xsd:string\">3550308</cod_munic><cep xsi:type=\"xsd:string\">" + cep +
           "</cep><endereco xsi:type=\"xsd:string\">" + endereco +
           "</endereco><uf xsi:type=\"xsd:string\">SP</uf><nome_munic xsi:type=\"xsd:string\">São "
           "Paulo</nome_munic>"
           "<bairro xsi:type=\"xsd:string\">Sé</bairro><ibge_extra "
           "xsi:type=\"xsd:string\">ignored</ibge_extra></" +
           element + ">";
}

} // namespace

TEST(SoapRpc, ConsultaCepGoesAsItsGoldenRequestAndReadsTwoRecordsOneByHref) {
    const auto registry = registryOf({QStringLiteral("WS_CEP")});
    TestServer server;
    server.setScript([](const RecordedRequest&) {
        // The array announces two items but holds only the first in place. The second is a bare
        // href to #r2, and the record with that id comes after the response element, still inside
        // the Body, so the reader has to look outside the array to find it.
        return ScriptedReply::envelope(envelopeStart +
                                       "<m:ConsultaCepResponse xmlns:m=\"urn:U_VQH-IVQHCep\">"
                                       "<return xsi:type=\"enc:Array\" enc:arrayType=\"a:CepStruct[2]\" "
                                       "xmlns:a=\"urn:ActionWebService\">" +
                                       cepStruct("item", "", "01001000", "Praça da Sé") +
                                       "<item href=\"#r2\"/></return></m:ConsultaCepResponse>" +
                                       cepStruct("a:CepStruct", " id=\"r2\"", "01001001", "Rua Direita") +
                                       envelopeEnd);
    });
    // Only two of the three arguments that go on the wire are given here; pInfo is left out, and
    // the golden request expects it as an empty string.
    Arguments args;
    args.push_back({QStringLiteral("pHashAut"), Value::string(QStringLiteral("h4sh"))});
    args.push_back({QStringLiteral("cep"), Value::string(QStringLiteral("01001000"))});
    const CallResult result = call(*registry, settingsFor(QStringLiteral("IVQHCep"), server.url()),
                                   QStringLiteral("IVQHCep"), QStringLiteral("ConsultaCep"), args);

    // Stops the test here if the count is wrong, because the next line indexes the first request.
    ASSERT_EQ(server.requests().size(), 1u);
    const RecordedRequest request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/soap");
    EXPECT_EQ(request.headers.value("content-type"), "text/xml; charset=utf-8");
    EXPECT_EQ(request.headers.value("soapaction"), "\"urn:U_VQH-IVQHCep#ConsultaCep\"");
    const QByteArray golden =
        envelopeStart +
        "<q:ConsultaCep xmlns:q=\"urn:U_VQH-IVQHCep\">"
        "<pHashAut xsi:type=\"xsd:string\">h4sh</pHashAut><cep xsi:type=\"xsd:string\">01001000</cep>"
        "<pInfo xsi:type=\"xsd:string\"></pInfo></q:ConsultaCep>" +
        envelopeEnd;
    EXPECT_EQ(canonicalXml(request.body), canonicalXml(golden));
    // Tests the raw bytes, separately from the comparison of canonical forms above.
    EXPECT_TRUE(request.body.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));

    // The server side reads the same request back through the registry.
    const rpc::Request decoded =
        rpc::readRequest(*registry, *registry->interfaceDecl(QStringLiteral("IVQHCep")), request.body);
    EXPECT_EQ(decoded.operation->name, "ConsultaCep");
    EXPECT_EQ(decoded.argument(QStringLiteral("cep"))->toString(), "01001000");
    EXPECT_EQ(decoded.argument(QStringLiteral("pInfo"))->toString(), "");

    const Array* records = result.result.array();
    // Fatal checks guard each pointer and the size before they are used; the plain EXPECT lines
    // let the remaining checks run after a failure.
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->arrayDecl()->name, "CepStructArray");
    ASSERT_EQ(records->size(), 2u);
    const Contract* first = records->at(0).contract();
    const Contract* second = records->at(1).contract();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->classDecl()->name, "CepStruct");
    EXPECT_EQ(first->get(QStringLiteral("endereco")).toString(), "Praça da Sé");
    EXPECT_EQ(first->get(QStringLiteral("nome_munic")).toString(), "São Paulo");
    // The first record has cep 01001000, so 01001001 here shows that the href led to the separate
    // record and not to a repeat of the first.
    EXPECT_EQ(second->get(QStringLiteral("cep")).toString(), "01001001");
    EXPECT_EQ(second->get(QStringLiteral("endereco")).toString(), "Rua Direita");
    EXPECT_EQ(second->get(QStringLiteral("bairro")).toString(), "Sé");
}

TEST(SoapRpc, AsGetRecordsSendsItsVariantsAndReadsVarAndOutValuesBack) {
    const auto registry = registryOf({QStringLiteral("WS_MDE")});
    TestServer server;
    server.setScript([](const RecordedRequest&) {
        // RecsOut comes before Params and OwnerData in this reply, which lets the test tell reply
        // order from parameter order further down. AQID is base64 for the three bytes 1, 2 and 3.
        return ScriptedReply::envelope(envelopeStart +
                                       "<m:AS_GetRecordsResponse xmlns:m=\"urn:U_VQH-IVQH\">"
                                       "<Result xsi:type=\"xsd:base64Binary\">AQID</Result>"
                                       "<RecsOut xsi:type=\"xsd:int\">3</RecsOut>"
                                       "<Params xsi:type=\"xsd:string\">p=1</Params>"
                                       "<OwnerData xsi:nil=\"true\"/>"
                                       "</m:AS_GetRecordsResponse>" +
                                       envelopeEnd);
    });
    // Options, CommandText and RecsOut are not supplied. The golden request expects the first two
    // with the values 0 and empty string, and RecsOut not at all.
    Arguments args;
    args.push_back({QStringLiteral("ProviderName"), Value::string(QStringLiteral("dspNotas"))});
    args.push_back({QStringLiteral("Count"), Value::integer(-1)});
    // A list of two becomes an array of type anyType[2] whose items each carry their own type: 7
    // goes as xsd:int and x as xsd:string.
    args.push_back({QStringLiteral("Params"), Value::variant(QVariantList{7, QStringLiteral("x")})});
    // An invalid QVariant travels as an element with xsi:nil, and the nil in the reply comes back
    // as an invalid QVariant.
    args.push_back({QStringLiteral("OwnerData"), Value::variant(QVariant())});
    const CallResult result = call(*registry, settingsFor(QStringLiteral("IVQH"), server.url()),
                                   QStringLiteral("IVQH"), QStringLiteral("AS_GetRecords"), args);

    const RecordedRequest request = server.requests().at(0);
    EXPECT_EQ(request.headers.value("soapaction"), "\"urn:U_VQH-IVQH#AS_GetRecords\"");
    const QByteArray golden =
        envelopeStart +
        "<q:AS_GetRecords xmlns:q=\"urn:U_VQH-IVQH\">"
        "<ProviderName xsi:type=\"xsd:string\">dspNotas</ProviderName>"
        "<Count xsi:type=\"xsd:int\">-1</Count>"
        "<Options xsi:type=\"xsd:int\">0</Options>"
        "<CommandText xsi:type=\"xsd:string\"></CommandText>"
        "<Params xsi:type=\"enc:Array\" enc:arrayType=\"xsd:anyType[2]\">"
        "<anyType xsi:type=\"xsd:int\">7</anyType><anyType xsi:type=\"xsd:string\">x</anyType></Params>"
        "<OwnerData xsi:nil=\"true\"/>"
        "</q:AS_GetRecords>" +
        envelopeEnd;
    EXPECT_EQ(canonicalXml(request.body), canonicalXml(golden)) << "RecsOut is out: the server gives it";

    EXPECT_EQ(result.result.toVariant().toByteArray(), QByteArray("\x01\x02\x03"));
    // The three are Params, OwnerData and RecsOut. The function's own result is held apart in
    // result.result and is not counted.
    ASSERT_EQ(result.outValues.size(), 3u);
    EXPECT_EQ(result.outValues[0].name, "Params") << "var and out values in parameter order";
    EXPECT_EQ(result.out(QStringLiteral("Params"))->toVariant(), QVariant(QStringLiteral("p=1")));
    EXPECT_FALSE(result.out(QStringLiteral("OwnerData"))->toVariant().isValid());
    EXPECT_EQ(result.out(QStringLiteral("RecsOut"))->toInteger(), 3);
}

TEST(SoapRpc, AnswersThatCannotBeReadAreRefusedWithTheirReason) {
    const auto registry = registryOf({QStringLiteral("WS_MDE")});
    const InterfaceDecl& ivqh = *registry->interfaceDecl(QStringLiteral("IVQH"));
    // The reason is a fragment to be found anywhere in the exception text, so a row need not spell
    // out the whole message.
    struct Row {
        const char* operation;
        QByteArray body;
        const char* reason; // empty: reads
    };
    // Wraps the inner XML in a response element named after the operation, for example
    // m:XmlArmazenadoResponse, inside a complete envelope. Rows that test something other than a
    // SOAP envelope give their body directly.
    const auto wrap = [](const char* op, const QByteArray& inner) {
        return envelopeStart + "<m:" + op + "Response xmlns:m=\"urn:U_VQH-IVQH\">" + inner + "</m:" + op +
               "Response>" + envelopeEnd;
    };
    // The bad rows each break one thing: 256 is one above the largest unsignedByte, the empty
    // response lacks its return element, and #nada matches no id. The DOCTYPE row is the first
    // row's body with a declaration inserted after the XML header, the only place where "?>"
    // occurs, so the DOCTYPE is the sole difference.
    const std::vector<Row> rows = {
        {"XmlArmazenado", wrap("XmlArmazenado", "<return xsi:type=\"xsd:unsignedByte\">1</return>"), ""},
        {"XmlArmazenado", wrap("XmlArmazenado", "<return xsi:type=\"xsd:unsignedByte\">256</return>"),
         "não é unsignedByte"},
        {"XmlArmazenado", wrap("XmlArmazenado", ""), "não traz o resultado"},
        {"ConsultaNotasDestinadas",
         wrap("ConsultaNotasDestinadas",
              "<return xsi:type=\"enc:Array\"><item><nnf xsi:type=\"xsd:int\">doze</nnf></item></return>"),
         "'doze' do elemento nnf não é int"},
        {"ConsultaNotasDestinadas",
         wrap("ConsultaNotasDestinadas", "<return><item href=\"#nada\"/></return>"),
         "sem elemento com esse id"},
        {"XmlArmazenado", "<html>not soap</html>", "não é um envelope SOAP"},
        {"XmlArmazenado", "not xml", "XML inválido"},
        {"XmlArmazenado",
         wrap("XmlArmazenado", "<return xsi:type=\"xsd:unsignedByte\">1</return>")
             .replace("?>", "?><!DOCTYPE E [<!ENTITY a \"aaaaaaaa\">]>"),
         "DOCTYPE"},
    };
    for (const Row& r : rows) {
        // The pointer is dereferenced unchecked, so every row must name an operation that IVQH
        // declares.
        const OperationDecl& op = *ivqh.operation(QLatin1String(r.operation));
        try {
            // When this returns normally, a row with a non-empty reason fails on the next line.
            // Only std::runtime_error is caught below; other exceptions, such as the one std::get
            // throws for a different alternative, leave the loop.
            const auto read = rpc::readResponse(*registry, ivqh, op, r.body);
            EXPECT_STREQ(r.reason, "") << "read: " << r.body.toStdString();
            // The expected value is fixed at 1, so another row that reads must also return 1.
            EXPECT_EQ(std::get<CallResult>(read).result.toByte(), 1);
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(r.reason), std::string::npos)
                << (*r.reason ? r.reason : "(should read)") << " <- " << e.what();
        }
    }
}

TEST(SoapRpc, ANfeStructReadsEveryMemberInItsTypeAndAnUnsetOneKeepsItsDefault) {
    const auto registry = registryOf({QStringLiteral("WS_MDE")});
    const InterfaceDecl& ivqh = *registry->interfaceDecl(QStringLiteral("IVQH"));
    // The item carries chave, nnf and dtemissao, gives eventos as nil and omits codnf and email,
    // covering set, nil and absent members in one record. The array has no arrayType, so its size
    // of 1 has to come from the items.
    const QByteArray body =
        envelopeStart +
        "<m:ConsultaNotasDestinadasResponse xmlns:m=\"urn:U_VQH-IVQH\"><return xsi:type=\"enc:Array\">"
        "<item xsi:type=\"u:NFeStruct\" xmlns:u=\"urn:U_VQH\"><chave xsi:type=\"xsd:string\">3519</chave>"
        "<nnf xsi:type=\"xsd:int\">12</nnf><dtemissao xsi:type=\"xsd:string\">2024-01-31</dtemissao>"
        "<eventos xsi:nil=\"true\"/></item></return></m:ConsultaNotasDestinadasResponse>" +
        envelopeEnd;
    // Held in a local because the array pointer and the record reference below are taken from it.
    auto read =
        rpc::readResponse(*registry, ivqh, *ivqh.operation(QStringLiteral("ConsultaNotasDestinadas")), body);
    const Array* notas = std::get<CallResult>(read).result.array();
    ASSERT_TRUE(notas && notas->size() == 1);
    const Contract& nota = *notas->at(0).contract();
    EXPECT_EQ(nota.get(QStringLiteral("chave")).toString(), "3519");
    EXPECT_EQ(nota.get(QStringLiteral("nnf")).toInteger(), 12);
    EXPECT_EQ(nota.get(QStringLiteral("dtemissao")).toString(), "2024-01-31") << "dates travel as text";
    // Members absent from the reply read as the default of their type: 0 for codnf, an empty
    // string for email.
    EXPECT_EQ(nota.get(QStringLiteral("codnf")).toInteger(), 0);
    EXPECT_EQ(nota.get(QStringLiteral("email")).toString(), "");
    EXPECT_EQ(nota.get(QStringLiteral("eventos")).toInteger(), 0) << "a nil member stays unset";
}
