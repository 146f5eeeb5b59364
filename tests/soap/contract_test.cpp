// Contract instances over their class declarations, and the HTTP answers the transport reads.

#include "platform/soap/Contract.h"
#include "platform/soap/Transport.h"
#include "tests/common/TestSupport.h"
#include "tests/soap/SoapTestSupport.h"

#include <gtest/gtest.h>

using namespace soap;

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
    EXPECT_THROW((void)nota->get(QStringLiteral("nnf")).toString(), std::logic_error);

    auto notas = std::make_unique<Array>(static_cast<const ArrayDecl*>(array->info));
    const Contract* held = nota.get();
    notas->append(Value::contract(std::move(nota)));
    notas->append(Value());
    EXPECT_THROW(notas->append(Value::string(QStringLiteral("x"))), std::invalid_argument);
    ASSERT_EQ(notas->size(), 2u);
    EXPECT_EQ(notas->at(0).contract(), held) << "the array owns the record it was given";
    EXPECT_TRUE(notas->at(1).isNil());
}

TEST(SoapTransport, ReadsWholeHttpAnswersOnly) {
    struct Row {
        const char* name;
        QByteArray bytes;
        int status; // 0: not a whole answer
        QByteArray body;
    };
    const std::vector<Row> rows = {
        {"content length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 200, "hello"},
        {"content length, extra bytes ignored", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhello", 200,
         "he"},
        {"content length, cut short", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", 0, ""},
        {"chunked",
         "HTTP/1.1 500 Error\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nSOAP\r\n6;x=1\r\n Fault\r\n0\r\n\r\n",
         500, "SOAP Fault"},
        {"chunked, cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nSO", 0, ""},
        {"up to the end of the connection",
         "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<h1>no</h1>", 404, "<h1>no</h1>"},
        {"an interim 100 first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 200, "ok"},
        {"headers cut short", "HTTP/1.1 200 OK\r\nContent-Len", 0, ""},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", 0, ""},
        {"nothing", "", 0, ""},
    };
    for (const Row& r : rows) {
        const auto parsed = parseHttpResponse(r.bytes);
        EXPECT_EQ(parsed ? parsed->first : 0, r.status) << r.name;
        if (parsed) {
            EXPECT_EQ(parsed->second, r.body) << r.name;
        }
    }
}
