/*
 * Loads the registration tables of a fixed list of SOAP binding units from embedded resources and
 * registers them in one registry, through which calls are then made. Registration takes each unit
 * in list order, parses its table with the namespace roots from the settings, adds shared types
 * for platform units, and collects failures as text. Registry, settings and errors live in one
 * replaceable state object, while the init counters sit in the unit list. Registration has to run
 * before the first call, because calls use whatever that state holds.
 */
#include "soap/BindingUnits.h"

#include "platform/soap/BindingTable.h"
#include "platform/soap/SharedTypes.h"

#include <QDir>

#include <QFile>

#include <array>
#include <memory>
#include <optional>

// Stays outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initSoapTables() {
    Q_INIT_RESOURCE(soap_tables);
}

namespace soap {

namespace {

struct BindingUnit {
    const char* name;
    bool platform = false; // declares its share of the transport platform's shared types
    int initCounter = 0;
};

std::array<BindingUnit, 13>& units() {
    static std::array<BindingUnit, 13> all{{
        {"WS_CEP"},
        {"WSIntegracaoRavex"},
        {"WSIntegracaoSafeTrace"},
        {"WSCargas", true},
        {"WSNFe", true},
        {"WSCTe", true},
        {"WSMDFe", true},
        {"InvoiceCareServices1"},
        {"WS_MDE"},
        {"U_RoterizacaoVisilogWS"},
        {"WS_PamCard"},
        {"U_AverbacaoSeguroATM"},
        {"U_WSIntegracaoCTF"},
    }};
    return all;
}

// Matches the name exactly, case included; an unknown name throws std::invalid_argument.
BindingUnit& unit(const QString& name) {
    for (BindingUnit& u : units())
        if (name == QLatin1String(u.name))
            return u;
    throw std::invalid_argument(("unknown binding unit " + name).toStdString());
}

// What the module's units registered with, and what went wrong; one per load of the module.
struct ModuleState {
    ModuleState() { registry.enableJournal(true); }
    Registry registry;
    std::optional<SoapSettings> settings;
    QStringList errors;
};

// Resetting replaces the object, so references obtained earlier to the registry or settings dangle
// afterwards.
std::unique_ptr<ModuleState>& state() {
    static std::unique_ptr<ModuleState> s = std::make_unique<ModuleState>();
    return s;
}

std::optional<SoapSettings>& settingsSlot() {
    return state()->settings;
}

QStringList& errors() {
    return state()->errors;
}

} // namespace

const QStringList& bindingUnitNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const BindingUnit& u : units())
            n << QLatin1String(u.name);
        return n;
    }();
    return names;
}

Registry& moduleRegistry() {
    return state()->registry;
}

// State and counters have to be reset together: an empty registry with a counter still at -1 would
// make the next initialization skip the unit.
void resetBindingUnits() {
    state() = std::make_unique<ModuleState>();
    for (BindingUnit& u : units())
        u.initCounter = 0;
}

std::function<QString(const QString&)>& bindingTableSource() {
    static std::function<QString(const QString&)> source = bindingTableText;
    return source;
}

const SoapSettings& moduleSettings() {
    // Default settings fill the slot here, and registerBindingUnits loads its file only into an
    // empty slot, so asking for settings first keeps the file from being read.
    if (!settingsSlot())
        settingsSlot() = SoapSettings{};
    return *settingsSlot();
}

QStringList registrationErrors() {
    return errors();
}

QString bindingTableText(const QString& unitName) {
    initSoapTables();
    QFile file(QStringLiteral(":/soap/%1.tbl").arg(unitName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("no registration table for binding unit " + unitName).toStdString());
    return QString::fromUtf8(file.readAll());
}

// Read once, on first use. If a file cannot be read, the exception leaves the static uninitialized
// and the next call tries again.
const SharedTypes& platformTypes() {
    static const SharedTypes types = [] {
        initSoapTables();
        SharedTypes t;
        const QDir dir(QStringLiteral(":/soap/platform"));
        for (const QString& name : dir.entryList({QStringLiteral("*.tbl")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error(("cannot read the shared types file " + name).toStdString());
            t.addFile(QStringLiteral("platform/") + name, QString::fromUtf8(file.readAll()));
        }
        return t;
    }();
    return types;
}

BindingTable parseBindingUnit(const QString& unitName, const QString& text, const NamespaceRoots& roots) {
    return BindingTable::parse(unitName, text, roots,
                               unit(unitName).platform ? platformTypes().rowsFor(unitName)
                                                       : std::vector<TableRow>{});
}

void initializeBindingUnit(const QString& unitName) {
    BindingUnit& u = unit(unitName);
    // The test uses the value before the decrement: the first call sees 0, registers and leaves
    // -1; a second sees -1, returns and leaves -2. The counter drops before any work, so a unit
    // that threw is not retried by calling again.
    if (u.initCounter-- != 0)
        return;
    Registry& registry = moduleRegistry();
    registry.setJournalUnit(unitName);
    // The whole table is parsed before anything is registered, so a bad row leaves none of the
    // unit's entries behind.
    BindingTable table = parseBindingUnit(unitName, bindingTableSource()(unitName), moduleSettings().roots);
    std::move(table).registerWith(registry);
}

void finalizeBindingUnit(const QString& unitName) {
    ++unit(unitName).initCounter;
}

int bindingUnitCounter(const QString& unitName) {
    return unit(unitName).initCounter;
}

void registerBindingUnits(const QString& settingsPath) {
    if (!settingsSlot())
        settingsSlot() = SoapSettings::load(settingsPath);
    for (const QString& name : bindingUnitNames()) {
        try {
            initializeBindingUnit(name);
        } catch (const std::exception& e) {
            errors() << QStringLiteral("%1: %2").arg(name, QString::fromStdString(e.what()));
        } catch (...) {
            errors() << QStringLiteral("%1: erro desconhecido").arg(name);
        }
    }
}

void finalizeBindingUnits() {
    for (const QString& name : bindingUnitNames())
        finalizeBindingUnit(name);
}

CallResult callOperation(const QString& binding, const QString& operation, const Arguments& arguments,
                         const Headers& headers) {
    // One failed unit blocks calls to every binding, with messages joined like "WSNFe: x; WSCTe:
    // y".
    if (!errors().isEmpty())
        throw SoapError(binding, operation, SoapError::Cause::Registration,
                        errors().join(QStringLiteral("; ")));
    return call(moduleRegistry(), moduleSettings(), binding, operation, arguments, headers);
}

} // namespace soap
