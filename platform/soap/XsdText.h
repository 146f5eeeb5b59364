#pragma once

#include "platform/soap/Contract.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

// Scalars as XML Schema text, both ways, for every message style: the value of a scalar element, a Variant's
// own type and text, and the refusal of a text that is not of its type.
namespace soap::xsd {

// The element text of a scalar value (string, numbers, boolean, dateTime, decimal). Throws
// std::invalid_argument for Variant and IXMLDocument, which are not plain text.
QString scalarText(Scalar scalar, const Value& value);
// The value of a scalar element's text; throws std::runtime_error ("o valor 'x' do elemento e não é int")
// when the text is not of its type.
Value scalarValue(Scalar scalar, const QString& text, const QString& element);

// A Variant's XML Schema type (local name) and text: string, int, long, double, boolean, dateTime or
// base64Binary. Nothing for a value of another kind (the caller decides: nil, a list, or a refusal).
std::optional<std::pair<QString, QString>> variantText(const QVariant& value);
// A Variant from its xsi:type's local name in the XML Schema namespace and its text; an unknown type gives
// the text. Throws std::runtime_error when the text is not of that type.
QVariant variantValue(const QString& xsdType, const QString& text, const QString& element);

[[noreturn]] void wrongType(const QString& text, const QString& element, const QString& type);

} // namespace soap::xsd
