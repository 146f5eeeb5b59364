#pragma once

#include "platform/soap/Contract.h"
#include "platform/soap/Envelope.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Registry.h"

#include <QString>

#include <vector>

namespace soap {

// The namespaces both message styles write and read, as text.
inline const QString xsdNs = QLatin1String(XsdNamespace);
inline const QString xsiNs = QLatin1String(XsiNs);
inline const QString envNs = QLatin1String(EnvelopeNs);
inline const QString encNs = QLatin1String(EncodingNs);

// The first registration of a declared type, which fixes its XML name and namespace on the wire. Throws
// std::invalid_argument when the type is not registered.
Registry::TypeEntry registeredType(const Registry& registry, const TypeDecl* decl);
// The element name of an array's items when none is registered: the item type's XML name.
QString defaultItemName(const Registry& registry, const TypeRef& item);

struct NamedValue {
    QString name;
    Value value;
};
using Arguments = std::vector<NamedValue>;
// SOAP header instances a caller sends with a call; the caller keeps them.
using Headers = std::vector<const Contract*>;

const Value* findNamed(const Arguments& list, const QString& name);
// Throws std::invalid_argument for an argument that is no input parameter of the operation or holds a value
// of another type.
void checkArguments(const OperationDecl& operation, const Arguments& arguments);

// What an operation gave back: its result (nil for a procedure), its var and out parameters by name, and the
// registered headers the answer carried, by header name.
struct CallResult {
    Value result;
    Arguments outValues;
    Arguments headers;
    const Value* out(const QString& name) const { return findNamed(outValues, name); }
    const Value* header(const QString& name) const { return findNamed(headers, name); }
};

} // namespace soap
