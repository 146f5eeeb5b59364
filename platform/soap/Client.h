#pragma once

#include "platform/soap/RpcCodec.h"
#include "platform/soap/SoapError.h"

#include <QString>

namespace soap {

class Registry;
struct SoapSettings;

// One generic call: the binding (interface name), the operation, its arguments by parameter name and, for a
// document-style binding with a registered header, the header instances to send. Ends in
// the operation's result and its var and out values, or in a SoapError naming binding, operation and cause.
// Synchronous: waits for the answer or the binding's deadline, letting no user input through meanwhile.
CallResult call(const Registry& registry, const SoapSettings& settings, const QString& binding,
                const QString& operation, const Arguments& arguments, const Headers& headers = {});

} // namespace soap
