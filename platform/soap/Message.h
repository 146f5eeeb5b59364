#pragma once

#include "platform/soap/Contract.h"

#include <QString>

#include <vector>

namespace soap {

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
