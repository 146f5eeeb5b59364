#pragma once

#include "platform/soap/Declarations.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

class QDomDocument;

namespace soap {

class Contract;
class Array;

// An enumeration value: its ordinal in the enumeration's declaration.
struct EnumValue {
    int ordinal = 0;
    bool operator==(const EnumValue&) const = default;
};

// A TXSDateTime: an xs:dateTime kept as the exact text it was given or read as, so that fraction digits and
// the offset survive a round trip (no trip through a binary date).
class XsDateTime {
public:
    // Throws std::invalid_argument when the text is not an xs:dateTime.
    explicit XsDateTime(const QString& text);
    explicit XsDateTime(const QDateTime& value);
    ~XsDateTime();
    XsDateTime(const XsDateTime&) = delete;
    XsDateTime& operator=(const XsDateTime&) = delete;

    const QString& text() const { return text_; }
    // The value to the millisecond (further fraction digits are cut).
    QDateTime toDateTime() const;

private:
    QString text_;
};

// A TXSDecimal: an xs:decimal kept as its exact text (no trip through a double).
class XsDecimal {
public:
    // Throws std::invalid_argument when the text is not an xs:decimal.
    explicit XsDecimal(const QString& text);
    ~XsDecimal();
    XsDecimal(const XsDecimal&) = delete;
    XsDecimal& operator=(const XsDecimal&) = delete;

    const QString& text() const { return text_; }

private:
    QString text_;
};

// One value of a member, parameter, array item or result: empty (nil), a scalar of its own C++ type, an
// enumeration ordinal, an owned contract, array, TXSDateTime or TXSDecimal, or a shared XML document.
// Move-only: an owned object has one owner.
class Value {
public:
    using Storage =
        std::variant<std::monostate, QString, qint32, qint64, qint16, quint8, bool, double, QVariant,
                     EnumValue, std::unique_ptr<Contract>, std::unique_ptr<Array>,
                     std::unique_ptr<XsDateTime>, std::unique_ptr<XsDecimal>, std::shared_ptr<QDomDocument>>;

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
    // Objects are moved in; a null pointer gives nil.
    static Value contract(std::unique_ptr<Contract> c);
    static Value array(std::unique_ptr<Array> a);
    static Value dateTime(std::unique_ptr<XsDateTime> d);
    static Value decimal(std::unique_ptr<XsDecimal> d);
    // A counted reference: the document is shared with whoever else holds it, never copied.
    static Value xmlDocument(std::shared_ptr<QDomDocument> document);
    // The value a fresh member of this type holds: "" for strings, 0, false, ordinal 0, an unassigned
    // Variant; nil for objects and arrays.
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
    // nullptr when the value holds no such object.
    const Contract* contract() const;
    Contract* contract();
    const Array* array() const;
    Array* array();
    const XsDateTime* dateTime() const;
    const XsDecimal* decimal() const;
    std::shared_ptr<QDomDocument> xmlDocument() const;
    // Hands the owned contract to the caller and leaves nil (nullptr when the value holds none).
    std::unique_ptr<Contract> takeContract();

    // Whether this value may stand where `type` is expected (nil may stand for anything here; the writers
    // decide where nil is allowed).
    bool fits(const TypeRef& type) const;

    const Storage& storage() const { return storage_; }

private:
    explicit Value(Storage s) : storage_(std::move(s)) {}
    template <typename Pointer> static Value holding(Pointer p) {
        if (!p)
            return {};
        return Value(Storage(std::in_place_type<Pointer>, std::move(p)));
    }
    Storage storage_;
};

// What contracts and arrays share: the one owner that holds them, so that an object is never given to its
// own descendant (which would make it own itself).
class Owned {
public:
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    const Owned* owner() const { return owner_; }

protected:
    Owned() = default;
    ~Owned() = default;
    // Makes `target` the owner of the object `value` holds; throws std::invalid_argument when that object is
    // the target itself or one of its owners.
    static void adopt(Owned* target, Value& value);
    // The object `value` holds has no owner any more (it goes back to the caller).
    static void disown(Value& value);

private:
    Owned* owner_ = nullptr;
};

// A contract instance: a value per member of its class, in wire order (the base class's members first), and
// the written flag of each optional member. Writing a member through set() is its property's write
// accessor: an optional member's flag is raised by every write, whatever the value, and never lowered.
// The instance owns the contracts, TXSDateTime and TXSDecimal objects its members hold and the items of its
// arrays of contracts; it shares its XML document members.
class Contract : public Owned {
public:
    explicit Contract(const ClassDecl* cls);
    // Releases, in this order: the items of each array-of-contracts member (first to last, nil skipped), then
    // each owned object member in declaration order; the rest goes with the values.
    ~Contract();
    const ClassDecl* classDecl() const { return cls_; }

    // Writes a member and hands back the value it replaced, with any object that value held. Throws
    // std::invalid_argument for an unknown member, a value of another type, or an object that would own
    // itself; the value is then left with the caller.
    Value set(const QString& member, Value&& value);
    // The member's value, whether or not it was written.
    const Value& get(const QString& member) const;
    // The contract or array a member holds, for changing it in place (nullptr when nil).
    Contract* child(const QString& member);
    Array* array(const QString& member);
    bool isSpecified(const QString& member) const;

    // Members with their values, in wire order.
    size_t size() const { return members_.size(); }
    const MemberDecl& memberAt(size_t i) const { return *members_[i]; }
    const Value& valueAt(size_t i) const { return values_[i]; }
    // Written to the wire: a member that is not optional always, an optional one once it was written.
    bool isStored(size_t i) const { return !(members_[i]->flags & Optional) || specified_[i]; }

private:
    size_t indexOf(const QString& member) const;
    const ClassDecl* cls_;
    std::vector<const MemberDecl*> members_;
    std::vector<Value> values_;
    std::vector<bool> specified_;
};

// An array value: items of one item type, moved in; the array owns its contract items.
class Array : public Owned {
public:
    explicit Array(const ArrayDecl* decl) : decl_(decl) {}
    // Releases the items first to last.
    ~Array();
    const ArrayDecl* arrayDecl() const { return decl_; }
    // Throws std::invalid_argument for an item of another type or an object that would own itself; the item
    // is then left with the caller.
    void append(Value&& item);
    size_t size() const { return items_.size(); }
    const Value& at(size_t i) const { return items_.at(i); }
    Contract* contractAt(size_t i) { return items_.at(i).contract(); }
    // Frees the items from the first to the last (nil skipped), then leaves the array empty.
    void clear();

    // An array of Byte as bytes, and back.
    QByteArray bytes() const;
    static std::unique_ptr<Array> fromBytes(const ArrayDecl* decl, const QByteArray& bytes);

private:
    const ArrayDecl* decl_;
    std::vector<Value> items_;
};

// Called as each owned contract, TXSDateTime and TXSDecimal is freed, before its own members go: the
// teardown order can be watched (tests). Empty by default.
std::function<void(const void* object)>& releaseObserver();

} // namespace soap
