#pragma once

#include "platform/soap/BindingTable.h"
#include "platform/soap/Registry.h"
#include "platform/soap/SoapSettings.h"
#include "soap/BindingUnits.h"
#include "tests/soap/TestServer.h"

#include <memory>

// A registry of the test's own, holding the module's tables of the named units.
inline std::unique_ptr<soap::Registry>
registryOf(const QStringList& units, const soap::NamespaceRoots& roots = soap::NamespaceRoots{}) {
    auto registry = std::make_unique<soap::Registry>();
    for (const QString& unit : units)
        soap::parseBindingUnit(unit, soap::bindingTableText(unit), roots).registerWith(*registry);
    return registry;
}

// Settings that send one binding to the given endpoint.
inline soap::SoapSettings settingsFor(const QString& binding, const QUrl& endpoint, int timeoutMs = 10000) {
    soap::SoapSettings s;
    s.bindings[binding] = soap::BindingSettings{endpoint, timeoutMs, false};
    return s;
}
