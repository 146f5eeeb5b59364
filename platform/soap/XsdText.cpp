/*
 * Turns scalars and Variants into XML Schema text and back. scalarText() and scalarValue() work
 * from a declared Scalar, while variantText() and variantValue() work from the type the Variant or
 * its xsi:type carries. Both writers share doubleText() and booleanText(), and variantValue()
 * hands real numbers and booleans to scalarValue(), so the two paths agree on spelling. Text that
 * does not parse ends in wrongType(), which throws with the text, the element and the type name.
 * No state is kept between calls.
 */
#include "platform/soap/XsdText.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace soap::xsd {

namespace {
// NaN and the infinities are handled first because QString::number() would write them as "nan" and
// "inf", not in the XML Schema spelling that scalarValue() looks for.
QString doubleText(double d) {
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // max_digits10 is 17 for a double, enough for the text to read back as the same number: 0.1 is
    // written as 0.10000000000000001, where the default six digits would lose precision.
    return QString::number(d, 'g', std::numeric_limits<double>::max_digits10);
}

QString booleanText(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

// The three-argument arg() fills all the places in one pass, so a "%2" inside the received text is
// shown as it is and not replaced by the element name.
void wrongType(const QString& text, const QString& element, const QString& type) {
    throw std::runtime_error(QStringLiteral("o valor '%1' do elemento %2 não é %3")
                                 .arg(text.trimmed(), element, type)
                                 .toStdString());
}

QString scalarText(Scalar scalar, const Value& value) {
    switch (scalar) {
    case Scalar::String:
    case Scalar::WideString:
        return value.toString();
    case Scalar::Integer:
        return QString::number(value.toInteger());
    case Scalar::Int64:
        return QString::number(value.toInt64());
    case Scalar::SmallInt:
        return QString::number(value.toSmallInt());
    case Scalar::Byte:
        return QString::number(value.toByte());
    case Scalar::Boolean:
        return booleanText(value.toBoolean());
    case Scalar::Double:
        return doubleText(value.toDouble());
    case Scalar::DateTime:
        return value.dateTime()->text();
    case Scalar::Decimal:
        return value.decimal()->text();
    // These two have no single text form here, so they leave the switch and reach the throw below.
    case Scalar::Variant:
    case Scalar::XmlDocument:
        break;
    }
    throw std::invalid_argument(
        QStringLiteral("%1 não é texto simples").arg(scalarName(scalar)).toStdString());
}

// Numbers, booleans, dates and decimals are read from the trimmed text, but strings from the raw
// one, where spaces are content: " 42 " is 42 as an Integer and keeps both spaces as a String.
Value scalarValue(Scalar scalar, const QString& raw, const QString& element) {
    const QString text = raw.trimmed();
    bool ok = false;
    switch (scalar) {
    case Scalar::String:
    case Scalar::WideString:
        return Value::string(raw);
    case Scalar::Integer: {
        // A number outside the 32-bit range clears ok just as letters do, so 2147483648 is refused
        // instead of wrapping. The Int64 and SmallInt cases rely on the same check at their own
        // widths.
        const qint32 v = text.toInt(&ok);
        if (!ok)
            wrongType(text, element, QStringLiteral("int"));
        return Value::integer(v);
    }
    case Scalar::Int64: {
        const qint64 v = text.toLongLong(&ok);
        if (!ok)
            wrongType(text, element, QStringLiteral("long"));
        return Value::int64(v);
    }
    case Scalar::SmallInt: {
        const qint16 v = text.toShort(&ok);
        if (!ok)
            wrongType(text, element, QStringLiteral("short"));
        return Value::smallInt(v);
    }
    case Scalar::Byte: {
        // QString has no 8-bit conversion, so the text is read as 16 bits and then limited: 300
        // parses but is refused by the second test, while 70000 already fails to parse. The cast
        // below therefore loses nothing.
        const ushort v = text.toUShort(&ok);
        if (!ok || v > 255)
            wrongType(text, element, QStringLiteral("unsignedByte"));
        return Value::byte(static_cast<quint8>(v));
    }
    // Only these four exact, lower-case spellings are accepted; "TRUE" or an empty text is
    // refused.
    case Scalar::Boolean:
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return Value::boolean(true);
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return Value::boolean(false);
        // wrongType() never returns, so control cannot run on into the Double case.
        wrongType(text, element, QStringLiteral("boolean"));
    case Scalar::Double: {
        if (text == QLatin1String("INF"))
            return Value::real(std::numeric_limits<double>::infinity());
        if (text == QLatin1String("-INF"))
            return Value::real(-std::numeric_limits<double>::infinity());
        if (text == QLatin1String("NaN"))
            return Value::real(std::numeric_limits<double>::quiet_NaN());
        const double v = text.toDouble(&ok);
        if (!ok)
            wrongType(text, element, QStringLiteral("double"));
        return Value::real(v);
    }
    case Scalar::DateTime:
        // A constructor's std::invalid_argument becomes the std::runtime_error that names the
        // element, as for the other types. Other exceptions pass through unchanged.
        try {
            return Value::dateTime(std::make_unique<XsDateTime>(text));
        } catch (const std::invalid_argument&) {
            wrongType(text, element, QStringLiteral("dateTime"));
        }
    case Scalar::Decimal:
        try {
            return Value::decimal(std::make_unique<XsDecimal>(text));
        } catch (const std::invalid_argument&) {
            wrongType(text, element, QStringLiteral("decimal"));
        }
    case Scalar::Variant:
    case Scalar::XmlDocument:
        break;
    }
    throw std::runtime_error(QStringLiteral("%1 não é texto simples").arg(scalarName(scalar)).toStdString());
}

// The stored type of the Variant picks the schema type, not its content: a QString holding "12"
// stays a string. An invalid Variant falls to the default and gives nothing, while a null QString
// is still a string with empty text.
std::optional<std::pair<QString, QString>> variantText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return std::make_pair(QStringLiteral("string"), v.toString());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return std::make_pair(QStringLiteral("int"), QString::number(v.toInt()));
    // Unsigned 32-bit values go out as long because they can exceed int: 4294967295 does not fit.
    // The smaller types above all fit in int.
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return std::make_pair(QStringLiteral("long"), QString::number(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return std::make_pair(QStringLiteral("double"), doubleText(v.toDouble()));
    case QMetaType::Bool:
        return std::make_pair(QStringLiteral("boolean"), booleanText(v.toBool()));
    case QMetaType::QDateTime:
        return std::make_pair(QStringLiteral("dateTime"), v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QByteArray:
        return std::make_pair(QStringLiteral("base64Binary"),
                              QString::fromLatin1(v.toByteArray().toBase64()));
    default:
        return std::nullopt;
    }
}

// Each branch either sets ok or calls scalarValue(), which throws by itself, so one check at the
// end covers them all. The narrow integer types come back as an int Variant, long and unsignedInt
// as a 64-bit one, and float and decimal as double.
QVariant variantValue(const QString& t, const QString& raw, const QString& element) {
    const QString text = raw.trimmed();
    bool ok = true;
    QVariant v;
    if (t == QLatin1String("string"))
        v = raw;
    else if (t == QLatin1String("int") || t == QLatin1String("short") || t == QLatin1String("byte") ||
             t == QLatin1String("unsignedByte") || t == QLatin1String("unsignedShort"))
        v = text.toInt(&ok);
    else if (t == QLatin1String("long") || t == QLatin1String("unsignedInt"))
        v = text.toLongLong(&ok);
    else if (t == QLatin1String("double") || t == QLatin1String("float") || t == QLatin1String("decimal"))
        v = scalarValue(Scalar::Double, text, element).toDouble();
    else if (t == QLatin1String("boolean"))
        v = scalarValue(Scalar::Boolean, text, element).toBoolean();
    else if (t == QLatin1String("dateTime")) {
        // fromString() reports a bad text by returning an invalid QDateTime, not by throwing,
        // hence the isValid() test.
        const QDateTime d = QDateTime::fromString(text, Qt::ISODateWithMs);
        ok = d.isValid();
        v = d;
    } else if (t == QLatin1String("base64Binary")) {
        // Without the abort option Qt skips illegal characters and returns whatever is left; with
        // it, damaged data is reported.
        const auto decoded =
            QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        ok = static_cast<bool>(decoded);
        v = decoded.decoded;
    } else
        v = raw;
    // On failure v may already hold a partial or default value; throwing here keeps it from
    // reaching the caller.
    if (!ok)
        wrongType(text, element, t);
    return v;
}

} // namespace soap::xsd
