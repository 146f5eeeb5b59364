#pragma once

#include "platform/soap/Namespaces.h"
#include "platform/soap/Transport.h"

#include <QString>
#include <QUrl>

#include <map>

namespace soap {

// Where and how one service binding is called. The endpoint is a setting apart from the namespaces: pointing
// a binding at another server (a test server, a provider's second site) changes no namespace.
struct BindingSettings {
    QUrl endpoint;
    int timeoutMs = 30000; // deadline of a whole call; no retry
    // Credentials go over plain http only to loopback, or where the installation allows it for this binding.
    bool plainHttpCredentials = false;
    // The largest answer body read; a larger one is an invalid answer, cut off as it arrives.
    qint64 maxAnswerBytes = DefaultMaxAnswerBytes;
};

// The SOAP part of the installation settings file (the same INI file as the database settings):
//   [soap]
//   service_root=http://tempuri.org              data_contract_root=http://schemas.datacontract.org
//   schema_root=http://schemas.microsoft.com     route_tracking_provider=https://...
//   payment_card_provider=https://...            meat_traceability_provider=https://...
//   shipper_rest_segment=...
//   [<binding>]                                   one section per interface name, e.g. [IVQHCep]
//   endpoint=https://host/path                    timeout_seconds=30
//   plain_http_credentials=false                 max_answer_megabytes=16
// A binding without an endpoint goes where its table's endpoint mark says (the route-tracking SOAP binding:
// its service URL, from route_tracking_provider), else nowhere.
// The module keeps no credentials here: they are the callers' arguments.
struct SoapSettings {
    NamespaceRoots roots;
    std::map<QString, BindingSettings> bindings;
    // Why the file could not be used as written (empty when it could): a missing file is no error; a broken
    // one leaves the defaults in place and every call reports it.
    QString error;

    // The binding's settings; an unconfigured binding gets an ".invalid" placeholder endpoint, and a call to
    // it fails as "not configured" without connecting anywhere.
    BindingSettings binding(const QString& interfaceName) const;

    static SoapSettings load(const QString& path);
    static QUrl placeholderEndpoint(const QString& interfaceName);
    static bool isPlaceholder(const QUrl& endpoint);
};

} // namespace soap
