// Answers built to exhaust the reader: each ends in the binding's "invalid answer" error, quickly and
// within a modest amount of memory, and a sound answer of the same shapes still reads.

#include "platform/soap/Client.h"
#include "platform/soap/DocumentCodec.h"
#include "platform/soap/RpcCodec.h"
#include "tests/common/TestSupport.h"
#include "tests/soap/SoapTestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace soap;

namespace {

const QByteArray rpcStart = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                            "<E:Envelope xmlns:E=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                            "xmlns:a=\"urn:ActionWebService\"";
const QByteArray rpcBody = "><E:Body>";
const QByteArray rpcEnd = "</E:Body></E:Envelope>";

QByteArray cepResponse(const QByteArray& result, const QByteArray& afterResponse = {},
                       const QByteArray& envelopeDeclarations = {}) {
    return rpcStart + envelopeDeclarations + rpcBody +
           "<m:ConsultaCepResponse xmlns:m=\"urn:U_VQH-IVQHCep\">" + result + "</m:ConsultaCepResponse>" +
           afterResponse + rpcEnd;
}

// A Variant made of SOAP-encoded arrays whose items (two, or one) refer to the next level: with two, decoded
// naively it is 2^levels values from a few hundred bytes; with one, the elements lie side by side while their
// values nest as deep as there are levels.
QByteArray doublingReferences(int levels, bool single = false) {
    QByteArray multiRefs;
    for (int i = 0; i < levels && single; ++i)
        multiRefs += "<v id=\"l" + QByteArray::number(i) + "\" xsi:type=\"enc:Array\"><i href=\"#l" +
                     QByteArray::number(i + 1) + "\"/></v>";
    for (int i = 0; i < levels && !single; ++i)
        multiRefs += "<v id=\"l" + QByteArray::number(i) +
                     "\" xsi:type=\"enc:Array\" enc:arrayType=\"xsd:anyType[2]\"><i href=\"#l" +
                     QByteArray::number(i + 1) + "\"/><i href=\"#l" + QByteArray::number(i + 1) + "\"/></v>";
    multiRefs += "<v id=\"l" + QByteArray::number(levels) + "\" xsi:type=\"xsd:string\">x</v>";
    return rpcStart + rpcBody +
           "<m:AS_DataRequestResponse xmlns:m=\"urn:U_VQH-IVQHCep\"><return href=\"#l0\"/>" +
           "</m:AS_DataRequestResponse>" + multiRefs + rpcEnd;
}

// Many records that each follow one long href chain to its end: the chain's length over and over.
QByteArray longChainFromManyPlaces(int length, int items) {
    QByteArray chain;
    for (int i = 0; i < length; ++i)
        chain += "<r id=\"c" + QByteArray::number(i) + "\" href=\"#c" + QByteArray::number(i + 1) + "\"/>";
    chain += "<a:CepStruct id=\"c" + QByteArray::number(length) + "\"/>";
    QByteArray list;
    for (int i = 0; i < items; ++i)
        list += "<item href=\"#c0\"/>";
    return cepResponse("<return xsi:type=\"enc:Array\">" + list + "</return>", chain);
}

QByteArray nested(int depth) {
    QByteArray open, close;
    open.reserve(depth * 3);
    close.reserve(depth * 4);
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return cepResponse("<return xsi:type=\"enc:Array\"><item>" + open + close + "</item></return>");
}

// Namespace declarations on the envelope that every element below would carry a copy of, then many
// elements, and a reference to nothing at the end.
QByteArray manyNamespaces(int declarations, int items) {
    QByteArray declared;
    for (int i = 0; i < declarations; ++i)
        declared += " xmlns:p" + QByteArray::number(i) + "=\"urn:n" + QByteArray::number(i) + "\"";
    QByteArray list;
    for (int i = 0; i < items; ++i)
        list += "<item/>";
    return cepResponse("<return xsi:type=\"enc:Array\">" + list + "<item href=\"#nowhere\"/></return>", {},
                       declared);
}

QByteArray manyAttributes(int count) {
    QByteArray attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    return cepResponse("<return xsi:type=\"enc:Array\"><item" + attributes + "/></return>");
}

// Declarations in scope that every prefixed name below is looked up through.
QByteArray prefixesThroughManyDeclarations(int declarations, int uses) {
    QByteArray declared;
    for (int i = 0; i < declarations; ++i)
        declared += " xmlns:p" + QByteArray::number(i) + "=\"urn:n" + QByteArray::number(i) + "\"";
    QByteArray list;
    for (int i = 0; i < uses; ++i)
        list += "<p0:item/>";
    return cepResponse("<return xsi:type=\"enc:Array\"" + declared + ">" + list + "</return>");
}

QByteArray manyElements(int count) {
    QByteArray list;
    list.reserve(count * 4);
    for (int i = 0; i < count; ++i)
        list += "<x/>";
    return cepResponse("<return xsi:type=\"enc:Array\"><item>" + list + "</item></return>");
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(SoapHostileAnswers, EachEndsAsAnInvalidAnswerInBoundedTimeAndMemory) {
    struct Row {
        const char* name;
        const char* operation;
        QByteArray answer;
    };
    const std::vector<Row> rows = {
        {"an href chain that comes back to its start", "ConsultaCep",
         cepResponse("<return href=\"#a\"/>", "<r id=\"a\" href=\"#b\"/><r id=\"b\" href=\"#a\"/>")},
        {"an array whose item refers to the array itself", "ConsultaCep",
         cepResponse("<return href=\"#a\"/>", "<r id=\"a\" xsi:type=\"enc:Array\"><item href=\"#a\"/></r>")},
        {"a variant array holding itself", "AS_DataRequest",
         rpcStart + rpcBody +
             "<m:AS_DataRequestResponse xmlns:m=\"urn:U_VQH-IVQHCep\"><return href=\"#a\"/>"
             "</m:AS_DataRequestResponse><v id=\"a\" xsi:type=\"enc:Array\"><i href=\"#a\"/></v>" +
             rpcEnd},
        {"20,000 records each following a chain of 20,000 references", "ConsultaCep",
         longChainFromManyPlaces(20000, 20000)},
        {"100,000 nested elements", "ConsultaCep", nested(100000)},
        {"references doubling at each of 40 levels", "AS_DataRequest", doublingReferences(40)},
        {"side-by-side elements whose references nest 50,000 levels deep", "AS_DataRequest",
         doublingReferences(50000, true)},
        {"125 KB of namespace declarations over 10,000 elements", "ConsultaCep", manyNamespaces(5000, 10000)},
        {"an element with 200,000 attributes", "ConsultaCep", manyAttributes(200000)},
        {"40,000 prefixed names under 40,000 declarations", "ConsultaCep",
         prefixesThroughManyDeclarations(40000, 40000)},
        {"more elements than an answer may hold", "ConsultaCep", manyElements(600000)},
        {"a body beyond the default size bound", "ConsultaCep",
         cepResponse("<return xsi:type=\"enc:Array\"/>", QByteArray(DefaultMaxAnswerBytes, ' '))},
    };
    const auto registry = registryOf({QStringLiteral("WS_CEP")});
    for (const Row& r : rows) {
        ASSERT_LT(r.answer.size(), DefaultMaxAnswerBytes + 1024) << r.name;
        TestServer server;
        const ScriptedReply reply = ScriptedReply::envelope(r.answer);
        server.setScript([reply](const RecordedRequest&) { return reply; });
        QElapsedTimer clock;
        clock.start();
        try {
            call(*registry, settingsFor(QStringLiteral("IVQHCep"), server.url(), 20000),
                 QStringLiteral("IVQHCep"), QLatin1String(r.operation), {});
            ADD_FAILURE() << r.name << ": the answer was taken";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.cause, SoapError::Cause::Malformed) << r.name << ": " << e.what();
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("resposta inválida")))
                << e.what();
        }
        // A coarse bound: unbounded, these ran for minutes, or until memory ran out.
        EXPECT_LT(clock.elapsed(), 20000) << r.name;
    }
    // The unbounded readers needed from half a gigabyte to several for these answers.
    EXPECT_LT(peakResidentKb(), 400 * 1024);
}

TEST(SoapHostileAnswers, SharedReferencesDeepNestingAndManySignsInTextStillRead) {
    const auto registry = registryOf({QStringLiteral("WS_CEP")});
    const InterfaceDecl& cep = *registry->interfaceDecl(QStringLiteral("IVQHCep"));
    // Eight levels of doubling: 256 strings from 17 elements, within the visits a document may cost.
    const auto read = rpc::readResponse(*registry, cep, *cep.operation(QStringLiteral("AS_DataRequest")),
                                        doublingReferences(8));
    const CallResult* result = std::get_if<CallResult>(&read);
    ASSERT_NE(result, nullptr);
    QVariant v = result->result.toVariant();
    for (int level = 0; level < 8; ++level) {
        ASSERT_EQ(v.toList().size(), 2) << level;
        v = v.toList().at(1);
    }
    EXPECT_EQ(v.toString(), "x");

    // Two records referring to one multi-ref element read as two equal records.
    const auto shared = rpc::readResponse(
        *registry, cep, *cep.operation(QStringLiteral("ConsultaCep")),
        cepResponse("<return xsi:type=\"enc:Array\"><item href=\"#c\"/><item href=\"#c\"/></return>",
                    "<a:CepStruct id=\"c\"><cep xsi:type=\"xsd:string\">01001000</cep></a:CepStruct>"));
    const Array* records = std::get<CallResult>(shared).result.array();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(records->at(i).contract()->get(QStringLiteral("cep")).toString(), "01001000");

    // Signs of attributes inside text, CDATA, comments, instructions and quoted values count for no tag.
    const QByteArray equals = QByteArray("a=b ").repeated(1000);
    const auto quoted = rpc::readResponse(*registry, cep, *cep.operation(QStringLiteral("ConsultaCep")),
                                          cepResponse("<!-- " + equals + "--><?note " + equals +
                                                      "?><return xsi:type=\"enc:Array\" note='" + equals +
                                                      "'><item><cep xsi:type=\"xsd:string\"><![CDATA[" +
                                                      equals + "]]>" + equals + "</cep></item></return>"));
    const Array* one = std::get<CallResult>(quoted).result.array();
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(one->at(0).contract()->get(QStringLiteral("cep")).toString().size(), 2 * equals.size());

    // Nesting below the bound is read (and freed) as usual: unknown content inside a record is skipped.
    EXPECT_NO_THROW(
        rpc::readResponse(*registry, cep, *cep.operation(QStringLiteral("ConsultaCep")), nested(200)));
}
