#pragma once

#include "platform/soap/Envelope.h"
#include "platform/soap/Message.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace soap {

class Registry;

// SOAP 1.1 document/literal (wrapped) messages, driven by the registry. The operation element is in the
// interface namespace; each parameter travels as registered (its content's namespace, array item name,
// nillable, unqualified) or under its declared name; a contract's members follow in declaration order, each
// written only while stored and in the namespace of the contract that declares it unless unqualified; an
// unbounded member repeats its items without a wrapper; xsi:type goes only with a Variant and with a derived
// contract sent as its base.
namespace document {

// The request text (not yet encoded), with the caller's header instances in the SOAP header. Throws
// std::invalid_argument for an argument that is no input parameter or holds a value of another type, a
// header the interface does not register, and a nil where the element is neither optional nor nillable
// (naming contract and member, or operation and parameter).
QString writeRequest(const Registry& registry, const InterfaceDecl& interface, const OperationDecl& operation,
                     const Arguments& arguments, const Headers& headers = {});

// Reads an answer: the result by its registered ReturnName (default: operation + "Result") inside the
// response element, var and out parameters by name, registered headers when present. Unknown elements are
// skipped and absent ones left unset. A Fault comes back as such. Throws std::runtime_error (with a message
// fit for the user) when the answer is not a response of this operation, a value is not of its type, or a
// nil stands where the element is neither optional nor nillable.
std::variant<CallResult, Fault> readResponse(const Registry& registry, const InterfaceDecl& interface,
                                             const OperationDecl& operation, const QByteArray& xml);

} // namespace document
} // namespace soap
