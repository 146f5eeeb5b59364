/*
 * Holds the values of SOAP messages in memory: a Value carries one scalar, object or nil, a
 * Contract a slot per class member, an Array a run of items. Writes go through Contract::set() and
 * Array::append(), which check the type with fits(), then record the owner through adopt(), and
 * only then move the value in, so a refused value stays with the caller. Dates and decimals are
 * checked when built. Destructors free owned objects in a fixed order, and contracts, dates and
 * decimals report to the observer kept by releaseObserver().
 */
#include "platform/soap/Contract.h"

#include <QDomDocument>
#include <QRegularExpression>

#include <utility>

namespace soap {

std::function<void(const void*)>& releaseObserver() {
    static std::function<void(const void*)> observer;
    return observer;
}

namespace {
void released(const void* object) {
    if (const auto& observe = releaseObserver())
        observe(object);
}
} // namespace

XsDateTime::XsDateTime(const QString& text) : text_(text.trimmed()) {
    static const QRegularExpression form(
        QStringLiteral("^-?\\d{4,}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})?$"));
    // The pattern checks only the form: 2024-02-30T00:00:00 passes it and is stopped by
    // toDateTime(), which gives an invalid date.
    if (!form.match(text_).hasMatch() || !toDateTime().isValid())
        throw std::invalid_argument(
            QStringLiteral("'%1' não é uma data e hora xs:dateTime").arg(text_).toStdString());
}

XsDateTime::XsDateTime(const QDateTime& value) : text_(value.toString(Qt::ISODateWithMs)) {
    if (!value.isValid())
        throw std::invalid_argument("data e hora inválida");
}

XsDateTime::~XsDateTime() {
    released(this);
}

QDateTime XsDateTime::toDateTime() const {
    // Qt reads at most milliseconds: further fraction digits are cut, the offset is kept.
    static const QRegularExpression fraction(QStringLiteral("\\.(\\d{1,3})\\d*"));
    QString t = text_;
    // Turns 05.1234567-03:00 into 05.123-03:00; a shorter fraction such as .5 stays as it is.
    t.replace(fraction, QStringLiteral(".\\1"));
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

XsDecimal::XsDecimal(const QString& text) : text_(text.trimmed()) {
    // Accepts 5., .5 and +1.20; refuses a lone point, an exponent such as 1e3 and a decimal comma.
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!form.match(text_).hasMatch())
        throw std::invalid_argument(
            QStringLiteral("'%1' não é um número decimal xs:decimal").arg(text_).toStdString());
}

XsDecimal::~XsDecimal() {
    released(this);
}

// Defaulted here because unique_ptr can delete only complete types, and Contract and Array are
// merely declared where the header defines Value.
Value::~Value() = default;

Value Value::contract(std::unique_ptr<Contract> c) {
    return holding(std::move(c));
}

Value Value::array(std::unique_ptr<Array> a) {
    return holding(std::move(a));
}

Value Value::dateTime(std::unique_ptr<XsDateTime> d) {
    return holding(std::move(d));
}

Value Value::decimal(std::unique_ptr<XsDecimal> d) {
    return holding(std::move(d));
}

Value Value::xmlDocument(std::shared_ptr<QDomDocument> document) {
    return holding(std::move(document));
}

Value Value::defaultFor(const TypeRef& type) {
    if (type.decl) {
        switch (type.decl->kind) {
        case TypeKind::Enumeration:
            return enumeration(0);
        case TypeKind::NamedString:
            return string({});
        // Classes and arrays start as nil, which also keeps a class with a member of its own type
        // from building instances without end.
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
// Matches the stored C++ type exactly and converts nothing: toInteger() on a value made by int64()
// throws, and so does a read of nil.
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

const XsDateTime* Value::dateTime() const {
    const auto* d = std::get_if<std::unique_ptr<XsDateTime>>(&storage_);
    return d ? d->get() : nullptr;
}
const XsDecimal* Value::decimal() const {
    const auto* d = std::get_if<std::unique_ptr<XsDecimal>>(&storage_);
    return d ? d->get() : nullptr;
}
std::shared_ptr<QDomDocument> Value::xmlDocument() const {
    const auto* d = std::get_if<std::shared_ptr<QDomDocument>>(&storage_);
    return d ? *d : nullptr;
}

std::unique_ptr<Contract> Value::takeContract() {
    auto* c = std::get_if<std::unique_ptr<Contract>>(&storage_);
    if (!c)
        return nullptr;
    std::unique_ptr<Contract> taken = std::move(*c);
    // Without this the variant would still hold a null unique_ptr, for which isNil() is false.
    storage_ = std::monostate();
    return taken;
}

bool Value::fits(const TypeRef& type) const {
    if (isNil())
        return true;
    if (type.decl) {
        switch (type.decl->kind) {
        case TypeKind::Class:
            // An instance of a derived class fits where its base is expected; an array, by
            // contrast, must have the very same declaration object.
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
    case Scalar::DateTime:
        return dateTime() != nullptr;
    case Scalar::Decimal:
        return decimal() != nullptr;
    case Scalar::XmlDocument:
        return xmlDocument() != nullptr;
    }
    return false;
}

namespace {
// Dates, decimals and XML documents have no owner link, so for them, as for scalars and nil, this
// gives nullptr and adopt() and disown() do nothing.
Owned* ownedObject(Value& value) {
    if (Contract* c = value.contract())
        return c;
    return value.array();
}
} // namespace

void Owned::adopt(Owned* target, Value& value) {
    Owned* object = ownedObject(value);
    if (!object)
        return;
    // Starts at the target itself and climbs. If A holds B, putting A into B visits B, then A, and
    // throws; owner_ changes only after the whole climb.
    for (const Owned* o = target; o; o = o->owner_)
        if (o == object)
            throw std::invalid_argument("um objeto não pode ser guardado dentro de si mesmo");
    object->owner_ = target;
}

void Owned::disown(Value& value) {
    if (Owned* object = ownedObject(value))
        object->owner_ = nullptr;
}

// members_, values_ and specified_ run in parallel, one index per member. specified_ can take its
// size from members_ because members_ is declared before it.
Contract::Contract(const ClassDecl* cls)
    : cls_(cls), members_(cls->allMembers()), specified_(members_.size(), false) {
    values_.reserve(members_.size());
    for (const MemberDecl* m : members_)
        values_.push_back(Value::defaultFor(m->type));
}

Contract::~Contract() {
    released(this);
    // Array items go in a pass of their own, ahead of owned objects declared earlier: with a
    // contract member followed by an array of contracts, the array's items are freed first.
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i]->type.isContractArray())
            if (Array* a = values_[i].array())
                a->clear();
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i]->type.isOwnedObject())
            values_[i] = Value();
}

size_t Contract::indexOf(const QString& member) const {
    // The match is exact and case-sensitive. Base members come first, so a name present in both
    // classes finds the base one.
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i]->name == member)
            return i;
    throw std::invalid_argument(QStringLiteral("%1 has no member %2").arg(cls_->name, member).toStdString());
}

Value Contract::set(const QString& member, Value&& value) {
    const size_t i = indexOf(member);
    if (!value.fits(members_[i]->type))
        throw std::invalid_argument(QStringLiteral("member %1 of %2 takes a %3")
                                        .arg(member, cls_->name, members_[i]->type.name())
                                        .toStdString());
    adopt(this, value);
    Value replaced = std::exchange(values_[i], std::move(value));
    // Otherwise the replaced object would still point at this contract, and a later adopt() into
    // it would climb through an owner that no longer holds it.
    disown(replaced);
    if (members_[i]->flags & Optional)
        specified_[i] = true;
    return replaced;
}

const Value& Contract::get(const QString& member) const {
    return values_[indexOf(member)];
}

Contract* Contract::child(const QString& member) {
    // Objects enter only through set(), since defaults are nil, so an optional member that yields
    // one here already has its flag raised.
    return values_[indexOf(member)].contract();
}

Array* Contract::array(const QString& member) {
    return values_[indexOf(member)].array();
}

bool Contract::isSpecified(const QString& member) const {
    // Stays false for a member that is not optional, even after set(); isStored() is the test for
    // writing.
    return specified_[indexOf(member)];
}

Array::~Array() {
    clear();
}

void Array::append(Value&& item) {
    if (!item.fits(decl_->item))
        throw std::invalid_argument(
            QStringLiteral("items of %1 are %2").arg(decl_->name, decl_->item.name()).toStdString());
    adopt(this, item);
    items_.push_back(std::move(item));
}

void Array::clear() {
    for (Value& item : items_) {
        // The local dies at the end of each turn, which gives the first-to-last order; the
        // vector's own clear() promises none. The slot is already nil by then, so an observer
        // never meets a half-moved item.
        Value freed = std::move(item);
        item = Value();
    }
    items_.clear();
}

QByteArray Array::bytes() const {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(items_.size()));
    // A nil item becomes a zero byte, so later bytes keep their place; an item that is not a Byte
    // throws std::logic_error.
    for (const Value& v : items_)
        out.append(static_cast<char>(v.isNil() ? 0 : v.toByte()));
    return out;
}

std::unique_ptr<Array> Array::fromBytes(const ArrayDecl* decl, const QByteArray& bytes) {
    auto a = std::make_unique<Array>(decl);
    a->items_.reserve(static_cast<size_t>(bytes.size()));
    for (char b : bytes)
        a->append(Value::byte(static_cast<quint8>(b)));
    return a;
}

} // namespace soap
