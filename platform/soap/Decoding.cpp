/*
 * Holds the checks that decoding an answer rests on: a budget for depth and visits, the xsi:nil
 * test, the choice of class from xsi:type, and the enumeration lookup. A Visit held while an
 * element is decoded charges the budget when built and gives the depth back when destroyed. A
 * spent budget and unknown enumeration text throw, while an xsi:type that is unregistered or
 * unrelated falls back to the expected class.
 */
#include "platform/soap/Decoding.h"

#include "platform/soap/Envelope.h"
#include "platform/soap/Registry.h"

#include <stdexcept>

namespace soap {

DecodeBudget::Visit::Visit(DecodeBudget& budget) : budget_(budget) {
    if (budget_.depth_ >= budget_.maxDepth_)
        throw std::runtime_error(
            QStringLiteral("valores aninhados além de %1 níveis").arg(budget_.maxDepth_).toStdString());
    budget_.spend();
    // Raised last: a constructor that throws gets no destructor call, so an earlier increment
    // would never be undone.
    ++budget_.depth_;
}

void DecodeBudget::spend() {
    // For 10 elements the budget is 4 * 10 + 1024 = 1064, so the 1065th visit throws.
    if (--visitsLeft_ < 0)
        throw std::runtime_error("a resposta pede mais elementos do que contém (referências repetidas)");
}

bool isNilElement(const XmlNode& node) {
    const QString* nil = node.attribute(QLatin1String(XsiNs), QStringLiteral("nil"));
    return nil && (*nil == QLatin1String("true") || *nil == QLatin1String("1"));
}

const ClassDecl* sentClass(const Registry& registry, const XmlNode& node, const ClassDecl* expected) {
    if (const auto type = node.qnameAttribute(QLatin1String(XsiNs), QStringLiteral("type"))) {
        const auto entry = registry.findClass(type->first, type->second);
        if (entry && static_cast<const ClassDecl*>(entry->info)->derivesFrom(expected))
            return static_cast<const ClassDecl*>(entry->info);
    }
    return expected;
}

Value enumerationValue(const EnumDecl* decl, const XmlNode& node) {
    const QString text = node.text.trimmed();
    const int ordinal = decl->ordinalOf(text);
    if (ordinal < 0)
        throw std::runtime_error(QStringLiteral("o valor '%1' não pertence à enumeração %2 (elemento %3)")
                                     .arg(text, decl->name, node.name)
                                     .toStdString());
    return Value::enumeration(ordinal);
}

} // namespace soap
