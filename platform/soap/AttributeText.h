#pragma once

#include <QString>

namespace soap {

// An attribute text passed where a registration takes a name or a namespace: "[Key="value"]" or
// "[Key1="value1", Key2="value2"]" with the keys ReturnName, Namespace and ArrayItemName. Registrations keep
// it parsed; toText() gives it back in the form it was written (keys in the order given).
class AttributeText {
public:
    AttributeText() = default;

    // Throws std::invalid_argument on anything but the form above (unknown key, missing quote, repeated key).
    // The empty string is the empty attribute text.
    static AttributeText parse(const QString& text);

    static AttributeText returnName(const QString& name);

    bool isEmpty() const { return order_.isEmpty(); }
    QString returnName() const { return returnName_; }
    QString nameSpace() const { return namespace_; }
    QString arrayItemName() const { return arrayItemName_; }
    bool hasNamespace() const { return order_.contains(QLatin1Char('N')); }
    bool hasArrayItemName() const { return order_.contains(QLatin1Char('A')); }
    bool hasReturnName() const { return order_.contains(QLatin1Char('R')); }

    // The same text with the namespace value replaced (namespaces are composed after parsing).
    AttributeText withNamespace(const QString& ns) const;

    QString toText() const;
    bool operator==(const AttributeText&) const = default;

private:
    QString returnName_;
    QString namespace_;
    QString arrayItemName_;
    QString order_; // 'R', 'N', 'A' in the order the entries were written
};

} // namespace soap
