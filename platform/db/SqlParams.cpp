/*
 * Rewrites SQL with :name parameters into the server's $n form and holds the values to be bound.
 * parseSqlParams makes one pass from left to right and yields the text together with the list of
 * names; Params::rebuild takes such a list in the same order, so that item i belongs to $i+1. A
 * Param keeps a type tag beside its variant, and boundText and typeOid both read that tag to give
 * the server a text and the type to read it as. The refuse functions run before a value is stored,
 * so a refused value leaves the parameter unchanged.
 */
#include "platform/db/SqlParams.h"

#include "platform/db/DbError.h"

#include <cmath>

namespace db {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
bool isIdentStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

// Length of the dollar-quote tag starting at i ("$$" or "$tag$"), or 0 when there is none.
int dollarTagLength(const QString& s, int i) {
    int j = i + 1;
    if (j < s.size() && s[j] == QLatin1Char('$'))
        return 2;
    // A tag cannot start with a digit, so an existing "$1" is not taken for the start of a quoted
    // body.
    if (j >= s.size() || !isIdentStart(s[j]))
        return 0;
    while (j < s.size() && isNameChar(s[j]) && s[j] != QLatin1Char('$'))
        ++j;
    // For "$fn$" at i = 0, j stops at 3 and the length is 4, both dollar signs included.
    return (j < s.size() && s[j] == QLatin1Char('$')) ? j - i + 1 : 0;
}

} // namespace

// Each turn of the loop either copies a stretch unchanged or writes a $n, and moves i by at least
// one character, which is what ends the loop. "a = :X or b = :y or c = :x" becomes "a = $1 or b =
// $2 or c = $1" with the names X and y.
ParsedSql parseSqlParams(const QString& sql) {
    ParsedSql out;
    QStringList lower;
    out.text.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    // Copies from i up to but not including end, and moves i there; the :name branch must move i
    // itself because it does not copy.
    auto copyUntil = [&](int end) {
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        // The E was already copied as plain text, so the test looks back into sql. It must stand
        // alone: an e that ends a longer word is no prefix, and a backslash is then an ordinary
        // character.
        if (c == QLatin1Char('\'')) {
            // String literal; E'...' takes backslash escapes.
            const bool escapes = i > 0 &&
                                 (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e')) &&
                                 (i < 2 || !isNameChar(sql[i - 2]));
            int j = i + 1;
            while (j < n) {
                // The character after a backslash is skipped with it, so the quote in E'a\'b' does
                // not end the literal. A backslash at the very end takes j past n, which std::min
                // below brings back.
                if (escapes && sql[j] == QLatin1Char('\\')) {
                    j += 2;
                    continue;
                }
                if (sql[j] == QLatin1Char('\'')) {
                    // A doubled quote is one quote inside the literal: 'it''s' is copied whole.
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyUntil(std::min(n, j + 1));
        } else if (c == QLatin1Char('"')) {
            int j = i + 1;
            // Stops at a quote that is not doubled. A quote met inside the loop is therefore the
            // first of a pair, and both are stepped over.
            while (j < n && !(sql[j] == QLatin1Char('"') && !(j + 1 < n && sql[j + 1] == QLatin1Char('"'))))
                j += (sql[j] == QLatin1Char('"')) ? 2 : 1;
            copyUntil(std::min(n, j + 1));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = i + 2;
            while (j < n && sql[j] != QLatin1Char('\n'))
                ++j;
            copyUntil(j);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int depth = 1;
            int j = i + 2;
            while (j < n && depth > 0) {
                if (sql[j] == QLatin1Char('/') && j + 1 < n && sql[j + 1] == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                } else if (sql[j] == QLatin1Char('*') && j + 1 < n && sql[j + 1] == QLatin1Char('/')) {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            copyUntil(j);
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql[i - 1])) &&
                   dollarTagLength(sql, i) > 0) {
            const int len = dollarTagLength(sql, i);
            const QString tag = sql.mid(i, len);
            // The body ends at the next copy of the same tag, so a $$ inside $a$ ... $a$ does not
            // close it. Without a closing tag the rest of the SQL is copied as it is.
            const int end = sql.indexOf(tag, i + len);
            copyUntil(end < 0 ? n : end + len);
        } else if (c == QLatin1Char(':')) {
            // Both colons of a cast are taken at once; otherwise the second one in "x::int" would
            // start a parameter called int.
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                copyUntil(i + 2);
            } else if (i + 1 < n && isNameChar(sql[i + 1])) {
                int j = i + 1;
                while (j < n && isNameChar(sql[j]))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                // lower runs parallel to out.names, so an index found in one is valid in the
                // other. It counts from 0 and the server's numbers from 1.
                int idx = int(lower.indexOf(name.toLower()));
                if (idx < 0) {
                    lower << name.toLower();
                    out.names << name;
                    idx = int(lower.size()) - 1;
                }
                out.text += QLatin1Char('$') + QString::number(idx + 1);
                i = j;
            } else {
                // A colon with no name after it, as in ":=", stays in the text.
                copyUntil(i + 1);
            }
        } else {
            // The scan starts one past i because c itself may be a '-', '/' or '$' that the
            // branches above turned down; starting at i would stop at once and never advance.
            int j = i + 1;
            while (j < n) {
                const QChar d = sql[j];
                if (d == QLatin1Char('\'') || d == QLatin1Char('"') || d == QLatin1Char('-') ||
                    d == QLatin1Char('/') || d == QLatin1Char('$') || d == QLatin1Char(':'))
                    break;
                ++j;
            }
            copyUntil(j);
        }
    }
    return out;
}

bool isNonFiniteNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return !std::isfinite(v.toDouble());
    case QMetaType::QString: {
        // The whole text is compared after one sign is dropped: " -INF " counts as infinite,
        // "info" does not.
        QString t = v.toString().trimmed().toLower();
        if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
            t.remove(0, 1);
        return t == QLatin1String("nan") || t == QLatin1String("inf") || t == QLatin1String("infinity");
    }
    default:
        return false;
    }
}

void refuseNonFinite(const QVariant& v, const QString& what) {
    if (isNonFiniteNumber(v))
        throw DbError(QStringLiteral("%1: '%2' is not a valid number").arg(what, v.toString()));
}

void refuseEmbeddedNul(const QVariant& v, const QString& what) {
    if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(u'\0')))
        throw DbError(QStringLiteral("%1: the text holds a NUL character").arg(what));
}

void Param::setAsString(const QString& v) {
    refuseEmbeddedNul(v, m_name);
    set(ParamType::String, v);
}

void Param::setAsFloat(double v) {
    refuseNonFinite(v, m_name);
    set(ParamType::Float, v);
}

void Param::setValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        set(ParamType::Integer, v.toInt());
        break;
    // An unsigned int can exceed int4 (3,000,000,000 does), so these types go out as int8.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        set(ParamType::LargeInt, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        setAsFloat(v.toDouble());
        break;
    case QMetaType::QDate:
        set(ParamType::Date, v);
        break;
    case QMetaType::QDateTime:
        set(ParamType::DateTime, v);
        break;
    case QMetaType::QTime:
        set(ParamType::Time, v);
        break;
    case QMetaType::QByteArray:
        set(ParamType::Blob, v);
        break;
    case QMetaType::Bool:
        set(ParamType::Boolean, v);
        break;
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        // The type tag stays, so typeOid goes on reporting the type of the earlier value for this
        // NULL.
        m_value = QVariant();
        break;
    default:
        if (v.isNull())
            m_value = QVariant();
        else
            setAsString(v.toString());
        break;
    }
}

// Use *out only when the result is true: a null value leaves it untouched, and an invalid date
// leaves it empty.
bool Param::boundText(QByteArray* out) const {
    if (isNull())
        return false;
    switch (m_type) {
    case ParamType::Integer:
    case ParamType::LargeInt:
        *out = QByteArray::number(m_value.toLongLong());
        return true;
    case ParamType::Float: {
        // The text has the fewest digits that read back as the same double, so 0.1 is sent as 0.1.
        const double d = m_value.toDouble();
        if (std::isnan(d))
            *out = "NaN";
        else if (std::isinf(d))
            *out = d > 0 ? "Infinity" : "-Infinity";
        else
            *out = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        return true;
    }
    case ParamType::Date:
        *out = m_value.toDate().toString(Qt::ISODate).toLatin1();
        return !out->isEmpty();
    // The text carries no time zone or offset, in line with the plain timestamp type that typeOid
    // gives.
    case ParamType::DateTime:
        *out = m_value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        return !out->isEmpty();
    case ParamType::Time:
        *out = m_value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        return true;
    // The hex input form of bytea: the bytes 01 and FF become \x01ff.
    case ParamType::Blob:
        *out = "\\x" + m_value.toByteArray().toHex();
        return true;
    case ParamType::Boolean:
        *out = m_value.toBool() ? "t" : "f";
        return true;
    case ParamType::String:
    case ParamType::Unknown: {
        // An empty text binds as NULL, which the ERP's tables and procedures expect.
        const QString s = m_value.toString();
        if (s.isEmpty())
            return false;
        *out = s.toUtf8();
        return true;
    }
    }
    return false;
}

// These ids must agree with the text boundText writes for the same type. If one side changes
// alone, the server reads the text as the wrong type.
unsigned int Param::typeOid(bool stringsAsText) const {
    switch (m_type) {
    case ParamType::Integer:
        return 23; // int4
    case ParamType::LargeInt:
        return 20; // int8
    case ParamType::Float:
        // numeric, not float8: compared with numeric columns it keeps their indexes usable
        return 1700;
    case ParamType::Date:
        return 1082;
    case ParamType::DateTime:
        return 1114;
    case ParamType::Time:
        return 1083;
    case ParamType::Blob:
        return 17;
    case ParamType::Boolean:
        return 16;
    case ParamType::String:
    case ParamType::Unknown:
        return stringsAsText ? 25 : 0;
    }
    return 0;
}

// The pointer leads into m_items, so it must not be kept across rebuild, which replaces that
// storage.
Param* Params::find(const QString& name) {
    for (Param& p : m_items)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param& Params::byName(const QString& name) {
    if (Param* p = find(name))
        return *p;
    throw DbError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// The new list is built aside because find still searches the old one, and is moved in at the end.
// The names must be distinct, as parseSqlParams makes them.
void Params::rebuild(const QStringList& names) {
    std::vector<Param> next;
    next.reserve(size_t(names.size()));
    for (const QString& n : names) {
        if (Param* old = find(n)) {
            // The copy includes the old spelling: when :Id becomes :ID in the SQL, name() still
            // returns Id.
            Param kept = *old;
            next.push_back(kept);
        } else {
            next.emplace_back(n);
        }
    }
    m_items = std::move(next);
}

// The whole Param is copied, its type too. Parameters that other does not have keep their values.
void Params::assignValues(const Params& other) {
    for (const Param& p : other.m_items)
        if (Param* mine = find(p.name()))
            *mine = p;
}

} // namespace db
