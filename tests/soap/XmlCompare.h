#pragma once

#include <QByteArray>
#include <QString>

// The XML as an indented outline of namespace-resolved names, attributes and trimmed text, so that two
// documents compare equal whatever prefixes they chose. QName values (xsi:type, SOAP-ENC:arrayType) are
// resolved too; namespace declarations are left out.
QString canonicalXml(const QByteArray& xml);
