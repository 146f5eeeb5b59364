// The HTTP transport against the local test server: answers framed every way a peer may frame them, servers
// that keep the connection open, bodies beyond the size bound, the system's proxy, and access tokens kept
// off plain http.

#include "platform/soap/Client.h"
#include "tests/common/TestSupport.h"
#include "tests/soap/SoapTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace soap;

namespace {

// An rpc answer with an array of one CepStruct. The prefix a is declared on the very element whose
// arrayType uses it, after that attribute, which XML allows; a reader has to collect an element's
// namespaces before it resolves its attribute values.
const QByteArray cepAnswer =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<E:Envelope xmlns:E=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><E:Body>"
    "<m:ConsultaCepResponse xmlns:m=\"urn:U_VQH-IVQHCep\">"
    "<return xsi:type=\"enc:Array\" enc:arrayType=\"a:CepStruct[1]\" xmlns:a=\"urn:ActionWebService\">"
    "<item xsi:type=\"a:CepStruct\"><cep xsi:type=\"xsd:string\">01001000</cep></item>"
    "</return></m:ConsultaCepResponse></E:Body></E:Envelope>";

// Every framing line passed in must bring its own CR LF; the one added here is the empty line that
// ends the headers.
QByteArray head(const QByteArray& framing) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n" + framing + "\r\n";
}

// Splits the body into two chunks with hexadecimal sizes, the first with a chunk extension that a
// reader must skip, and closes with the zero chunk. Five bytes go out as "2;ext=1" and "3". The
// body needs at least two bytes, since a first chunk of size 0 would end the message.
QByteArray chunked(const QByteArray& body) {
    const qsizetype half = body.size() / 2;
    return QByteArray::number(half, 16) + ";ext=1\r\n" + body.left(half) + "\r\n" +
           QByteArray::number(body.size() - half, 16) + "\r\n" + body.mid(half) + "\r\n0\r\n\r\n";
}

// The hash is the credential of the call. An empty one makes a call without credentials, which the
// proxy test needs for its plain http remote address.
Arguments cepArguments(const QString& hash = QStringLiteral("h4sh")) {
    Arguments args;
    args.push_back({QStringLiteral("pHashAut"), Value::string(hash)});
    args.push_back({QStringLiteral("cep"), Value::string(QStringLiteral("01001000"))});
    return args;
}

CallResult consultaCep(const Registry& registry, const SoapSettings& settings,
                       const Arguments& args = cepArguments()) {
    return call(registry, settings, QStringLiteral("IVQHCep"), QStringLiteral("ConsultaCep"), args);
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // qgetenv gives an empty value both for an unset variable and for an empty one, so had_ keeps
    // the difference. The initializers read the old state before the body overwrites it.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

TEST(SoapTransport, AnswersArriveHoweverFramedAndWhetherOrNotTheServerCloses) {
    // keepOpen tells the server to leave the connection open after the answer, so the client has
    // to find the end of the body from the framing alone.
    struct Row {
        const char* name;
        QByteArray response;
        bool keepOpen;
    };
    const std::vector<Row> rows = {
        {"sized, connection kept open",
         head("Content-Length: " + QByteArray::number(cepAnswer.size()) + "\r\n") + cepAnswer, true},
        {"chunked, connection kept open", head("Transfer-Encoding: chunked\r\n") + chunked(cepAnswer), true},
        {"sized, then closed",
         head("Content-Length: " + QByteArray::number(cepAnswer.size()) + "\r\nConnection: close\r\n") +
             cepAnswer,
         false},
        {"unsized, up to the end of the connection", head("Connection: close\r\n") + cepAnswer, false},
        {"an interim 100 first, then sized and kept open",
         "HTTP/1.1 100 Continue\r\n\r\n" +
             head("Content-Length: " + QByteArray::number(cepAnswer.size()) + "\r\n") + cepAnswer,
         true},
    };
    const auto registry = registryOf({QStringLiteral("WS_CEP")});
    for (const Row& r : rows) {
        // A new server for each row, so that the request count at the end belongs to this row
        // only.
        TestServer server;
        const ScriptedReply reply = ScriptedReply::raw(r.response, r.keepOpen);
        server.setScript([reply](const RecordedRequest&) { return reply; });
        // Waiting for the server to close would end in this deadline, a Timeout.
        const SoapSettings settings = settingsFor(QStringLiteral("IVQHCep"), server.url(), 8000);
        // The second call shows that whatever the first one left behind, an open connection or a
        // closed one, does not disturb the next.
        for (int round = 0; round < 2; ++round) {
            try {
                const CallResult result = consultaCep(*registry, settings);
                const Array* records = result.result.array();
                // array() may give null, so this is asserted before the records are read; a
                // failure here ends the whole test, not just the row.
                ASSERT_NE(records, nullptr) << r.name;
                ASSERT_EQ(records->size(), 1u) << r.name;
                EXPECT_EQ(records->at(0).contract()->get(QStringLiteral("cep")).toString(), "01001000")
                    << r.name;
            } catch (const SoapError& e) {
                ADD_FAILURE() << r.name << ", call " << round + 1 << ": " << e.what();
            }
        }
        // A call that was quietly repeated after a framing problem would still give the right
        // value, but it would show here as a third request.
        EXPECT_EQ(server.requests().size(), 2u) << r.name << ": each call sent once";
    }
}

TEST(SoapTransport, BodiesBeyondTheBoundAndBrokenFramingEndInBoundedErrors) {
    const qint64 limit = 64 * 1024;
    // 196608 bytes against a bound of 65536. Split in two by chunked(), the first chunk of 98304
    // bytes is already over the bound by itself.
    const QByteArray big(3 * limit, 'x');
    struct Row {
        const char* name;
        QByteArray response;
        bool keepOpen;
        SoapError::Cause cause;
    };
    // The sizes are picked for the arithmetic as well: 7ffffffffffffff0 is 16 below 2 to the power
    // of 63, so adding it to a count of bytes already read can overflow a signed 64-bit number. A
    // body cut after 40 bytes counts as a lost connection, not as a malformed answer.
    const std::vector<Row> rows = {
        {"a huge Content-Length announced, nothing sent", head("Content-Length: 10000000000\r\n"), true,
         SoapError::Cause::Malformed},
        {"a sized body beyond the bound",
         head("Content-Length: " + QByteArray::number(big.size()) + "\r\n") + big, true,
         SoapError::Cause::Malformed},
        {"an unsized body beyond the bound", head("Connection: close\r\n") + big, false,
         SoapError::Cause::Malformed},
        {"chunks beyond the bound", head("Transfer-Encoding: chunked\r\n") + chunked(big), true,
         SoapError::Cause::Malformed},
        {"a chunk size near the largest 64-bit number",
         head("Transfer-Encoding: chunked\r\n") + "7ffffffffffffff0\r\n" + big, true,
         SoapError::Cause::Malformed},
        {"a chunk size beyond 64 bits, then closed",
         head("Transfer-Encoding: chunked\r\n") + "1ffffffffffffffffffffffff\r\n" + cepAnswer +
             "\r\n0\r\n\r\n",
         false, SoapError::Cause::Malformed},
        {"cut short inside a sized body",
         head("Content-Length: " + QByteArray::number(cepAnswer.size()) + "\r\n") + cepAnswer.left(40), false,
         SoapError::Cause::Connection},
    };
    const auto registry = registryOf({QStringLiteral("WS_CEP")});
    for (const Row& r : rows) {
        TestServer server;
        const ScriptedReply reply = ScriptedReply::raw(r.response, r.keepOpen);
        server.setScript([reply](const RecordedRequest&) { return reply; });
        // With the eight-second deadline, a client that waited for the announced bytes would end
        // in a Timeout, which is none of the causes expected above.
        SoapSettings settings = settingsFor(QStringLiteral("IVQHCep"), server.url(), 8000);
        // The bound belongs to the binding, so it is set on the entry of the interface that is
        // called.
        settings.bindings[QStringLiteral("IVQHCep")].maxAnswerBytes = limit;
        try {
            consultaCep(*registry, settings);
            ADD_FAILURE() << r.name << ": the call gave a value";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.cause, r.cause) << r.name << ": " << e.what();
        }
    }
}

TEST(SoapTransport, AccessTokensNeverTravelInClearToAnotherHost) {
    const auto registry = registryOf({QStringLiteral("WSCTe")});
    const QString token = QStringLiteral("tk-0123456789");
    struct Row {
        const char* operation;
        const char* endpoint; // empty: the loopback test server
        QString token;
        bool plainHttpAllowed;
        bool sent;
    };
    // A private address and a name that merely begins with localhost both count as other hosts.
    // plainHttpAllowed is false in each row, so it is the loopback address, not this setting, that
    // lets the last three through.
    const std::vector<Row> rows = {
        {"BuscarCTesTk", "http://cte.example/ICTe", token, false, false},
        {"BuscarCTesPorPeriodoTk", "http://10.1.2.3/ICTe", token, false, false},
        {"BuscarCTesTk", "http://localhost.example/ICTe", token, false, false},
        {"BuscarCTesTk", "", token, false, true},
        {"BuscarCTesPorPeriodoTk", "", token, false, true},
        {"BuscarCTesTk", "", QString(), false, true},
    };
    for (const Row& r : rows) {
        TestServer server;
        // The answer is no SOAP, so a call that does go out also ends in a SoapError. Each row
        // thus reaches the catch block, where the cause tells a refusal from a sent call.
        server.setScript([](const RecordedRequest&) { return ScriptedReply::envelope("not soap"); });
        const QUrl endpoint = *r.endpoint ? QUrl(QLatin1String(r.endpoint)) : server.url();
        SoapSettings settings = settingsFor(QStringLiteral("ICTe"), endpoint, 5000);
        settings.bindings[QStringLiteral("ICTe")].plainHttpCredentials = r.plainHttpAllowed;
        Arguments args;
        args.push_back({QStringLiteral("token"), Value::string(r.token)});
        const QString where = QStringLiteral("%1 to %2").arg(QLatin1String(r.operation), endpoint.toString());
        try {
            call(*registry, settings, QStringLiteral("ICTe"), QLatin1String(r.operation), args);
            ADD_FAILURE() << where.toStdString() << ": the call gave a value";
        } catch (const SoapError& e) {
            // Compares two truths: the cause is Refused exactly when the row says nothing was
            // sent. The remote hosts are not the test server, so its request count could not show
            // this for them.
            EXPECT_EQ(e.cause == SoapError::Cause::Refused, !r.sent)
                << where.toStdString() << ": " << e.what();
            // Error texts may end up in logs or message boxes, so the token must not appear in
            // them, whichever way the call failed.
            EXPECT_FALSE(QString::fromStdString(e.what()).contains(token)) << where.toStdString();
        }
        if (r.sent) {
            ASSERT_EQ(server.requests().size(), 1u) << where.toStdString();
            // The token travels in the request body; for the row with the empty token the body
            // must not contain the sample one.
            EXPECT_EQ(server.requests()[0].body.contains(token.toUtf8()), !r.token.isEmpty());
        }
    }
}

TEST(SoapTransport, TheSystemProxyCarriesRemoteCallsButNeverLoopbackOnes) {
    const auto registry = registryOf({QStringLiteral("WS_CEP")});
    // An ordinary test server plays the proxy: it answers in place of the remote host, so no
    // outside connection is made.
    TestServer proxy;
    proxy.setScript([](const RecordedRequest&) { return ScriptedReply::envelope(cepAnswer); });
    TestServer endpoint;
    endpoint.setScript([](const RecordedRequest&) { return ScriptedReply::envelope(cepAnswer); });
    const ScopedEnv httpProxy("http_proxy", proxy.url(QString()).toEncoded());
    // Emptied so that an exclusion list inherited from the environment cannot take the remote host
    // past the proxy. Both variables get their old state back at the end of the test.
    const ScopedEnv noProxy("no_proxy", "");

    // A remote peer without credentials goes through the proxy (which answers for it here).
    const CallResult remote = consultaCep(
        *registry, settingsFor(QStringLiteral("IVQHCep"), QUrl(QStringLiteral("http://cep.example/soap"))),
        cepArguments(QString()));
    ASSERT_NE(remote.result.array(), nullptr);
    ASSERT_EQ(proxy.requests().size(), 1u);
    // A client asks a proxy for the whole address, where a direct request would carry only the
    // path /soap.
    EXPECT_EQ(proxy.requests()[0].path, "http://cep.example/soap");

    // Loopback, credentials included, is reached directly.
    consultaCep(*registry, settingsFor(QStringLiteral("IVQHCep"), endpoint.url()));
    EXPECT_EQ(endpoint.requests().size(), 1u);
    EXPECT_EQ(proxy.requests().size(), 1u) << "the proxy saw nothing of the loopback call";
}
