// The transport platform's shared types as the four platform units register them, and its four endpoints
// ICargas, INFe, ICTe and IMDFe: counts, the registry's invariants, spot checks, golden messages and every
// operation against the local test server.

#include "platform/soap/Client.h"
#include "platform/soap/DocumentCodec.h"
#include "platform/soap/SharedTypes.h"
#include "tests/common/TestSupport.h"
#include "tests/soap/ContractFixture.h"
#include "tests/soap/SoapTestSupport.h"
#include "tests/soap/XmlCompare.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

using namespace soap;

// Names in failure messages.
static std::ostream& operator<<(std::ostream& os, const QString& s) {
    // toStdString converts to UTF-8, so accented names such as Poupança stay readable when a test
    // streams a unit, class or operation name after an expectation.
    return os << s.toStdString();
}

namespace {

// Limits the count of type and element class pairs to these four units. The journal is filtered by
// this list there, so entries of another unit in the module's registry cannot change that total.
const QStringList platformUnits = {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"};
// Common start of the data contract namespaces. The tests append the dotted part to it: dc +
// "Dominio.Enumeradores" gives the full namespace a lookup or a parameter registration is compared
// with.
const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");

// The module's registry after the start-up, as the library load leaves it.
const Registry& loadedRegistry() {
    // The initialiser of this local static runs once per process, on the first call, so the tests
    // that read the full registry share one registration instead of repeating it. They must treat
    // the registry as read-only: a change made by one of them would still be there for the next.
    static const bool loaded = [] {
        resetBindingUnits();
        registerBindingUnits(QStringLiteral("/nonexistent/korva.ini"));
        return true;
    }();
    (void)loaded;
    return moduleRegistry();
}

// If the text has no parenthesis, indexOf gives -1 and left(-1) returns the whole string, so the
// call would be tallied under its full text rather than lost.
QString callName(const QString& call) {
    return call.left(call.indexOf(QLatin1Char('(')));
}

// The first argument of a journal line: the class, type or interface it registers.
QString callTarget(const QString& call) {
    // Takes what stands between the opening parenthesis and the first comma after it. For
    // F(CTe4,x) the parenthesis is at 1 and the comma at 6, so 6 - 1 - 1 = 4 characters are taken
    // from position 2, giving CTe4. It relies on the call having a first argument followed by a
    // comma.
    const qsizetype open = call.indexOf(QLatin1Char('('));
    return call.mid(open + 1, call.indexOf(QLatin1Char(','), open) - open - 1);
}

// Searches by unit and binding name together, because the four units share one registry and a name
// is unique only within its unit. The name is the registered class name, as in CargaIntegracao2,
// not the XML name. isClass is tested before the downcast to ClassDecl. The first match wins, and
// nullptr means that the unit has no such class.
const ClassDecl* unitClass(const Registry& registry, const char* unit, const char* name) {
    for (const auto& t : registry.types())
        if (t.isClass && t.info->unit == QLatin1String(unit) && t.name == QLatin1String(name))
            return static_cast<const ClassDecl*>(t.info);
    return nullptr;
}

// Like unitClass, but accepts a type of any kind. Callers cast the result to EnumDecl or ArrayDecl
// themselves, so they must know which kind the name stands for; the cast does not check it. A null
// result stays null through the static_cast, which is why a test can cast first and assert
// afterwards.
const TypeDecl* unitType(const Registry& registry, const char* unit, const char* name) {
    for (const auto& t : registry.types())
        if (t.info->unit == QLatin1String(unit) && t.name == QLatin1String(name))
            return t.info;
    return nullptr;
}

} // namespace

TEST(SoapPlatform, EachUnitRegistersItsShareAsCounted) {
    const Registry& registry = loadedRegistry();
    // Checked first and fatally: after a failed registration the counts below would differ for a
    // reason they could not show.
    ASSERT_EQ(registrationErrors(), QStringList());
    // The first five numbers are expected tallies of single journal calls, while all covers every
    // call of the unit whatever its name. extNames does not come from the journal: it counts the
    // unit's registered types that have an external name.
    struct Count {
        const char* unit;
        int xsInfos, classes, itemNames, methodInfos, paramInfos, all, extNames;
    };
    // Two-level tally, unit then call name. operator[] creates a counter at zero on first use, so
    // a unit or call that does not occur needs no entry and reads as 0 through value().
    QMap<QString, QMap<QString, int>> calls;
    for (const auto& j : registry.journal())
        ++calls[j.unit][callName(j.call)];
    QMap<QString, int> extNames;
    // The comparison yields a bool that is added as 0 or 1. Types without an external name still
    // create the unit's entry but do not raise it.
    for (const auto& t : registry.types())
        extNames[t.info->unit] += !t.extName.isEmpty();
    // The external names are written as sums, and one term in each row is half of the unit's
    // classes: 234 of 468, 87 of 174, 119 of 238 and 47 of 94. The same four halves add up to the
    // number of pairs that the next test expects, so a change in the classes has to be carried to
    // both places.
    for (const Count& c : {Count{"WSCargas", 180, 468, 117, 101, 187, 1056, 13 + 1 + 234 + 19},
                           Count{"WSNFe", 80, 174, 32, 34, 82, 405, 1 + 87 + 2},
                           Count{"WSCTe", 111, 238, 53, 42, 110, 557, 3 + 1 + 119 + 5},
                           Count{"WSMDFe", 49, 94, 21, 11, 28, 206, 47 + 1}}) {
        const auto& u = calls[QLatin1String(c.unit)];
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(u.value("RegisterXSInfo"), c.xsInfos);
        EXPECT_EQ(u.value("RegisterXSClass"), c.classes);
        EXPECT_EQ(u.value("RegisterExternalPropName"), c.itemNames);
        EXPECT_EQ(u.value("RegisterMethodInfo"), c.methodInfos);
        EXPECT_EQ(u.value("RegisterParamInfo"), c.paramInfos);
        // Sums calls of all names, which catches a registration call that has no column of its
        // own. For WSCargas the five columns give 180 + 468 + 117 + 101 + 187 = 1053 against 1056
        // in all, so three calls are of other kinds. The remaining units also differ by three.
        int all = 0;
        for (int n : u)
            all += n;
        EXPECT_EQ(all, c.all);
        EXPECT_EQ(extNames.value(QLatin1String(c.unit)), c.extNames);
    }
    for (const auto& [name, operations] : std::vector<std::pair<const char*, size_t>>{
             {"ICargas", 101}, {"INFe", 34}, {"ICTe", 42}, {"IMDFe", 11}}) {
        SCOPED_TRACE(name);
        const auto binding = registry.interfaceByName(QLatin1String(name));
        ASSERT_TRUE(binding);
        // Declared operations and registered methods are counted separately, so an operation that
        // was declared but not registered shows up here. The numbers equal the RegisterMethodInfo
        // column above, one method info for each operation.
        EXPECT_EQ(binding->info->operations.size(), operations);
        EXPECT_EQ(binding->methods.size(), operations);
        EXPECT_TRUE(binding->isDocument());
        EXPECT_EQ(binding->encoding, "utf-8");
    }
}

TEST(SoapPlatform, EveryRegistrationKeepsTheRulesLookupsDependOn) {
    const Registry& registry = loadedRegistry();
    const auto types = registry.types();
    QMap<QString, QSet<QString>> namesPerUnit;
    for (const auto& t : types) {
        // unitClass and unitType return the first match, so a second type of the same name in one
        // unit would be out of their reach. The same name in two different units is allowed, hence
        // one set per unit.
        EXPECT_FALSE(namesPerUnit[t.info->unit].contains(t.name)) << t.info->unit << ' ' << t.name;
        namesPerUnit[t.info->unit] << t.name;
    }

    // Every member, item, parameter and result type is one of its own unit's.
    const auto ownUnit = [](const TypeRef& type, const QString& unit, const QString& where) {
        // A scalar is accepted before decl is read, so a scalar type needs no declaration. The
        // failure text reads decl as well, but it is evaluated only when the check fails, and then
        // the type is not a scalar.
        EXPECT_TRUE(type.isScalar() || type.decl->unit == unit) << unit << ": " << where << " is typed "
                                                                 << type.decl->unit << '.' << type.name();
    };
    // The complete flag value of a member must be one of these seven, not merely contain known
    // bits. Optional with Unqualified passes, for example, while Nillable with Unqualified fails
    // although both flags occur elsewhere. A new combination in the tables needs a new entry here.
    const QSet<unsigned> combinations{Optional | Nillable, Optional,           Nillable, Optional | Unqualified,
                                      Optional | Unbounded | Nillable | Unqualified, RefFlag, 0};
    for (const auto& t : types) {
        if (t.isClass) {
            const auto* cls = static_cast<const ClassDecl*>(t.info);
            for (const MemberDecl& m : cls->members) {
                ownUnit(m.type, cls->unit, cls->name + QLatin1Char('.') + m.name);
                EXPECT_TRUE(combinations.contains(m.flags)) << cls->name << '.' << m.name << ' ' << m.flags;
            }
        } else if (t.info->kind == TypeKind::Array) {
            // An array has no members, so its item type is what has to belong to the unit. Types
            // that are neither classes nor arrays refer to no other type here and pass through
            // both branches.
            ownUnit(static_cast<const ArrayDecl*>(t.info)->item, t.info->unit, t.name);
        }
    }
    for (const auto& i : registry.interfaces())
        for (const OperationDecl& op : i.info->operations) {
            // The result is dereferenced only when the operation has one. Parameters are checked
            // in either case, and the location in the message is the operation name alone or the
            // operation and parameter joined by a dot.
            if (op.result)
                ownUnit(*op.result, i.info->unit, op.name);
            for (const ParamDecl& p : op.params)
                ownUnit(p.type, i.info->unit, op.name + QLatin1Char('.') + p.name);
        }

    // Each type class before its element class; each item name right after its class (or another item name
    // of it), naming an array member.
    QMap<QString, int> position; // unit + class -> journal index of its registration
    int pairs = 0;
    QString lastClass;
    const auto journal = registry.journal();
    // The order of the journal is the thing under test, so it is walked by index, and that index
    // serves as the time of registration in position.
    for (int i = 0; i < static_cast<int>(journal.size()); ++i) {
        const auto& j = journal[static_cast<size_t>(i)];
        const QString call = callName(j.call);
        const QString target = callTarget(j.call);
        if (call == QLatin1String("RegisterXSClass")) {
            const ClassDecl* cls = nullptr;
            for (const auto& t : types)
                if (t.isClass && t.info->unit == j.unit && t.name == target)
                    cls = static_cast<const ClassDecl*>(t.info);
            ASSERT_TRUE(cls) << j.call;
            // A pair is recognised by its shape: a class with a base and no members of its own is
            // taken for the element class, and its base for the type class. A class that adds
            // members to its base is not counted.
            if (cls->base && cls->members.empty() && platformUnits.contains(j.unit)) {
                ++pairs;
                // The fallback for a base not yet seen is i itself, so the comparison becomes i <
                // i and fails. One expectation thereby covers both a base registered later and a
                // base that is not registered in this unit at all.
                EXPECT_LT(position.value(j.unit + cls->base->name, i), i) << j.unit << ' ' << cls->name;
            }
            // Stored after the check, so a class cannot satisfy the order rule through its own
            // entry. The key joins unit and class name because class names recur across units.
            position[j.unit + target] = i;
            lastClass = target;
        } else if (call == QLatin1String("RegisterExternalPropName")) {
            // Holds for several item names in a row, since this branch leaves lastClass as it is.
            // A class with two array members can thus be followed by two such calls.
            EXPECT_EQ(target, lastClass) << j.unit << ' ' << j.call;
            const ClassDecl* cls = unitClass(registry, j.unit.toLatin1().constData(), target.toLatin1().constData());
            ASSERT_TRUE(cls) << j.call;
            // Splits the call at the double quotes and takes field 1, the text between the first
            // and the second quote. In F(A,"b","c") that is b, the member whose items are being
            // named.
            const QString member = j.call.section(QLatin1Char('"'), 1, 1);
            ASSERT_TRUE(cls->member(member)) << j.call;
            EXPECT_TRUE(cls->member(member)->type.isKind(TypeKind::Array)) << j.call;
        } else {
            // Any other call ends the run. An item name after it is compared with an empty string
            // and fails, even if it names the class registered last.
            lastClass.clear();
        }
    }
    // The total is 234 + 87 + 119 + 47, one pair for every two classes of the four units. It also
    // keeps the order check honest: if the pair condition stopped matching, the loop would pass
    // without having compared anything.
    EXPECT_EQ(pairs, 487);
}

TEST(SoapPlatform, LookupsAndNamesAsTheBindingsGiveThem) {
    const Registry& registry = loadedRegistry();
    // A row is a question, namespace and XML name, and its one expected answer, unit and class
    // name. The number at the end of the class name follows no rule a caller could apply: Veiculo
    // and Empresa lead to names ending in 4, ValePedagio and BookingPortage to names ending in 2.
    struct Lookup {
        const char* ns;
        const char* xmlName;
        const char* unit;
        const char* name;
    };
    for (const Lookup& l : {
             Lookup{"Dominio.ObjetosDeValor.Virazerizi.Frota", "Veiculo", "WSCargas", "Veiculo4"},
             Lookup{"Dominio.ObjetosDeValor.MDFe", "ValePedagio", "WSNFe", "ValePedagio2"},
             Lookup{"Dominio.Enumeradores", "UnidadeMedida", "WSCargas", "UnidadeMedida2"},
             Lookup{"Dominio.ObjetosDeValor.WebService.Carga", "BookingPortage", "WSCargas", "BookingPortage2"},
             Lookup{"Dominio.ObjetosDeValor", "Empresa", "WSCargas", "Empresa4"},
             Lookup{"Dominio.ObjetosDeValor.Virazerizi.Frota", "ArrayOfVeiculo", "WSCargas", "ArrayOfVeiculo2"},
             Lookup{"DEZ.WebService", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", "WSCTe",
                    "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
         }) {
        // Searches across all units by XML name, unlike unitType, which takes a unit and a class
        // name. That is why the unit is checked as well: the right name in another unit would be
        // the wrong declaration.
        const auto t = registry.findXmlType(dc + QLatin1String(l.ns), QLatin1String(l.xmlName));
        ASSERT_TRUE(t) << l.ns << ' ' << l.xmlName;
        EXPECT_EQ(t->info->unit, QLatin1String(l.unit)) << l.xmlName;
        EXPECT_EQ(t->name, QLatin1String(l.name)) << l.xmlName;
    }
    // Class names per unit as the bindings list them, not derived.
    for (const auto& [unit, name] : std::vector<std::pair<const char*, const char*>>{
             {"WSMDFe", "Empresa3"}, {"WSMDFe", "Empresa"}, {"WSCargas", "Filial2"}, {"WSNFe", "Filial"},
             {"WSCargas", "UnidadeMedida3"}, {"WSCargas", "ArrayOfDiaSemana"}})
        EXPECT_TRUE(unitType(registry, unit, name)) << unit << ' ' << name;

    // Method and parameter infos of the four endpoints: registered or not, flags, namespaces, item names.
    const QString arrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    const QString message = QStringLiteral("http://schemas.microsoft.com/Message");
    // With flags at -1 the test stops after confirming that nothing is registered, so the
    // namespace and item name of such a row are not looked at. A value of 0 is different: the
    // parameter is registered, without flags, as for tipoDocumentoRetorno.
    struct Param {
        const char* binding;
        const char* operation;
        const char* param;
        int flags; // -1: no registration
        QString nameSpace; // empty: no Namespace attribute
        const char* itemName;
    };
    const auto ns = [&](const char* clr) { return dc + QLatin1String(clr); };
    for (const Param& p : {
             Param{"ICargas", "AverbarCarga", "forma", 0, ns("Dominio.Enumeradores"), ""},
             Param{"ICargas", "AverbarCarga", "novoValorMercadoria", -1, {}, ""},
             Param{"ICargas", "CriarFaixaTemperatura", "faixaInicial", -1, {}, ""},
             Param{"ICargas", "AtualizarFaixaTemperatura", "faixaInicial", Nillable, {}, ""},
             Param{"ICargas", "InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", -1, {}, ""},
             Param{"ICargas", "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", Nillable, {}, ""},
             Param{"ICargas", "AgruparCargas", "ProtocoloCargas", Nillable, arrays, "int"},
             Param{"ICargas", "VincularCargas", "protocolos", Nillable, ns("Dominio.ObjetosDeValor.WebService.Carga"),
                   "Protocolos"},
             Param{"ICargas", "BuscarCargasPorTransportador", "BuscarCargasPorTransportadorResult", Nillable,
                   ns("DEZ.WebService"), ""},
             Param{"INFe", "EnviarArquivoXMLNFe", "arquivo", 0, message, ""},
             Param{"INFe", "EnviarStreamImagemOcorrencia", "imagem", 0, message, ""},
             Param{"INFe", "EnviarImagemCanhoto", "dataEntregaNotaCliente", Nillable, {}, ""},
             Param{"INFe", "EnviarImagemCanhoto", "usuario", -1, {}, ""},
             Param{"INFe", "EnvioNFeColeta", "taraContainer", -1, {}, ""},
             Param{"INFe", "EnvioNFeColeta", "listaLacres", Nillable, arrays, "string"},
             Param{"INFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", Nillable,
                   ns("Dominio.ObjetosDeValor.MDFe"), ""},
             Param{"INFe", "IntegrarNotasFiscais", "TokensXMLNotasFiscais", Nillable,
                   ns("Dominio.ObjetosDeValor.Virazerizi.NFe"), "TokenNF"},
             Param{"INFe", "VincularNotaFiscal", "VincularNotaFiscalResult", Nillable, ns("DEZ.WebService"), ""},
             Param{"ICTe", "BuscarCTes", "tipoDocumentoRetorno", 0,
                   ns("Dominio.ObjetosDeValor.Virazerizi.Enumeradores"), ""},
             Param{"ICTe", "BuscarCTes", "protocolo", Nillable, ns("Dominio.ObjetosDeValor.WebService.Carga"), ""},
             Param{"ICTe", "VerificarSituacaoCTe", "chavesCTe", Nillable, arrays, "string"},
             Param{"ICTe", "IntegrarDadosCTesAnteriores", "Ctes", Nillable, ns("Dominio.ObjetosDeValor.Virazerizi.CTe"),
                   "CTe"},
             Param{"ICTe", "IntegrarCTesAnteriores", "TokensXMLCtes", Nillable,
                   ns("Dominio.ObjetosDeValor.Virazerizi.CTe"), "TokenCte"},
             Param{"ICTe", "IntegrarDadosCTeAnteriores", "dadosCtes", Nillable,
                   ns("Dominio.ObjetosDeValor.WebService.CTe"), ""},
             Param{"ICTe", "AnularCTe", "valorCTeSustituicao", -1, {}, ""},
             Param{"ICTe", "AnularCTe", "observacaoCTeSustituicao", Nillable, {}, ""},
             Param{"ICTe", "EnviarArquivoXMLCTe", "arquivo", 0, message, ""},
             Param{"IMDFe", "AtualizarSituacaoMDFeAquaviario", "statusMDFe", 0, ns("Dominio.Enumeradores"), ""},
             Param{"IMDFe", "AtualizarSituacaoMDFeAquaviario", "dataEvento", -1, {}, ""},
             Param{"IMDFe", "BuscarMDFes", "tipoDocumentoRetorno", 0,
                   ns("Dominio.ObjetosDeValor.Virazerizi.Enumeradores"), ""},
             Param{"IMDFe", "BuscarMDFesPorPeriodo", "dataInicial", Nillable, {}, ""},
             Param{"IMDFe", "SolicitarEmissaoMDFe", "mdfeManual", Nillable,
                   ns("Dominio.ObjetosDeValor.WebService.MDFe"), ""},
         }) {
        SCOPED_TRACE(std::string(p.binding) + " " + p.operation + "." + p.param);
        const auto binding = registry.interfaceByName(QLatin1String(p.binding));
        ASSERT_TRUE(binding);
        const Registry::MethodInfo* m = binding->method(QLatin1String(p.operation));
        ASSERT_TRUE(m);
        // Checked for the operation of each row, whether or not its parameter is registered: the
        // return element is the operation name plus Result, so BuscarCTes answers with
        // BuscarCTesResult, and it is both optional and nillable.
        EXPECT_EQ(m->returnName.returnName(), QLatin1String(p.operation) + QStringLiteral("Result"));
        EXPECT_EQ(m->flags, unsigned(Optional | Nillable));
        // Results are looked up in the same way as parameters, under the return name. The rows for
        // BuscarCargasPorTransportadorResult and VincularNotaFiscalResult rely on this.
        const Registry::ParamInfo* info = m->param(QLatin1String(p.param));
        // Compares presence with expectation in both directions: an unexpected registration fails
        // just like an absent one. It is fatal, so after the check for null below, info can be
        // dereferenced.
        ASSERT_EQ(info != nullptr, p.flags >= 0);
        if (!info)
            continue;
        EXPECT_EQ(info->flags, unsigned(p.flags));
        // Whether a namespace exists is tested apart from its value, and the value is read only
        // where one is expected. An attribute that gives just an item name therefore differs from
        // one that gives an empty namespace.
        EXPECT_EQ(info->nameSpace.hasNamespace(), !p.nameSpace.isEmpty());
        if (!p.nameSpace.isEmpty()) {
            EXPECT_EQ(info->nameSpace.nameSpace(), p.nameSpace);
        }
        EXPECT_EQ(info->nameSpace.arrayItemName(), QLatin1String(p.itemName));
    }

    // Names as the peers spell them.
    const ClassDecl* averbacao = nullptr;
    // The class is found by a member with an unusual spelling, the double m in NummeroBooking,
    // instead of by class name. If that spelling were tidied up, the search would find nothing and
    // the assertion after the loop would fail. Should several classes have the member, the last
    // one is used.
    for (const auto& t : registry.types())
        if (t.isClass && t.info->unit == QLatin1String("WSCTe"))
            if (!static_cast<const ClassDecl*>(t.info)->members.empty() &&
                static_cast<const ClassDecl*>(t.info)->member(QStringLiteral("NummeroBooking")))
                averbacao = static_cast<const ClassDecl*>(t.info);
    ASSERT_TRUE(averbacao);
    EXPECT_EQ(averbacao->members.back().name, "tentativasIntegracao");
    const auto* integracao = static_cast<const EnumDecl*>(unitType(registry, "WSCargas", "TipoIntegracao"));
    ASSERT_TRUE(integracao);
    // An ordinal is the position in this list, so the size matters as much as the names: removing
    // or inserting a value shifts those after it, and the peer would receive a different name for
    // the same ordinal.
    EXPECT_EQ(integracao->values.size(), 117);
    EXPECT_EQ(integracao->values.at(96), "Sintegra");
    EXPECT_EQ(integracao->values.at(4), "Email");
    const auto* manuseio = static_cast<const EnumDecl*>(unitType(registry, "WSCargas", "InformacaoManuseio"));
    ASSERT_TRUE(manuseio);
    EXPECT_EQ(manuseio->values.at(15), "Im99");
    const auto* componente = static_cast<const EnumDecl*>(unitType(registry, "WSCargas", "TipoComponenteFrete"));
    const auto* rateio = static_cast<const EnumDecl*>(unitType(registry, "WSCargas", "ParametroRateioFormula"));
    const auto* conta = static_cast<const EnumDecl*>(unitType(registry, "WSCargas", "TipoContaBanco"));
    ASSERT_TRUE(componente && rateio && conta);
    EXPECT_EQ(componente->values.at(0), "TODOS");
    EXPECT_EQ(rateio->values.at(0), "todos");
    EXPECT_EQ(conta->values.at(2), "Poupança");
}

TEST(SoapPlatform, AWithheldEnumerationNameIsNeitherSentNorTakenForAnother) {
    const Registry& registry = loadedRegistry();
    const auto* integracao = static_cast<const EnumDecl*>(unitType(registry, "WSCargas", "TipoIntegracao"));
    ASSERT_TRUE(integracao);
    // A withheld name is stored as an empty string that keeps its place in the list, so the
    // ordinals after it stay right. With 105 of the 117 empty, twelve values can be sent.
    int withheld = 0;
    for (const QString& v : integracao->values)
        withheld += v.isEmpty();
    EXPECT_EQ(withheld, 105);
    EXPECT_EQ(integracao->wireName(96), "Sintegra");
    // A try block instead of EXPECT_THROW, because the message is checked too: it has to name the
    // enumeration and the ordinal. The spaces around the 2 keep it from matching a digit inside a
    // larger number such as 12 or 117.
    try {
        integracao->wireName(2);
        ADD_FAILURE() << "a withheld name was sent";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("TipoIntegracao"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(" 2 "), std::string::npos) << e.what();
    }
    // The list has 117 values, so 116 is the last ordinal and 117 the first one past the end.
    EXPECT_THROW(integracao->wireName(117), std::invalid_argument);
    // A null QString compares equal to an empty one, so a plain search of the list would stop at
    // the first withheld value and report its ordinal. An empty name received from a peer must
    // come out as unknown, -1, instead.
    EXPECT_EQ(integracao->ordinalOf(QString()), -1);
    EXPECT_EQ(integracao->ordinalOf(QStringLiteral("UmParceiro")), -1);
    EXPECT_EQ(integracao->ordinalOf(QStringLiteral("Sintegra")), 96);
}

TEST(SoapPlatform, ABadSharedTypesRowFailsNamingItsFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    for (const Case& c : {
             Case{"contract|A|U=A2/A\n", 1, "before the namespace row"},
             Case{"namespace|<dc:X>\ncontract|A|U=A2\n", 2, "type class and an element class"},
             Case{"namespace|<dc:X>\narray|ArrayOfA|A|U=ArrayOfA,U=B\n", 2, "named twice"},
             Case{"namespace|<dc:X>\nmember|a|string|optional\n", 2, "not after a contract"},
             Case{"namespace|<dc:X>\ncontract|A|U=A2/A\ncontract|A|V=A2/A\n", 3, "declared twice"},
             Case{"namespace|<dc:X>\nenum|E|U=E\nvalue|a\nvalue|b|c\n", 4, "needs 2 to 2 cells"},
         }) {
        // A new object for each case, so that contract A of one row cannot count as already
        // declared in the next. The duplicate case brings both of its declarations itself.
        SharedTypes types;
        try {
            types.addFile(QStringLiteral("platform/X.tbl"), QLatin1String(c.text));
            ADD_FAILURE() << c.text;
        } catch (const TableError& e) {
            EXPECT_EQ(e.file, "platform/X.tbl");
            EXPECT_EQ(e.line, c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A type the unit does not declare fails where the unit reads its share, naming the member's row.
    SharedTypes types;
    // The table loads without an error because C is declared for V only and A for U only, and the
    // clash appears when V's rows are requested. The member typed A is the sixth line. The first
    // member, typed B, suits both units, since B is declared for each.
    types.addFile(QStringLiteral("platform/X.tbl"), QStringLiteral("namespace|<dc:X>\n"
                                                                   "contract|B|U=B2/B,V=B2/B\n"
                                                                   "contract|A|U=A2/A\n"
                                                                   "member|b|B|optional\n"
                                                                   "contract|C|V=C2/C\n"
                                                                   "member|a|A|optional\n"));
    // U is unaffected by the row that is wrong for V. Its five rows fit two classes for each of
    // the contracts B and A plus the member b; contract C and its member do not count for it.
    EXPECT_EQ(types.rowsFor(QStringLiteral("U")).size(), 5u);
    try {
        types.rowsFor(QStringLiteral("V"));
        ADD_FAILURE() << "V's member typed by U's contract";
    } catch (const TableError& e) {
        EXPECT_EQ(e.line, 6) << e.what();
        EXPECT_NE(std::string(e.what()).find("not declared for V"), std::string::npos) << e.what();
    }
}

namespace {

const QByteArray cargasNs = "http://tempuri.org/";

// Builds a separate registry with this one unit, so the tests below do not depend on the module's
// shared one or on what the other units register.
std::unique_ptr<Registry> cargasRegistry() {
    return registryOf({QStringLiteral("WSCargas")});
}

Value text(const char* s) {
    return Value::string(QString::fromUtf8(s));
}

} // namespace

TEST(SoapPlatform, AdicionarCargaGoesAsItsGoldenRequestAndBuscarCargaReadsBackIntoInstances) {
    const auto registry = cargasRegistry();
    // Members are set on the class ending in 2, the one that declares them. Only the members set
    // here appear in the golden request; the rest of the class is left out of the body entirely.
    auto carga = std::make_unique<Contract>(unitClass(*registry, "WSCargas", "CargaIntegracao2"));
    auto averbacao = std::make_unique<Contract>(unitClass(*registry, "WSCargas", "Averbacao2"));
    averbacao->set(QStringLiteral("NumeroApolice"), text("AP-7"));
    // The contract takes ownership through the move, so averbacao must be filled before this line
    // and is empty after it. The arrays below are handed over in the same way.
    carga->set(QStringLiteral("Averbacao"), Value::contract(std::move(averbacao)));
    auto chaves = std::make_unique<Array>(static_cast<const ArrayDecl*>(unitType(*registry, "WSCargas", "ArrayOfstring")));
    chaves->append(text("3524"));
    chaves->append(text("3525"));
    carga->set(QStringLiteral("ChavesCTes"), Value::array(std::move(chaves)));
    // Setting an empty Value is not the same as leaving the member alone: it goes out as an
    // element with xsi:nil="true", whereas an untouched member produces no element.
    carga->set(QStringLiteral("ClusterRota"), Value());
    // Built from text so that the scale survives. The request must contain 12.50, and a detour
    // through a floating-point number would drop the final zero.
    carga->set(QStringLiteral("CubagemTotal"), Value::decimal(std::make_unique<XsDecimal>(QStringLiteral("12.50"))));
    auto dias =
        std::make_unique<Array>(static_cast<const ArrayDecl*>(unitType(*registry, "WSCargas", "ArrayOfDiaSemana")));
    // Enumeration items are given as ordinals and written by name: 1 becomes Segunda and 5 becomes
    // Sexta in the golden body.
    dias->append(Value::enumeration(1));
    dias->append(Value::enumeration(5));
    carga->set(QStringLiteral("DiasRestricaoEntrega"), Value::array(std::move(dias)));

    TestServer server;
    server.setScript([](const RecordedRequest&) {
        return ScriptedReply::envelope(soapEnvelope(
            "<AdicionarCargaResponse xmlns=\"http://tempuri.org/\"><AdicionarCargaResult "
            "xmlns:a=\"http://schemas.datacontract.org/2004/07/DEZ.WebService\">"
            "<a:CodigoMensagem>0</a:CodigoMensagem><a:Status>true</a:Status></AdicionarCargaResult>"
            "</AdicionarCargaResponse>"));
    });
    Arguments args;
    args.push_back({"cargaIntegracao", Value::contract(std::move(carga))});
    const CallResult result = call(*registry, settingsFor(QStringLiteral("ICargas"), server.url()),
                                   QStringLiteral("ICargas"), QStringLiteral("AdicionarCarga"), args);
    // Fatal, because the next line takes element 0. It also shows that one call makes exactly one
    // request.
    ASSERT_EQ(server.requests().size(), 1u);
    const RecordedRequest request = server.requests()[0];
    EXPECT_EQ(request.headers.value("soapaction"), "\"http://tempuri.org/ICargas/AdicionarCarga\"");
    // Both sides go through canonicalXml, so the prefixes m, c, v, a and e are the test's own
    // choice. What has to agree is the namespace of each element: the load's members, the members
    // of Averbacao, the strings and the days each lie in a different one.
    EXPECT_EQ(canonicalXml(request.body),
              canonicalXml(soapEnvelope(
                  "<m:AdicionarCarga xmlns:m=\"http://tempuri.org/\" "
                  "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\" "
                  "xmlns:v=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Virazerizi.Carga\" "
                  "xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\" "
                  "xmlns:e=\"http://schemas.datacontract.org/2004/07/"
                  "Dominio.ObjetosDeValor.Virazerizi.Enumeradores\">"
                  "<m:cargaIntegracao>"
                  "<c:Averbacao><v:NumeroApolice>AP-7</v:NumeroApolice></c:Averbacao>"
                  "<c:ChavesCTes><a:string>3524</a:string><a:string>3525</a:string></c:ChavesCTes>"
                  "<c:ClusterRota xsi:nil=\"true\"/>"
                  "<c:CubagemTotal>12.50</c:CubagemTotal>"
                  "<c:DiasRestricaoEntrega><e:DiaSemana>Segunda</e:DiaSemana><e:DiaSemana>Sexta</e:DiaSemana>"
                  "</c:DiasRestricaoEntrega>"
                  "</m:cargaIntegracao></m:AdicionarCarga>")));
    ASSERT_TRUE(result.result.contract());
    EXPECT_TRUE(result.result.contract()->get(QStringLiteral("Status")).toBoolean());

    // BuscarCarga's answer: a result of loads, each read into the unit's own classes.
    server.setScript([](const RecordedRequest&) {
        return ScriptedReply::envelope(soapEnvelope(
            "<BuscarCargaResponse xmlns=\"http://tempuri.org/\"><BuscarCargaResult "
            "xmlns:a=\"http://schemas.datacontract.org/2004/07/DEZ.WebService\" "
            "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\" "
            "xmlns:v=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Virazerizi.Carga\" "
            "xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
            "<a:CodigoMensagem>0</a:CodigoMensagem><a:DataRetorno>18/12/2026 10:00:00</a:DataRetorno>"
            "<a:Mensagem i:nil=\"true\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"/>"
            "<a:Objeto><c:CargaIntegracao>"
            "<c:Averbacao><v:NumeroApolice>AP-7</v:NumeroApolice><v:Novo>x</v:Novo></c:Averbacao>"
            "<c:ChavesCTes><b:string>3524</b:string></c:ChavesCTes>"
            "<c:CubagemTotal>12.50</c:CubagemTotal>"
            "<c:DiasRestricaoEntrega><DiaSemana>Sabado</DiaSemana></c:DiasRestricaoEntrega>"
            "</c:CargaIntegracao><c:CargaIntegracao/></a:Objeto>"
            "<a:Status>true</a:Status></BuscarCargaResult></BuscarCargaResponse>"));
    });
    // Passed without any member set, since the request of this call is not examined; the interest
    // lies in the answer.
    auto protocolo = std::make_unique<Contract>(unitClass(*registry, "WSCargas", "Protocolos4"));
    Arguments buscar;
    buscar.push_back({"protocolo", Value::contract(std::move(protocolo))});
    const CallResult found = call(*registry, settingsFor(QStringLiteral("ICargas"), server.url()),
                                  QStringLiteral("ICargas"), QStringLiteral("BuscarCarga"), buscar);
    const Contract* retorno = found.result.contract();
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->classDecl()->name, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2");
    // The date is day first and is kept as the received text. It is not in the XML date-time form,
    // so the member is read as a string.
    EXPECT_EQ(retorno->get(QStringLiteral("DataRetorno")).toString(), "18/12/2026 10:00:00");
    // A nil element leaves the member unspecified, the same state as an element that did not
    // arrive.
    EXPECT_FALSE(retorno->isSpecified(QStringLiteral("Mensagem")));
    const Array* cargas = retorno->get(QStringLiteral("Objeto")).array();
    ASSERT_TRUE(cargas);
    ASSERT_EQ(cargas->size(), 2u);
    const Contract* lida = cargas->at(0).contract();
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->classDecl()->name, "CargaIntegracao2");
    EXPECT_EQ(lida->get(QStringLiteral("Averbacao")).contract()->get(QStringLiteral("NumeroApolice")).toString(),
              "AP-7");
    EXPECT_EQ(lida->get(QStringLiteral("ChavesCTes")).array()->at(0).toString(), "3524");
    EXPECT_EQ(lida->get(QStringLiteral("CubagemTotal")).decimal()->text(), "12.50");
    // Sabado is read back as ordinal 6, although its element carries a different namespace from
    // the one used for the days in the request above.
    EXPECT_EQ(lida->get(QStringLiteral("DiasRestricaoEntrega")).array()->at(0).toOrdinal(), 6);
    // The empty load still becomes an instance and keeps its place in the array, so the size stays
    // 2. Its members are simply unspecified.
    EXPECT_FALSE(cargas->at(1).contract()->isSpecified(QStringLiteral("Averbacao")));
}

TEST(SoapPlatform, EveryPlatformOperationSendsItsActionAndWrapperAndReadsItsResult) {
    TestServer server;
    server.setScript([](const RecordedRequest& request) {
        // The answer names the operation the request carried: the SOAP action's last segment.
        const QByteArray action = request.headers.value("soapaction");
        const QByteArray op = action.mid(action.lastIndexOf('/') + 1).chopped(1);
        return ScriptedReply::envelope(soapEnvelope(
            "<" + op + "Response xmlns=\"http://tempuri.org/\"><" + op +
            "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/DEZ.WebService\">"
            "<a:Mensagem>" + op + "</a:Mensagem><a:Status>true</a:Status></" + op + "Result></" + op +
            "Response>"));
    });
    // Runs on across the four endpoints because they share one server, whose list of requests is
    // not emptied between them.
    size_t sent = 0;
    for (const auto& [unit, name, operations] : std::vector<std::tuple<const char*, const char*, size_t>>{
             {"WSCargas", "ICargas", 101}, {"WSNFe", "INFe", 34}, {"WSCTe", "ICTe", 42}, {"WSMDFe", "IMDFe", 11}}) {
        const QString binding = QLatin1String(name);
        const auto registry = registryOf({QLatin1String(unit)});
        const InterfaceDecl* decl = registry->interfaceDecl(binding);
        ASSERT_TRUE(decl) << name;
        EXPECT_EQ(decl->operations.size(), operations) << name;
        const SoapSettings settings = settingsFor(binding, server.url());
        for (const OperationDecl& op : decl->operations) {
            SCOPED_TRACE(std::string(name) + "." + op.name.toStdString());
            Arguments args;
            // A decimal or date-time without a registration is a required element: nil cannot go, so it gets
            // a value.
            for (const ParamDecl& p : op.params) {
                // Registered parameters are left out on purpose, so the call also shows that the
                // writer can fill a request in which they were not supplied. Only unregistered
                // ones may need a value here.
                if (registry->interfaceByName(binding)->method(op.name)->param(p.name))
                    continue;
                Value value;
                if (p.type.isScalar(Scalar::Decimal))
                    value = Value::decimal(std::make_unique<XsDecimal>(QStringLiteral("0")));
                else if (p.type.isScalar(Scalar::DateTime))
                    value = Value::dateTime(std::make_unique<XsDateTime>(QStringLiteral("2026-12-18T00:00:00")));
                else
                    continue;
                Arguments none;
                // Proves that the value added next is needed: with no arguments at all, writing
                // the same request throws. writeRequest is used directly, so nothing is sent and
                // the server's count stays in step with sent.
                EXPECT_THROW(document::writeRequest(*registry, *decl, op, none), std::invalid_argument);
                args.push_back({p.name, std::move(value)});
            }
            const CallResult result = call(*registry, settings, binding, op.name, args);
            // The increment sits inside the assertion, which evaluates its arguments once. A call
            // that sent nothing, or sent twice, fails here before back() could return the request
            // of another operation.
            ASSERT_EQ(server.requests().size(), ++sent);
            const RecordedRequest request = server.requests().back();
            EXPECT_EQ(request.headers.value("soapaction"),
                      "\"http://tempuri.org/" + binding.toUtf8() + "/" + op.name.toUtf8() + "\"");
            const QString body = canonicalXml(request.body);
            // The trailing newline marks the end of the element name in the canonical text.
            // Without it, BuscarMDFes would also be found in a request for BuscarMDFesPorPeriodo.
            EXPECT_TRUE(body.contains(QStringLiteral("{http://tempuri.org/}") + op.name + QLatin1Char('\n')))
                << body.toStdString();
            const Contract* retorno = result.result.contract();
            ASSERT_TRUE(retorno);
            // Compares addresses, not names: the instance must use the very declaration the
            // operation names as its result. A class of the same name from elsewhere would not do.
            EXPECT_EQ(retorno->classDecl(), op.result->decl);
            // The server put the operation name into Mensagem, so this ties the value read to the
            // request just sent and rules out a stale or mixed-up answer.
            EXPECT_EQ(retorno->get(QStringLiteral("Mensagem")).toString(), op.name);
            EXPECT_TRUE(retorno->get(QStringLiteral("Status")).toBoolean());
        }
    }
    // 188 calls in total. Together with the size checks above, this shows that the loops covered
    // every operation of the four interfaces.
    EXPECT_EQ(sent, 101u + 34u + 42u + 11u);
}

TEST(SoapPlatform, TheNfeCteAndMdfeEndpointsSendTheirGoldenRequests) {
    // Three units in one registry, so the requests are also written correctly while classes of
    // other units are present. The builders below capture this variable by reference and run
    // later, in the loop, so it has to outlive the cases.
    const auto registry = registryOf({QStringLiteral("WSNFe"), QStringLiteral("WSCTe"), QStringLiteral("WSMDFe")});
    // The arguments are a function rather than a finished list, so the values, some of which own
    // contracts or arrays, are built at the moment of the call and handed over as a temporary.
    struct Golden {
        const char* binding;
        const char* operation;
        std::function<Arguments()> arguments;
        QByteArray body;
    };
    const std::vector<Golden> cases = {
        // The stream goes as base64 text under the parameter's own element.
        {"INFe", "EnviarArquivoXMLNFe",
         [&] {
             Arguments args;
             // The six bytes of <NFe/> form two groups of three, so the base64 text has eight
             // characters and no padding: PE5GZS8+.
             args.push_back({"arquivo", Value::array(Array::fromBytes(
                                            static_cast<const ArrayDecl*>(unitType(*registry, "WSNFe", "StreamBody")),
                                            "<NFe/>"))});
             return args;
         },
         "<m:EnviarArquivoXMLNFe xmlns:m=\"http://tempuri.org/\"><m:arquivo>PE5GZS8+</m:arquivo>"
         "</m:EnviarArquivoXMLNFe>"},
        // The protocol's members in the cargo namespace; the enumeration by its name.
        {"ICTe", "BuscarCTes",
         [&] {
             auto protocolo = std::make_unique<Contract>(unitClass(*registry, "WSCTe", "Protocolos2"));
             protocolo->set(QStringLiteral("protocoloIntegracaoCarga"), Value::integer(7));
             Arguments args;
             args.push_back({"protocolo", Value::contract(std::move(protocolo))});
             // Ordinal 2 goes out as XML. The parameter inicio is not supplied and still appears
             // in the body as 0, placed before limite as the operation declares it, so an omitted
             // number is sent as zero and not dropped.
             args.push_back({"tipoDocumentoRetorno", Value::enumeration(2)});
             args.push_back({"limite", Value::integer(50)});
             return args;
         },
         "<m:BuscarCTes xmlns:m=\"http://tempuri.org/\" "
         "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\">"
         "<m:protocolo><c:protocoloIntegracaoCarga>7</c:protocoloIntegracaoCarga></m:protocolo>"
         "<m:tipoDocumentoRetorno>XML</m:tipoDocumentoRetorno><m:inicio>0</m:inicio><m:limite>50</m:limite>"
         "</m:BuscarCTes>"},
        // dataEvento has no registration: it goes under its declared name, in the interface namespace.
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario",
         [&] {
             Arguments args;
             args.push_back({"chaveMDFe", text("35261200000000000000580010000000011000000010")});
             args.push_back({"statusMDFe", Value::enumeration(4)});
             // Two ways of giving no value meet in this case. The empty Value makes protocolo an
             // element with xsi:nil, while motivo, which is not supplied at all, goes as an empty
             // element.
             args.push_back({"protocolo", Value()});
             args.push_back({"dataEvento",
                             Value::dateTime(std::make_unique<XsDateTime>(QStringLiteral("2026-12-18T10:30:00-03:00")))});
             args.push_back({"mensagemRetornoSefaz", text("Autorizado o uso do MDF-e")});
             return args;
         },
         "<m:AtualizarSituacaoMDFeAquaviario xmlns:m=\"http://tempuri.org/\">"
         "<m:chaveMDFe>35261200000000000000580010000000011000000010</m:chaveMDFe>"
         "<m:statusMDFe>Autorizado</m:statusMDFe><m:protocolo xsi:nil=\"true\"/>"
         "<m:dataEvento>2026-12-18T10:30:00-03:00</m:dataEvento>"
         "<m:mensagemRetornoSefaz>Autorizado o uso do MDF-e</m:mensagemRetornoSefaz><m:motivo></m:motivo>"
         "</m:AtualizarSituacaoMDFeAquaviario>"},
    };
    TestServer server;
    server.setScript([](const RecordedRequest& request) {
        const QByteArray action = request.headers.value("soapaction");
        const QByteArray op = action.mid(action.lastIndexOf('/') + 1).chopped(1);
        // The answer is a bare response element without a result inside. The call has to accept
        // that, as this test looks only at what was sent.
        return ScriptedReply::envelope(
            soapEnvelope("<" + op + "Response xmlns=\"http://tempuri.org/\"/>"));
    });
    for (const Golden& g : cases) {
        SCOPED_TRACE(g.operation);
        const QString binding = QLatin1String(g.binding);
        call(*registry, settingsFor(binding, server.url()), binding, QLatin1String(g.operation), g.arguments());
        const RecordedRequest request = server.requests().back();
        EXPECT_EQ(request.headers.value("soapaction"),
                  "\"http://tempuri.org/" + QByteArray(g.binding) + "/" + QByteArray(g.operation) + "\"");
        EXPECT_EQ(canonicalXml(request.body), canonicalXml(soapEnvelope(g.body)));
    }
}

TEST(SoapPlatform, APageOfFreightBillsIsReadIntoTheUnitsInstances) {
    const auto registry = registryOf({QStringLiteral("WSCTe")});
    TestServer server;
    server.setScript([](const RecordedRequest&) {
        return ScriptedReply::envelope(soapEnvelope(
            "<BuscarCTesResponse xmlns=\"http://tempuri.org/\"><BuscarCTesResult "
            "xmlns:a=\"http://schemas.datacontract.org/2004/07/DEZ.WebService\" "
            "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\" "
            "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<a:CodigoMensagem>0</a:CodigoMensagem><a:Mensagem i:nil=\"true\"/>"
            "<a:Objeto><a:Itens>"
            "<c:CTe><c:Chave>35261200000000000000570010000000011000000010</c:Chave><c:Numero>1</c:Numero>"
            "<c:ValorTotalMercadoria>1530.25</c:ValorTotalMercadoria></c:CTe>"
            "<c:CTe><c:Chave>35261200000000000000570010000000021000000020</c:Chave><c:Numero>2</c:Numero></c:CTe>"
            "</a:Itens><a:NumeroTotalDeRegistro>12</a:NumeroTotalDeRegistro></a:Objeto>"
            "<a:Status>true</a:Status></BuscarCTesResult></BuscarCTesResponse>"));
    });
    // Called with no arguments, which this operation allows because its parameters can be filled
    // by the writer. The test is about the path through the answer: result, Objeto, Itens, then
    // the single bills.
    const CallResult found = call(*registry, settingsFor(QStringLiteral("ICTe"), server.url()),
                                  QStringLiteral("ICTe"), QStringLiteral("BuscarCTes"), {});
    const Contract* retorno = found.result.contract();
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->classDecl()->name, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2");
    EXPECT_TRUE(retorno->get(QStringLiteral("Status")).toBoolean());
    EXPECT_FALSE(retorno->isSpecified(QStringLiteral("Mensagem")));
    const Contract* pagina = retorno->get(QStringLiteral("Objeto")).contract();
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->classDecl()->name, "PaginacaoOfCTepIzbOyUQ2");
    // The total of 12 is the server's own figure and has no link to the two items delivered. A
    // reader must take the length of the page from the array and not from this member.
    EXPECT_EQ(pagina->get(QStringLiteral("NumeroTotalDeRegistro")).toInteger(), 12);
    const Array* itens = pagina->get(QStringLiteral("Itens")).array();
    ASSERT_TRUE(itens);
    ASSERT_EQ(itens->size(), 2u);
    const Contract* primeiro = itens->at(0).contract();
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(primeiro->classDecl()->name, "CTe4");
    // The key has 44 digits, far more than a 64-bit integer can hold, so it is read and compared
    // as text.
    EXPECT_EQ(primeiro->get(QStringLiteral("Chave")).toString(), "35261200000000000000570010000000011000000010");
    EXPECT_EQ(primeiro->get(QStringLiteral("ValorTotalMercadoria")).decimal()->text(), "1530.25");
    EXPECT_EQ(itens->at(1).contract()->get(QStringLiteral("Numero")).toInteger(), 2);
    // The second bill has no such element. The decimal is unspecified rather than zero, so a
    // caller can tell a value that was not sent from a real 0.
    EXPECT_FALSE(itens->at(1).contract()->isSpecified(QStringLiteral("ValorTotalMercadoria")));
}
