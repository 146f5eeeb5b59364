#pragma once

#include "platform/soap/Contract.h"
#include "platform/soap/XmlTree.h"

// What the readers of every message style share when they turn answer elements into values.
namespace soap {

class Registry;

// Bounds one decode of an answer: how deep values nest (elements and references followed) and how many
// elements it visits and references it follows in all. A tree is visited once; only references make an
// element count again, so a document of n elements may cost a few times n visits, never the doubling a chain
// of shared references, or a long chain followed from many places, would give. Each step beyond a bound
// throws std::runtime_error.
class DecodeBudget {
public:
    explicit DecodeBudget(qsizetype elements, int maxDepth = 256)
        : visitsLeft_(4 * elements + 1024), maxDepth_(maxDepth) {}

    // One step that costs a visit without nesting deeper: a reference followed.
    void spend();

    // Held while one element's value is decoded.
    class Visit {
    public:
        explicit Visit(DecodeBudget& budget);
        ~Visit() { --budget_.depth_; }
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        DecodeBudget& budget_;
    };

private:
    qsizetype visitsLeft_;
    int maxDepth_;
    int depth_ = 0;
};

// The element carries xsi:nil="true" (or "1").
bool isNilElement(const XmlNode& node);
// The class an element's xsi:type names when that class derives from the expected one; else the expected one.
const ClassDecl* sentClass(const Registry& registry, const XmlNode& node, const ClassDecl* expected);
// An enumeration value by its name; throws std::runtime_error naming value, enumeration and element when the
// name is not one of its values.
Value enumerationValue(const EnumDecl* decl, const XmlNode& node);

} // namespace soap
