#pragma once

#include "platform/soap/Envelope.h"
#include "platform/soap/Message.h"

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

namespace soap {

class Registry;

// SOAP 1.1 rpc/encoded messages, driven by the registry: the operation element in the interface namespace,
// accessors unqualified with xsi:type, contracts as their members, arrays as SOAP-encoded arrays whose items
// are named after the item type (or the registered item name), multi-reference values (href/id) resolved.
namespace rpc {

// The request text (not yet encoded): const and var parameters in declaration order; a parameter missing from
// the arguments travels with its type's default value. Throws std::invalid_argument for an argument that is
// no input parameter of the operation or holds a value of another type.
QString writeRequest(const Registry& registry, const InterfaceDecl& interface, const OperationDecl& operation,
                     const Arguments& arguments);

// Reads an answer: the first accessor of the response element is the result, whatever its name; var and out
// parameters by name. A Fault comes back as such. Throws std::runtime_error (with a message fit for the
// user) when the answer is not an envelope of this operation or holds a value of the wrong type.
std::variant<CallResult, Fault> readResponse(const Registry& registry, const InterfaceDecl& interface,
                                             const OperationDecl& operation, const QByteArray& xml);

// A request as a server sees it, decoded through the registry: the operation and its input arguments.
struct Request {
    const OperationDecl* operation = nullptr;
    Arguments arguments;
    const Value* argument(const QString& name) const;
};
Request readRequest(const Registry& registry, const InterfaceDecl& interface, const QByteArray& xml);

} // namespace rpc
} // namespace soap
