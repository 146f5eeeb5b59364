#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a binding unit declares: its invokable interfaces with their operations, and its types (contract
// classes, array types, enumerations, named string types). Declarations are the "type information" the
// registries are keyed by: two units declaring a class of the same name declare two distinct classes.
namespace soap {

// Index flags of a member, parameter or result element.
enum IndexFlag : unsigned {
    Optional = 0x01,
    Unbounded = 0x02,
    Nillable = 0x04,
    Unqualified = 0x08,
    AttributeFlag = 0x10,
    TextFlag = 0x20,
    RefFlag = 0x80,
};
constexpr unsigned KnownIndexFlags =
    Optional | Unbounded | Nillable | Unqualified | AttributeFlag | TextFlag | RefFlag;

// The platform's scalar types, as the tables name them.
enum class Scalar {
    String,     // string
    WideString, // WideString
    Integer,    // 32-bit signed
    Int64,      // 64-bit signed
    SmallInt,   // 16-bit signed
    Byte,       // 8-bit unsigned
    Boolean,
    Double,
    Variant,     // self-describing value
    DateTime,    // TXSDateTime
    Decimal,     // TXSDecimal
    XmlDocument, // IXMLDocument
};

// The scalar a table names ("WideString", "Integer", ...), or nothing.
std::optional<Scalar> scalarByName(const QString& name);
QString scalarName(Scalar scalar);
// The XML Schema type a scalar travels as ("string", "int", "unsignedByte", ...).
QString xsdTypeName(Scalar scalar);

enum class TypeKind { Class, Array, Enumeration, NamedString };

struct TypeDecl;

// A member, parameter, item or result type: a scalar or a declared type of the unit.
struct TypeRef {
    const TypeDecl* decl = nullptr;
    Scalar scalar = Scalar::String;

    static TypeRef of(Scalar s) { return TypeRef{nullptr, s}; }
    static TypeRef of(const TypeDecl* d) { return TypeRef{d, Scalar::String}; }
    bool isScalar() const { return decl == nullptr; }
    bool isKind(TypeKind kind) const;
    bool isScalar(Scalar s) const { return decl == nullptr && scalar == s; }
    // An array whose items are contracts: its members own their items.
    bool isContractArray() const;
    // A type whose value an instance owns as an object: a contract, TXSDateTime, TXSDecimal or IXMLDocument.
    bool isOwnedObject() const;
    QString name() const;
};

struct TypeDecl {
    TypeDecl(TypeKind k, QString u, QString n) : kind(k), unit(std::move(u)), name(std::move(n)) {}
    virtual ~TypeDecl() = default;
    TypeKind kind;
    QString unit;
    QString name; // the unit's type name (class name, array type name ...)
};

struct ClassDecl;

struct MemberDecl {
    QString name;
    TypeRef type;
    unsigned flags = 0;
    const ClassDecl* declaredBy = nullptr; // the class whose namespace the member's element travels in
    bool secret = false;                   // a credential: never in a log or an error
};

struct ClassDecl : TypeDecl {
    ClassDecl(QString u, QString n) : TypeDecl(TypeKind::Class, std::move(u), std::move(n)) {}
    const ClassDecl* base = nullptr; // a class of the unit, or none (TRemotable / TSOAPHeader)
    bool header = false;             // derives from TSOAPHeader
    std::vector<MemberDecl> members; // own members, in declaration (wire) order

    // Members of the whole class, the base's first, in wire order.
    std::vector<const MemberDecl*> allMembers() const;
    const MemberDecl* member(const QString& name) const;
    bool derivesFrom(const ClassDecl* other) const;
};

struct ArrayDecl : TypeDecl {
    ArrayDecl(QString u, QString n) : TypeDecl(TypeKind::Array, std::move(u), std::move(n)) {}
    TypeRef item;
};

// The table text that keeps the place of an enumeration value whose name is withheld from this system.
inline constexpr char WithheldValue[] = "<withheld>";

struct EnumDecl : TypeDecl {
    EnumDecl(QString u, QString n) : TypeDecl(TypeKind::Enumeration, std::move(u), std::move(n)) {}
    QStringList values; // wire names in ordinal order; an empty one is withheld

    // The wire name of an ordinal. Throws std::invalid_argument naming enumeration and position for an
    // ordinal out of range or one whose name is withheld: the peer would reject or misread a made-up name.
    QString wireName(int ordinal) const;
    // The ordinal of a wire name; -1 for a name that is not one of the values (a withheld one never matches).
    int ordinalOf(const QString& name) const;
};

struct NamedStringDecl : TypeDecl {
    NamedStringDecl(QString u, QString n) : TypeDecl(TypeKind::NamedString, std::move(u), std::move(n)) {}
};

enum class ParamMode { Const, Var, Out };

struct ParamDecl {
    QString name;
    TypeRef type;
    ParamMode mode = ParamMode::Const;
    bool byReference = false; // changes nothing on the wire
    bool secret = false;      // a credential: never in a log or an error, never in clear beyond loopback
};

struct OperationDecl {
    QString name;
    std::optional<TypeRef> result; // none: a procedure
    std::vector<ParamDecl> params;

    const ParamDecl* param(const QString& name) const;
};

struct InterfaceDecl {
    QString unit;
    QString name;
    QString guid;
    std::vector<OperationDecl> operations; // interface order
    // Another interface of the unit that serves these operations: a call through this one is refused and
    // pointed there (a binding the peer serves as something other than SOAP). Empty: callable.
    QString callVia;
    // Where calls go while the installation names no endpoint of its own for the binding (empty: nowhere).
    QString defaultEndpoint;

    const OperationDecl* operation(const QString& name) const;
};

} // namespace soap
