#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

// Parameters written ":name" in SQL text. Names are letters, digits and '_' (":1" is a name too) and are
// matched without regard to case; "::" is never a parameter; nothing inside string literals, quoted names,
// dollar-quoted bodies or comments is a parameter. Every distinct name becomes one "$n".
struct ParsedSql {
    QString text;      // the SQL with $1..$n in place of the names
    QStringList names; // distinct names, in order of first occurrence, as first written
};
ParsedSql parseSqlParams(const QString& sql);

enum class ParamType { Unknown, Integer, LargeInt, Float, String, Date, DateTime, Time, Blob, Boolean };

// Whether a value is a number that is not finite: a NaN or infinite double, or the texts the server and
// QString::toDouble read as one ("nan", "inf", "-Infinity", ...). A numeric column or parameter never takes
// one: the server would store it, and every sum and file that reads it would go wrong.
bool isNonFiniteNumber(const QVariant& v);
// Throws DbError when isNonFiniteNumber(v); `what` names the field or parameter in the message.
void refuseNonFinite(const QVariant& v, const QString& what);
// Throws DbError when v is a text holding a NUL character, which the server's protocol would silently cut.
void refuseEmbeddedNul(const QVariant& v, const QString& what);

class Param {
public:
    explicit Param(QString name = QString()) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    ParamType type() const { return m_type; }
    const QVariant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull() || !m_value.isValid(); }

    void setAsInteger(int v) { set(ParamType::Integer, v); }
    void setAsLargeInt(qlonglong v) { set(ParamType::LargeInt, v); }
    // A NaN or infinite value is refused (DbError).
    void setAsFloat(double v);
    // A text with an embedded NUL is refused (DbError): the server's protocol would cut it there.
    void setAsString(const QString& v);
    void setAsDate(const QDate& v) { set(ParamType::Date, v); }
    void setAsDateTime(const QDateTime& v) { set(ParamType::DateTime, v); }
    void setAsBlob(const QByteArray& v) { set(ParamType::Blob, v); }
    void setAsBoolean(bool v) { set(ParamType::Boolean, v); }
    // Null, keeping the type when one was set.
    void clear() { m_value = QVariant(); }
    // A value whose type follows its variant (a string binds untyped, so the server converts it to the
    // column's type). A NaN or infinite number is refused (DbError).
    void setValue(const QVariant& v);

    // Canonical text for the server (ISO dates, '.' decimal point); empty text binds as NULL.
    // Returns false for NULL.
    bool boundText(QByteArray* out) const;
    // PostgreSQL type of the bound value (0 = let the server decide).
    unsigned int typeOid(bool stringsAsText = false) const;

private:
    void set(ParamType t, const QVariant& v) {
        m_type = t;
        m_value = v;
    }

    QString m_name;
    ParamType m_type = ParamType::Unknown;
    QVariant m_value;
};

class Params {
public:
    int count() const { return int(m_items.size()); }
    Param& operator[](int i) { return m_items[size_t(i)]; }
    const Param& operator[](int i) const { return m_items[size_t(i)]; }
    // Throws DbError when there is no parameter of that name.
    Param& byName(const QString& name);
    Param* find(const QString& name);

    // Replaces the list by these names, keeping the values of the names that survive.
    void rebuild(const QStringList& names);
    // Copies the values of every parameter of `other` whose name exists here.
    void assignValues(const Params& other);

private:
    std::vector<Param> m_items;
};

} // namespace db
