// Namespaces composed from the roots, default and configured; the settings file that configures them.

#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapSettings.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace soap;

namespace {
NamespaceRoots configuredRoots() {
    NamespaceRoots r;
    r.service = QStringLiteral("http://svc.example/");
    r.dataContract = QStringLiteral("http://dc.example");
    r.schemas = QStringLiteral("http://schemas.example");
    r.routeTracking = QStringLiteral("https://route.example");
    r.paymentCard = QStringLiteral("https://card.example");
    r.meatTraceability = QStringLiteral("http://meat.example");
    r.shipperRestSegment = QStringLiteral("Acme");
    return r;
}

// The settings an installation file with this text gives.
SoapSettings settingsFromText(const QByteArray& text) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("korva.ini")));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        throw std::runtime_error("cannot write the settings file");
    f.close();
    return SoapSettings::load(f.fileName());
}
} // namespace

TEST(SoapNamespaces, EachKindDefaultAndConfigured) {
    struct Row {
        const char* cell;
        const char* byDefault;
        const char* configured;
    };
    const Row rows[] = {
        {"<service>", "http://tempuri.org/", "http://svc.example/"},
        {"<service>ICargas/%operationName%", "http://tempuri.org/ICargas/%operationName%",
         "http://svc.example/ICargas/%operationName%"},
        {"<dc:Dominio.Enumeradores>", "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores",
         "http://dc.example/2004/07/Dominio.Enumeradores"},
        {"<shipper-rest>",
         "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Embarcador",
         "http://dc.example/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Acme"},
        {"<arrays>", "http://schemas.microsoft.com/2003/10/Serialization/Arrays",
         "http://schemas.example/2003/10/Serialization/Arrays"},
        {"<message>", "http://schemas.microsoft.com/Message", "http://schemas.example/Message"},
        {"<route>", "http://route-tracking.invalid/sivirafull/Service.asmx",
         "https://route.example/sivirafull/Service.asmx"},
        {"<route>/%operationName%", "http://route-tracking.invalid/sivirafull/Service.asmx/%operationName%",
         "https://route.example/sivirafull/Service.asmx/%operationName%"},
        {"<payment-card>", "http://payment-card.invalid", "https://card.example"},
        {"<meat>", "http://meat-traceability.invalid/", "http://meat.example/"},
        {"<xsd>", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/2001/XMLSchema"},
        {"urn:U_VQH-IVQHCep", "urn:U_VQH-IVQHCep", "urn:U_VQH-IVQHCep"},
        {"urn:ActionWebService", "urn:ActionWebService", "urn:ActionWebService"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(composeNamespace(NamespaceRoots{}, QLatin1String(r.cell)), QLatin1String(r.byDefault))
            << r.cell;
        EXPECT_EQ(composeNamespace(configuredRoots(), QLatin1String(r.cell)), QLatin1String(r.configured))
            << r.cell;
    }
    for (const char* bad : {"<nowhere>", "<service", "<dc:>"})
        EXPECT_THROW(composeNamespace(NamespaceRoots{}, QLatin1String(bad)), std::invalid_argument) << bad;
}

TEST(SoapSettingsFile, RootsAndEndpointsApartFromEachOther) {
    const SoapSettings s =
        settingsFromText("[database]\ndsn=host=x\n"
                         "[soap]\nservice_root=http://svc.example\nshipper_rest_segment=Acme\n"
                         "[IVQHCep]\nendpoint=https://cep.example/soap/IVQHCep\ntimeout_seconds=2.5\n"
                         "max_answer_megabytes=0.5\n");
    EXPECT_EQ(s.error, QString());
    EXPECT_EQ(composeNamespace(s.roots, QStringLiteral("<service>")), "http://svc.example/");
    EXPECT_EQ(s.roots.shipperRestSegment, "Acme");
    EXPECT_EQ(s.roots.dataContract, NamespaceRoots{}.dataContract);
    EXPECT_EQ(s.binding(QStringLiteral("IVQHCep")).endpoint.toString(), "https://cep.example/soap/IVQHCep");
    EXPECT_EQ(s.binding(QStringLiteral("IVQHCep")).timeoutMs, 2500);
    EXPECT_EQ(s.binding(QStringLiteral("IVQHCep")).maxAnswerBytes, 512 * 1024);
    EXPECT_FALSE(s.binding(QStringLiteral("IVQHCep")).plainHttpCredentials);
    // Unconfigured: a reserved placeholder, never a real host, and the default deadline.
    EXPECT_TRUE(SoapSettings::isPlaceholder(s.binding(QStringLiteral("IVQH")).endpoint));
    EXPECT_EQ(s.binding(QStringLiteral("IVQH")).timeoutMs, 30000);
    EXPECT_EQ(s.binding(QStringLiteral("IVQH")).maxAnswerBytes, DefaultMaxAnswerBytes);
    EXPECT_TRUE(SoapSettings::load(QStringLiteral("/nonexistent/korva.ini")).error.isEmpty());
}

TEST(SoapSettingsFile, BrokenValuesKeepTheDefaultsAndSayWhy) {
    const SoapSettings s = settingsFromText(
        "[soap]\nservice_root=not an address\nshipper_rest_segment=a/b\n"
        "[IVQH]\nendpoint=ftp://x.example/\ntimeout_seconds=soon\nplain_http_credentials=maybe\n"
        "max_answer_megabytes=0\n"
        "[IVQHCep]\nendpoint=https://user:secret@cep.example/\n");
    EXPECT_EQ(s.roots.service, NamespaceRoots{}.service);
    EXPECT_EQ(s.roots.shipperRestSegment, NamespaceRoots{}.shipperRestSegment);
    EXPECT_TRUE(SoapSettings::isPlaceholder(s.binding(QStringLiteral("IVQH")).endpoint));
    EXPECT_TRUE(SoapSettings::isPlaceholder(s.binding(QStringLiteral("IVQHCep")).endpoint));
    for (const char* part : {"service_root", "shipper_rest_segment", "[IVQH] endpoint", "timeout_seconds",
                             "plain_http_credentials", "max_answer_megabytes", "[IVQHCep] endpoint"})
        EXPECT_TRUE(s.error.contains(QLatin1String(part))) << part << " in " << s.error.toStdString();
    EXPECT_FALSE(s.error.contains(QLatin1String("secret")))
        << "a password in an address stays out of the message";
}
