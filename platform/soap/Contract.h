#pragma once

#include "platform/soap/Declarations.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace soap {

class Contract;
class Array;

// An enumeration value: its ordinal in the enumeration's declaration.
struct EnumValue {
    int ordinal = 0;
    bool operator==(const EnumValue&) const = default;
};

// One value of a member, parameter, array item or result: empty (nil), a scalar of its own C++ type, an
// enumeration ordinal, or an owned contract or array. Move-only: a contract or array has one owner.
class Value {
public:
    using Storage = std::variant<std::monostate, QString, qint32, qint64, qint16, quint8, bool, double,
                                 QVariant, EnumValue, std::unique_ptr<Contract>, std::unique_ptr<Array>>;

    Value() = default;
    Value(Value&&) noexcept = default;
    Value& operator=(Value&&) noexcept = default;
    ~Value();

    static Value string(const QString& s) { return Value(Storage(std::in_place_type<QString>, s)); }
    static Value integer(qint32 v) { return Value(Storage(std::in_place_type<qint32>, v)); }
    static Value int64(qint64 v) { return Value(Storage(std::in_place_type<qint64>, v)); }
    static Value smallInt(qint16 v) { return Value(Storage(std::in_place_type<qint16>, v)); }
    static Value byte(quint8 v) { return Value(Storage(std::in_place_type<quint8>, v)); }
    static Value boolean(bool v) { return Value(Storage(std::in_place_type<bool>, v)); }
    static Value real(double v) { return Value(Storage(std::in_place_type<double>, v)); }
    static Value variant(const QVariant& v) { return Value(Storage(std::in_place_type<QVariant>, v)); }
    static Value enumeration(int ordinal) {
        return Value(Storage(std::in_place_type<EnumValue>, EnumValue{ordinal}));
    }
    static Value contract(std::unique_ptr<Contract> c);
    static Value array(std::unique_ptr<Array> a);
    // The value a fresh member of this type holds: "" for strings, 0, false, ordinal 0, an unassigned
    // Variant; nil for contracts and arrays.
    static Value defaultFor(const TypeRef& type);

    bool isNil() const { return std::holds_alternative<std::monostate>(storage_); }
    // Throws std::logic_error when the value holds another type.
    QString toString() const;
    qint32 toInteger() const;
    qint64 toInt64() const;
    qint16 toSmallInt() const;
    quint8 toByte() const;
    bool toBoolean() const;
    double toDouble() const;
    QVariant toVariant() const;
    int toOrdinal() const;
    const Contract* contract() const; // nullptr when nil
    Contract* contract();
    const Array* array() const; // nullptr when nil
    Array* array();

    // Whether this value may stand where `type` is expected (nil may stand for anything here; the writers
    // decide where nil is allowed).
    bool fits(const TypeRef& type) const;

    const Storage& storage() const { return storage_; }

private:
    explicit Value(Storage s) : storage_(std::move(s)) {}
    Storage storage_;
};

// A contract instance: a value per member of its class, in wire order (the base class's members first).
class Contract {
public:
    explicit Contract(const ClassDecl* cls);
    const ClassDecl* classDecl() const { return cls_; }

    // Throws std::invalid_argument for an unknown member or a value of another type.
    void set(const QString& member, Value value);
    const Value& get(const QString& member) const;
    Value& get(const QString& member);
    // Members with their values, in wire order.
    size_t size() const { return members_.size(); }
    const MemberDecl& memberAt(size_t i) const { return *members_[i]; }
    const Value& valueAt(size_t i) const { return values_[i]; }
    Value& valueAt(size_t i) { return values_[i]; }

private:
    size_t indexOf(const QString& member) const;
    const ClassDecl* cls_;
    std::vector<const MemberDecl*> members_;
    std::vector<Value> values_;
};

// An array value: items of one item type; the array owns its contract items.
class Array {
public:
    explicit Array(const ArrayDecl* decl) : decl_(decl) {}
    const ArrayDecl* arrayDecl() const { return decl_; }
    // Throws std::invalid_argument for an item of another type.
    void append(Value item);
    size_t size() const { return items_.size(); }
    const Value& at(size_t i) const { return items_.at(i); }
    Value& at(size_t i) { return items_.at(i); }

private:
    const ArrayDecl* decl_;
    std::vector<Value> items_;
};

} // namespace soap
