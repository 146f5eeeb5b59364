#pragma once

#include "platform/soap/BindingTable.h"
#include "platform/soap/Client.h"
#include "platform/soap/Registry.h"
#include "platform/soap/SharedTypes.h"
#include "platform/soap/SoapSettings.h"

#include <QString>
#include <QStringList>

#include <functional>

// The module's binding units and their registration at load.
namespace soap {

// The thirteen binding units, in the order the module initializes them.
const QStringList& bindingUnitNames();

// Initializes every binding unit in order, reading namespace roots and endpoints from the installation
// settings file at `settingsPath`. Each unit registers once, behind its init counter; a unit whose
// registration throws is recorded, the others still register, and every call then reports the failure.
void registerBindingUnits(const QString& settingsPath);
// Each unit's finalization: turns its counter back; nothing is unregistered.
void finalizeBindingUnits();

// A unit's initialization and finalization (the counter starts at 0 when the module loads).
void initializeBindingUnit(const QString& unit);
void finalizeBindingUnit(const QString& unit);
int bindingUnitCounter(const QString& unit);

// The module's registry (locked; it journals every registration with its unit) and settings.
Registry& moduleRegistry();
const SoapSettings& moduleSettings();
// What failed while the units registered (empty when nothing did).
QStringList registrationErrors();

// The transport platform's contracts, arrays and enumerations, each once, from the module's resources
// (soap/platform/, one file per namespace); the four platform units read their share from it.
const SharedTypes& platformTypes();

// A unit's table from the module's resources; throws std::runtime_error when the module has none.
QString bindingTableText(const QString& unit);
// A unit's table text read with the unit's share of the shared types (for a platform unit); throws
// TableError naming the first bad row.
BindingTable parseBindingUnit(const QString& unit, const QString& text, const NamespaceRoots& roots);
// Where the units' tables come from (bindingTableText; replaceable in tests).
std::function<QString(const QString& unit)>& bindingTableSource();
// Forgets every registration, error, setting and counter of the module's units (tests).
void resetBindingUnits();

// A call through the module's registry and settings; a failed registration or a broken settings file make
// every call fail with that cause.
CallResult callOperation(const QString& binding, const QString& operation, const Arguments& arguments,
                         const Headers& headers = {});

} // namespace soap
