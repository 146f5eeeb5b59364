// The module's start-up registers its SOAP bindings when the library loads, before there is any
// application, and a broken installation settings file does not stop it (KORVA_SETTINGS points at one).

#include "entry/ModuleMain.h"
#include "soap/BindingUnits.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

TEST(SoapAtLoad, BothBindingsRegisterAtLoadEvenWithABrokenSettingsFile) {
    EXPECT_FALSE(entry::loaded()) << "the load ran before the application existed";
    EXPECT_EQ(soap::registrationErrors(), QStringList());
    const auto cep = soap::moduleRegistry().interfaceByName(QStringLiteral("IVQHCep"));
    const auto mde = soap::moduleRegistry().interfaceByName(QStringLiteral("IVQH"));
    ASSERT_TRUE(cep && mde);
    EXPECT_EQ(soap::bindingUnitCounter(QStringLiteral("WS_CEP")), -1);
    EXPECT_EQ(soap::bindingUnitCounter(QStringLiteral("U_WSIntegracaoCTF")), -1);
    int calls = 0;
    for (const auto& j : soap::moduleRegistry().journal())
        calls += j.unit == QLatin1String("WS_CEP") || j.unit == QLatin1String("WS_MDE");
    EXPECT_EQ(calls, 8);
    EXPECT_FALSE(soap::moduleSettings().error.isEmpty());
    try {
        soap::callOperation(QStringLiteral("IVQH"), QStringLiteral("XmlArmazenado"), {});
        ADD_FAILURE() << "the call went on";
    } catch (const soap::SoapError& e) {
        EXPECT_EQ(e.cause, soap::SoapError::Cause::Settings) << e.what();
    }
}
