// The module's binding units at start-up: their order, their counts, the init counters, and a unit whose
// registration throws.

#include "soap/BindingUnits.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace soap;

namespace {

// Counts by the unit name that each journal entry carries. A unit without entries is absent from
// the map, so a later value() gives 0 for it.
QMap<QString, int> callsPerUnit() {
    QMap<QString, int> counts;
    for (const auto& j : moduleRegistry().journal())
        ++counts[j.unit];
    return counts;
}

// Each unit's journal, one file per unit in the build folder, for review.
void writeJournals() {
    // QFile::open creates a file but not its folder, so the folder has to be there first; mkpath
    // also succeeds when it already exists.
    QDir().mkpath(QStringLiteral(KORVA_SOAP_JOURNAL_DIR));
    for (const QString& unit : bindingUnitNames()) {
        QFile f(QStringLiteral(KORVA_SOAP_JOURNAL_DIR "/%1.txt").arg(unit));
        // ASSERT_TRUE returns from this function alone, which is why the helper must be void; the
        // test that called it goes on after such a failure.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        for (const auto& j : moduleRegistry().journal())
            if (j.unit == unit)
                f.write(j.call.toUtf8() + '\n');
    }
}

} // namespace

TEST(SoapStartUp, UnitsRegisterInTheirOrderOnceAndAsTheTablesCount) {
    // The module registry is shared by the tests of the process, so entries left by an earlier one
    // would spoil the counts below.
    resetBindingUnits();
    // The path names no settings file, and the next line shows that this is not a registration
    // error.
    registerBindingUnits(QStringLiteral("/nonexistent/korva.ini"));
    EXPECT_EQ(registrationErrors(), QStringList());
    writeJournals();

    // Calls per unit, in initialization order; later bindings fill in their rows.
    const std::vector<std::pair<const char*, int>> expected = {
        {"WS_CEP", 4},
        {"WSIntegracaoRavex", 64},
        {"WSIntegracaoSafeTrace", 3},
        {"WSCargas", 1056},
        {"WSNFe", 405},
        {"WSCTe", 557},
        {"WSMDFe", 206},
        {"InvoiceCareServices1", 5},
        {"WS_MDE", 4},
        {"U_RoterizacaoVisilogWS", 3},
        {"WS_PamCard", 10},
        {"U_AverbacaoSeguroATM", 2},
        {"U_WSIntegracaoCTF", 8},
    };
    QStringList order;
    for (const auto& [unit, count] : expected)
        order << QLatin1String(unit);
    // Comparing the whole list catches a missing, extra or swapped unit, which the counts looked
    // up by name further down would not show.
    EXPECT_EQ(bindingUnitNames(), order);
    const QMap<QString, int> counts = callsPerUnit();
    int total = 0;
    for (const auto& [unit, count] : expected) {
        EXPECT_EQ(counts.value(QLatin1String(unit)), count) << unit;
        total += count;
    }
    // The loop above looks only at the expected names. The total, 2327 for this table, also
    // catches entries journalled under some other unit name.
    EXPECT_EQ(static_cast<int>(moduleRegistry().journal().size()), total);

    // The journal runs unit after unit, in initialization order.
    int last = -1;
    for (const auto& j : moduleRegistry().journal()) {
        // A unit's own entries share one position, so equal values pass and only a step back
        // fails. A name that is not in the list gives -1, which fails as soon as a known unit came
        // before it.
        const int position = static_cast<int>(bindingUnitNames().indexOf(j.unit));
        EXPECT_GE(position, last) << j.unit.toStdString();
        last = position;
    }

    // The two bindings as registered.
    const auto cep = moduleRegistry().interfaceByName(QStringLiteral("IVQHCep"));
    const auto mde = moduleRegistry().interfaceByName(QStringLiteral("IVQH"));
    ASSERT_TRUE(cep && mde);
    EXPECT_EQ(cep->nameSpace, "urn:U_VQH-IVQHCep");
    EXPECT_EQ(mde->nameSpace, "urn:U_VQH-IVQH");
    EXPECT_EQ(cep->encoding, "utf-8");
    EXPECT_FALSE(cep->isDocument());
    EXPECT_FALSE(mde->isDocument());
    // The nine operations belong to the declaration in info; methods is a separate list and stays
    // empty for this binding.
    EXPECT_TRUE(cep->methods.empty());
    EXPECT_EQ(cep->info->operations.size(), 9u);
    EXPECT_EQ(mde->info->operations.size(), 9u);
    EXPECT_EQ(moduleRegistry().soapAction(cep->info, QStringLiteral("ConsultaCep")),
              "urn:U_VQH-IVQHCep#ConsultaCep");
    EXPECT_EQ(moduleRegistry().soapAction(mde->info, QStringLiteral("ConsultaNotasDestinadas")),
              "urn:U_VQH-IVQH#ConsultaNotasDestinadas");
    // A type is found by namespace and XML name together: CepStruct is known under
    // urn:ActionWebService but not under the interface's own namespace, and NFeStruct the other
    // way about is missing from urn:ActionWebService.
    struct Lookup {
        const char* ns;
        const char* xml;
        const char* found; // class or type name, "" for none
    };
    for (const Lookup& l :
         {Lookup{"urn:ActionWebService", "CepStruct", "CepStruct"},
          Lookup{"urn:ActionWebService", "CepStructArray", "CepStructArray"},
          Lookup{"urn:U_VQH-IVQHCep", "CepStruct", ""}, Lookup{"urn:U_VQH", "NFeStruct", "NFeStruct"},
          Lookup{"urn:U_VQH", "NFeStructArray", "NFeStructArray"},
          Lookup{"urn:ActionWebService", "NFeStruct", ""}}) {
        const auto t = moduleRegistry().findXmlType(QLatin1String(l.ns), QLatin1String(l.xml));
        // A lookup without a result becomes an empty string, which equals the "" of the table, so
        // one comparison covers both found and not found.
        EXPECT_EQ(t ? t->info->name : QString(), QLatin1String(l.found)) << l.ns << ' ' << l.xml;
    }

    // A second initialization registers nothing; each finalization only turns its counter back.
    const size_t calls = moduleRegistry().journal().size();
    // Each unit's counter stands at -2 after the two initializations, and the two finalizations
    // below bring it back to 0.
    registerBindingUnits(QStringLiteral("/nonexistent/korva.ini"));
    EXPECT_EQ(moduleRegistry().journal().size(), calls);
    for (const QString& unit : bindingUnitNames())
        EXPECT_EQ(bindingUnitCounter(unit), -2) << unit.toStdString();
    finalizeBindingUnits();
    finalizeBindingUnits();
    for (const QString& unit : bindingUnitNames())
        EXPECT_EQ(bindingUnitCounter(unit), 0) << unit.toStdString();
    EXPECT_TRUE(moduleRegistry().interfaceByName(QStringLiteral("IVQHCep"))) << "nothing is unregistered";
}

TEST(SoapStartUp, AUnitThatThrowsIsCaughtTheOthersRegisterAndEveryCallReportsIt) {
    resetBindingUnits();
    // A copy, not a reference: the source is shared state, and the function put in its place still
    // needs the original for the other units.
    const auto original = bindingTableSource();
    bindingTableSource() = [original](const QString& unit) {
        if (unit == QLatin1String("WS_CEP"))
            return QStringLiteral("# broken\ninterface|IVQHCep|not-a-guid|urn:x|utf-8||rpc\n");
        return original(unit);
    };
    // The macro catches whatever escapes, so the next line still restores the table source for the
    // tests that follow.
    EXPECT_NO_THROW(registerBindingUnits(QStringLiteral("/nonexistent/korva.ini")));
    bindingTableSource() = original;
    ASSERT_EQ(registrationErrors().size(), 1);
    EXPECT_TRUE(registrationErrors()[0].startsWith(QLatin1String("WS_CEP: WS_CEP.tbl:2: GUID")))
        << registrationErrors()[0].toStdString();
    EXPECT_TRUE(moduleRegistry().interfaceByName(QStringLiteral("IVQH")))
        << "the units after it still register";
    // IVQH registered properly, yet its calls are refused too: one failed unit blocks the calls of
    // both bindings, with the original table error in the text.
    for (const char* binding : {"IVQH", "IVQHCep"}) {
        try {
            callOperation(QLatin1String(binding), QStringLiteral("AS_GetProviderNames"), {});
            ADD_FAILURE() << binding << ": the call went on";
        } catch (const SoapError& e) {
            EXPECT_EQ(e.cause, SoapError::Cause::Registration) << e.what();
            EXPECT_NE(std::string(e.what()).find("WS_CEP.tbl:2"), std::string::npos) << e.what();
        }
    }
}

TEST(SoapStartUp, ABrokenSettingsFileStillRegistersAndEveryCallReportsIt) {
    resetBindingUnits();
    const QString path = QStringLiteral(KORVA_SOAP_BROKEN_SETTINGS);
    // Registration does not depend on the settings: both units make their four calls and no
    // registration error is kept. The unreadable settings surface only at the first call, under a
    // cause of their own.
    registerBindingUnits(path);
    EXPECT_EQ(registrationErrors(), QStringList());
    EXPECT_EQ(callsPerUnit().value(QStringLiteral("WS_CEP")), 4);
    EXPECT_EQ(callsPerUnit().value(QStringLiteral("WS_MDE")), 4);
    try {
        callOperation(QStringLiteral("IVQHCep"), QStringLiteral("ConsultaCep"), {});
        ADD_FAILURE() << "the call went on";
    } catch (const SoapError& e) {
        EXPECT_EQ(e.cause, SoapError::Cause::Settings) << e.what();
        EXPECT_NE(std::string(e.what()).find("broken-settings.ini"), std::string::npos) << e.what();
    }
}
