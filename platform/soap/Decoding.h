#pragma once

#include "platform/soap/Contract.h"
#include "platform/soap/XmlTree.h"

// What the readers of every message style share when they turn answer elements into values.
namespace soap {

class Registry;

// The element carries xsi:nil="true" (or "1").
bool isNilElement(const XmlNode& node);
// The class an element's xsi:type names when that class derives from the expected one; else the expected one.
const ClassDecl* sentClass(const Registry& registry, const XmlNode& node, const ClassDecl* expected);
// An enumeration value by its name; throws std::runtime_error naming value, enumeration and element when the
// name is not one of its values.
Value enumerationValue(const EnumDecl* decl, const XmlNode& node);

} // namespace soap
