#include "platform/soap/Contract.h"

namespace soap {

Value::~Value() = default;

Value Value::contract(std::unique_ptr<Contract> c) {
    if (!c)
        return {};
    return Value(Storage(std::in_place_type<std::unique_ptr<Contract>>, std::move(c)));
}

Value Value::array(std::unique_ptr<Array> a) {
    if (!a)
        return {};
    return Value(Storage(std::in_place_type<std::unique_ptr<Array>>, std::move(a)));
}

Value Value::defaultFor(const TypeRef& type) {
    if (type.decl) {
        switch (type.decl->kind) {
        case TypeKind::Enumeration:
            return enumeration(0);
        case TypeKind::NamedString:
            return string({});
        default:
            return {};
        }
    }
    switch (type.scalar) {
    case Scalar::String:
    case Scalar::WideString:
        return string({});
    case Scalar::Integer:
        return integer(0);
    case Scalar::Int64:
        return int64(0);
    case Scalar::SmallInt:
        return smallInt(0);
    case Scalar::Byte:
        return byte(0);
    case Scalar::Boolean:
        return boolean(false);
    case Scalar::Double:
        return real(0);
    case Scalar::Variant:
        return variant(QVariant());
    default:
        return {};
    }
}

namespace {
template <typename T> const T& held(const Value::Storage& s, const char* what) {
    if (const T* v = std::get_if<T>(&s))
        return *v;
    throw std::logic_error(std::string("the value is not ") + what);
}
} // namespace

QString Value::toString() const {
    return held<QString>(storage_, "a string");
}
qint32 Value::toInteger() const {
    return held<qint32>(storage_, "an Integer");
}
qint64 Value::toInt64() const {
    return held<qint64>(storage_, "an Int64");
}
qint16 Value::toSmallInt() const {
    return held<qint16>(storage_, "a SmallInt");
}
quint8 Value::toByte() const {
    return held<quint8>(storage_, "a Byte");
}
bool Value::toBoolean() const {
    return held<bool>(storage_, "a Boolean");
}
double Value::toDouble() const {
    return held<double>(storage_, "a Double");
}
QVariant Value::toVariant() const {
    return held<QVariant>(storage_, "a Variant");
}
int Value::toOrdinal() const {
    return held<EnumValue>(storage_, "an enumeration value").ordinal;
}

const Contract* Value::contract() const {
    const auto* c = std::get_if<std::unique_ptr<Contract>>(&storage_);
    return c ? c->get() : nullptr;
}
Contract* Value::contract() {
    auto* c = std::get_if<std::unique_ptr<Contract>>(&storage_);
    return c ? c->get() : nullptr;
}
const Array* Value::array() const {
    const auto* a = std::get_if<std::unique_ptr<Array>>(&storage_);
    return a ? a->get() : nullptr;
}
Array* Value::array() {
    auto* a = std::get_if<std::unique_ptr<Array>>(&storage_);
    return a ? a->get() : nullptr;
}

bool Value::fits(const TypeRef& type) const {
    if (isNil())
        return true;
    if (type.decl) {
        switch (type.decl->kind) {
        case TypeKind::Class:
            return contract() &&
                   contract()->classDecl()->derivesFrom(static_cast<const ClassDecl*>(type.decl));
        case TypeKind::Array:
            return array() && array()->arrayDecl() == type.decl;
        case TypeKind::Enumeration: {
            const auto* e = std::get_if<EnumValue>(&storage_);
            return e && e->ordinal >= 0 &&
                   e->ordinal < static_cast<const EnumDecl*>(type.decl)->values.size();
        }
        case TypeKind::NamedString:
            return std::holds_alternative<QString>(storage_);
        }
        return false;
    }
    switch (type.scalar) {
    case Scalar::String:
    case Scalar::WideString:
        return std::holds_alternative<QString>(storage_);
    case Scalar::Integer:
        return std::holds_alternative<qint32>(storage_);
    case Scalar::Int64:
        return std::holds_alternative<qint64>(storage_);
    case Scalar::SmallInt:
        return std::holds_alternative<qint16>(storage_);
    case Scalar::Byte:
        return std::holds_alternative<quint8>(storage_);
    case Scalar::Boolean:
        return std::holds_alternative<bool>(storage_);
    case Scalar::Double:
        return std::holds_alternative<double>(storage_);
    case Scalar::Variant:
        return std::holds_alternative<QVariant>(storage_);
    default:
        return false;
    }
}

Contract::Contract(const ClassDecl* cls) : cls_(cls), members_(cls->allMembers()) {
    values_.reserve(members_.size());
    for (const MemberDecl* m : members_)
        values_.push_back(Value::defaultFor(m->type));
}

size_t Contract::indexOf(const QString& member) const {
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i]->name == member)
            return i;
    throw std::invalid_argument(QStringLiteral("%1 has no member %2").arg(cls_->name, member).toStdString());
}

void Contract::set(const QString& member, Value value) {
    const size_t i = indexOf(member);
    if (!value.fits(members_[i]->type))
        throw std::invalid_argument(QStringLiteral("member %1 of %2 takes a %3")
                                        .arg(member, cls_->name, members_[i]->type.name())
                                        .toStdString());
    values_[i] = std::move(value);
}

const Value& Contract::get(const QString& member) const {
    return values_[indexOf(member)];
}

Value& Contract::get(const QString& member) {
    return values_[indexOf(member)];
}

void Array::append(Value item) {
    if (!item.fits(decl_->item))
        throw std::invalid_argument(
            QStringLiteral("items of %1 are %2").arg(decl_->name, decl_->item.name()).toStdString());
    items_.push_back(std::move(item));
}

} // namespace soap
