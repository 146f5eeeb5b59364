// How a call ends when it gives no value: every cause once, against the local test server; and the rule that
// keeps credentials off plain http beyond loopback, on its decision function.

#include "platform/soap/Client.h"
#include "platform/soap/Transport.h"
#include "tests/common/TestSupport.h"
#include "tests/soap/SoapTestSupport.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using namespace soap;

namespace {

const QByteArray fault =
    "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
    "<s:Fault><faultcode>s:Server</faultcode><faultstring>CEP inexistente</faultstring></s:Fault>"
    "</s:Body></s:Envelope>";

// An address on loopback where nothing listens.
QUrl closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/soap").arg(port));
}

} // namespace

TEST(SoapFailures, EachCauseEndsInItsSoapError) {
    struct Row {
        const char* name;
        TestServer::Tls tls;
        std::function<ScriptedReply(TestServer&)> reply; // empty: no server at all
        int timeoutMs;
        SoapError::Cause cause;
        int status;
        size_t requests; // how many reached the server
    };
    const auto answer = [](ScriptedReply r) { return [r](TestServer&) { return r; }; };
    const std::vector<Row> rows = {
        {"silence past a short deadline", TestServer::Tls::Off, answer(ScriptedReply::silence()), 300,
         SoapError::Cause::Timeout, 0, 1},
        {"dropped connection", TestServer::Tls::Off, answer(ScriptedReply::drop()), 10000,
         SoapError::Cause::Connection, 0, 1},
        {"closed port", TestServer::Tls::Off, nullptr, 10000, SoapError::Cause::Connection, 0, 0},
        {"500 with a Fault", TestServer::Tls::Off, answer(ScriptedReply::envelope(fault, 500)), 10000,
         SoapError::Cause::Fault, 500, 1},
        {"a Fault under 200", TestServer::Tls::Off, answer(ScriptedReply::envelope(fault, 200)), 10000,
         SoapError::Cause::Fault, 200, 1},
        {"500 without a Fault", TestServer::Tls::Off, answer(ScriptedReply::envelope("oops", 500)), 10000,
         SoapError::Cause::HttpStatus, 500, 1},
        {"404", TestServer::Tls::Off, answer(ScriptedReply::envelope("", 404)), 10000,
         SoapError::Cause::HttpStatus, 404, 1},
        {"non-XML answer", TestServer::Tls::Off, answer(ScriptedReply::envelope("hello")), 10000,
         SoapError::Cause::Malformed, 0, 1},
        {"redirect not followed", TestServer::Tls::Off,
         [](TestServer& s) {
             ScriptedReply r = ScriptedReply::envelope("", 302);
             r.headers.append({"Location", s.url(QStringLiteral("/elsewhere")).toEncoded()});
             return r;
         },
         10000, SoapError::Cause::HttpStatus, 302, 1},
        {"self-signed certificate on loopback", TestServer::Tls::SelfSigned,
         answer(ScriptedReply::envelope(fault)), 10000, SoapError::Cause::Tls, 0, 0},
    };
    const auto registry = registryOf({QStringLiteral("WS_CEP")});
    const QString secret = QStringLiteral("segredo-do-hash");
    for (const Row& r : rows) {
        std::unique_ptr<TestServer> server;
        QUrl endpoint = closedPort();
        if (r.reply) {
            server = std::make_unique<TestServer>(r.tls);
            const ScriptedReply reply = r.reply(*server);
            server->setScript([reply](const RecordedRequest&) { return reply; });
            endpoint = server->url();
        }
        Arguments args;
        args.push_back({QStringLiteral("pHashAut"), Value::string(secret)});
        args.push_back({QStringLiteral("cep"), Value::string(QStringLiteral("99999999"))});
        try {
            call(*registry, settingsFor(QStringLiteral("IVQHCep"), endpoint, r.timeoutMs),
                 QStringLiteral("IVQHCep"), QStringLiteral("ConsultaCep"), args);
            ADD_FAILURE() << r.name << ": the call gave a value";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.cause, r.cause) << r.name << ": " << e.what();
            EXPECT_EQ(e.httpStatus, r.status) << r.name;
            EXPECT_EQ(e.binding, "IVQHCep");
            EXPECT_EQ(e.operation, "ConsultaCep");
            const std::string text = e.what();
            EXPECT_EQ(text.find(secret.toStdString()), std::string::npos) << r.name << ": " << text;
            EXPECT_EQ(text.find("99999999"), std::string::npos)
                << r.name << ": the request stays out of the error";
            if (r.cause == SoapError::Cause::Fault) {
                EXPECT_EQ(e.faultCode, "s:Server");
                EXPECT_EQ(e.faultText, "CEP inexistente");
            }
        }
        if (server) {
            EXPECT_EQ(server->requests().size(), r.requests) << r.name;
        }
    }
}

TEST(SoapFailures, CallsThatNeverLeaveTheModule) {
    const auto registry = registryOf({QStringLiteral("WS_CEP")});
    struct Row {
        const char* name;
        SoapSettings settings;
        const char* operation;
        Arguments (*args)();
        SoapError::Cause cause;
    };
    SoapSettings broken;
    broken.error = QStringLiteral("O arquivo de configuração x.ini não pôde ser lido (erro de formato).");
    SoapSettings plainRemote =
        settingsFor(QStringLiteral("IVQHCep"), QUrl(QStringLiteral("http://cep.example/soap")));
    const auto none = [] { return Arguments{}; };
    const auto withHash = [] {
        Arguments a;
        a.push_back({QStringLiteral("pHashAut"), Value::string(QStringLiteral("h"))});
        return a;
    };
    const auto wrongType = [] {
        Arguments a;
        a.push_back({QStringLiteral("cep"), Value::integer(1)});
        return a;
    };
    const auto outParam = [] {
        Arguments a;
        a.push_back({QStringLiteral("RecsOut"), Value::integer(1)});
        return a;
    };
    const std::vector<Row> rows = {
        {"no endpoint configured", SoapSettings{}, "ConsultaCep", none, SoapError::Cause::NotConfigured},
        {"broken settings file", broken, "ConsultaCep", none, SoapError::Cause::Settings},
        {"credentials over plain http beyond loopback", plainRemote, "ConsultaCep", withHash,
         SoapError::Cause::Refused},
        {"an argument of the wrong type", plainRemote, "ConsultaCep", wrongType, SoapError::Cause::Argument},
        {"an out parameter given", plainRemote, "AS_GetRecords", outParam, SoapError::Cause::Argument},
        {"an unknown operation", plainRemote, "ConsultaCEP", none, SoapError::Cause::Argument},
    };
    for (const Row& r : rows) {
        try {
            call(*registry, r.settings, QStringLiteral("IVQHCep"), QLatin1String(r.operation), r.args());
            ADD_FAILURE() << r.name << ": the call went on";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.cause, r.cause) << r.name << ": " << e.what();
        }
    }
}

TEST(SoapFailures, CredentialsGoOverPlainHttpOnlyToLoopbackOrWhereAllowed) {
    struct Row {
        const char* url;
        bool credentials;
        bool allowed;
        bool expected;
    };
    const Row rows[] = {
        {"https://cep.example/soap", true, false, true},
        {"http://cep.example/soap", false, false, true},
        {"http://cep.example/soap", true, false, false},
        {"http://cep.example/soap", true, true, true},
        {"http://127.0.0.1:8080/soap", true, false, true},
        {"http://127.8.9.10/soap", true, false, true},
        {"http://localhost/soap", true, false, true},
        {"http://[::1]:8080/soap", true, false, true},
        {"http://10.0.0.1/soap", true, false, false},
        {"http://192.168.0.10/soap", true, false, false},
        {"http://127.0.0.1.nip.example/soap", true, false, false},
        {"http://localhost.example/soap", true, false, false},
        {"ftp://127.0.0.1/soap", false, true, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(plainHttpAllowed(QUrl(QLatin1String(r.url)), r.credentials, r.allowed), r.expected)
            << r.url << " credentials=" << r.credentials << " allowed=" << r.allowed;
}
