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

// A SOAP 1.1 envelope around a body (and a header, when given), as peers and goldens write it.
inline QByteArray soapEnvelope(const QByteArray& body, const QByteArray& header = {}) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">" +
           (header.isEmpty() ? QByteArray() : "<s:Header>" + header + "</s:Header>") + "<s:Body>" + body +
           "</s:Body></s:Envelope>";
}

// Settings that send one binding to the given endpoint.
inline soap::SoapSettings settingsFor(const QString& binding, const QUrl& endpoint, int timeoutMs = 10000) {
    soap::SoapSettings s;
    s.bindings[binding] = soap::BindingSettings{endpoint, timeoutMs, false};
    return s;
}
