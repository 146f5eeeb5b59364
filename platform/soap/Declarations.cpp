/*
 * Answers the lookups that a unit's declarations need: scalars by name, type references by kind,
 * members through a chain of base classes, and parameters, operations and enumeration values by
 * name. A TypeRef with a decl is a declared type and one without is a scalar, and its tests branch
 * on that. Searches are linear and exact; a miss comes back as null, nothing or -1, while wireName
 * throws. Member, parameter and operation pointers point into the declarations' own vectors, so
 * they last only while those vectors stay unchanged.
 */
#include "platform/soap/Declarations.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace soap {

namespace {
struct ScalarInfo {
    Scalar scalar;
    const char* name;
    const char* xsd;
};
// Rows stand in the order of the Scalar enumerators, since scalarName and xsdTypeName use the
// enumerator as index; a row out of place would give wrong names without any error. Scalar::Int64
// is 3 and so reads the fourth row, Int64 and long.
constexpr std::array<ScalarInfo, 12> scalars{{
    {Scalar::String, "string", "string"},
    {Scalar::WideString, "WideString", "string"},
    {Scalar::Integer, "Integer", "int"},
    {Scalar::Int64, "Int64", "long"},
    {Scalar::SmallInt, "SmallInt", "short"},
    {Scalar::Byte, "Byte", "unsignedByte"},
    {Scalar::Boolean, "Boolean", "boolean"},
    {Scalar::Double, "Double", "double"},
    {Scalar::Variant, "Variant", "anyType"},
    {Scalar::DateTime, "TXSDateTime", "dateTime"},
    {Scalar::Decimal, "TXSDecimal", "decimal"},
    {Scalar::XmlDocument, "IXMLDocument", "schema"},
}};
} // namespace

std::optional<Scalar> scalarByName(const QString& name) {
    for (const ScalarInfo& s : scalars)
        if (name == QLatin1String(s.name))
            return s.scalar;
    return std::nullopt;
}

QString scalarName(Scalar scalar) {
    return QLatin1String(scalars[static_cast<size_t>(scalar)].name);
}

QString xsdTypeName(Scalar scalar) {
    return QLatin1String(scalars[static_cast<size_t>(scalar)].xsd);
}

bool TypeRef::isKind(TypeKind kind) const {
    return decl && decl->kind == kind;
}

bool TypeRef::isContractArray() const {
    return isKind(TypeKind::Array) && static_cast<const ArrayDecl*>(decl)->item.isKind(TypeKind::Class);
}

bool TypeRef::isOwnedObject() const {
    return isKind(TypeKind::Class) || isScalar(Scalar::DateTime) || isScalar(Scalar::Decimal) ||
           isScalar(Scalar::XmlDocument);
}

QString TypeRef::name() const {
    return decl ? decl->name : scalarName(scalar);
}

std::vector<const MemberDecl*> ClassDecl::allMembers() const {
    std::vector<const MemberDecl*> all = base ? base->allMembers() : std::vector<const MemberDecl*>{};
    for (const MemberDecl& m : members)
        all.push_back(&m);
    return all;
}

const MemberDecl* ClassDecl::member(const QString& memberName) const {
    for (const MemberDecl& m : members)
        if (m.name == memberName)
            return &m;
    // Own members are searched first, so a name declared again in a derived class hides the base's
    // here, though allMembers lists both.
    return base ? base->member(memberName) : nullptr;
}

bool ClassDecl::derivesFrom(const ClassDecl* other) const {
    // The walk starts at this class, so a class counts as derived from itself; declarations are
    // compared by address, not by name.
    for (const ClassDecl* c = this; c; c = c->base)
        if (c == other)
            return true;
    return false;
}

const ParamDecl* OperationDecl::param(const QString& paramName) const {
    for (const ParamDecl& p : params)
        if (p.name == paramName)
            return &p;
    return nullptr;
}

const OperationDecl* InterfaceDecl::operation(const QString& operationName) const {
    for (const OperationDecl& o : operations)
        if (o.name == operationName)
            return &o;
    return nullptr;
}

QString EnumDecl::wireName(int ordinal) const {
    if (ordinal < 0 || ordinal >= values.size())
        throw std::invalid_argument(QStringLiteral("a enumeração %1 não tem a posição %2")
                                        .arg(name)
                                        .arg(ordinal)
                                        .toStdString());
    if (values.at(ordinal).isEmpty())
        throw std::invalid_argument(
            QStringLiteral("o nome do valor na posição %2 da enumeração %1 não é conhecido; não pode ser enviado")
                .arg(name)
                .arg(ordinal)
                .toStdString());
    return values.at(ordinal);
}

int EnumDecl::ordinalOf(const QString& text) const {
    // Withheld values are stored as empty strings, so indexOf would match an empty text to the
    // first of them; it is turned away beforehand.
    return text.isEmpty() ? -1 : static_cast<int>(values.indexOf(text));
}

} // namespace soap
