/*
 * Turns numbers, dates and other variants into text with the module's own separators and patterns,
 * and reads grouped money text back. valueToText picks the conversion by the variant's type and
 * hands floats to floatToText; moneyText goes through floatToTextGrouped instead. They share one
 * settings object, read anew at each call, so a changed separator or pattern takes effect from the
 * next conversion on.
 */
#include "platform/db/FormatSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace db {

FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

QString floatToText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const QChar dec = formatSettings().decimalSeparator;
    if (value == 0)
        return QStringLiteral("0");
    // At most 15 significant digits, so that a float read from a numeric shows its decimal value and no
    // binary noise; fixed notation unless the exponent is outside the range that notation can show in 15
    // digits.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    // Read from the text already rounded to 15 digits, so a value that rounds up to the next power
    // of ten gets the right number of decimals. For 1234.5 it is 3, leaving 14 - 3 = 11 decimals:
    // "1234.50000000000", trimmed to "1234,5".
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    QString text;
    if (exponent >= -5 && exponent < 15) {
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 14 - exponent), value);
        text = QString::fromLatin1(buf);
        // Zeros are cut only behind a decimal point. 1e14 prints with no decimals, and its zeros
        // belong to the number.
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        text.replace(QLatin1Char('.'), dec);
    } else {
        QString mantissa = QString::fromLatin1(buf, int(std::strchr(buf, 'e') - buf));
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
        mantissa.replace(QLatin1Char('.'), dec);
        text = mantissa + QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QString()) +
               QString::number(std::abs(exponent));
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

QString moneyText(const QVariant& value) {
    return floatToTextGrouped(value.isNull() ? 0.0 : value.toDouble(), 2);
}

QString moneyTextToPlain(const QString& text) {
    const FormatSettings& fs = formatSettings();
    const QString t = text.trimmed();
    // Groups of three digits between separators, then at most the decimal part.
    static const QRegularExpression agrupado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    QString padrao = t;
    padrao.replace(fs.thousandSeparator, QLatin1Char('.')).replace(fs.decimalSeparator, QLatin1Char(','));
    // With the default separators "1.297,80" matches and becomes "1297,80", and "1.297" is read as
    // 1297. "12.5" has no group of three, so it goes back as typed, outer spaces included.
    if (fs.thousandSeparator == fs.decimalSeparator || !agrupado.match(padrao).hasMatch())
        return text;
    return QString(t).remove(fs.thousandSeparator);
}

QString floatToTextGrouped(double value, int decimals) {
    const FormatSettings& fs = formatSettings();
    QString plain = QString::number(std::fabs(value), 'f', decimals);
    QString intPart = plain.section(QLatin1Char('.'), 0, 0);
    const QString frac = decimals > 0 ? plain.section(QLatin1Char('.'), 1, 1) : QString();
    // Working from the right keeps the positions still to come valid: "1234567" gets separators at
    // 4 and then at 1, giving "1.234.567".
    for (int i = intPart.size() - 3; i > 0; i -= 3)
        intPart.insert(i, fs.thousandSeparator);
    // A negative value that rounds to zero loses its sign: -0.004 with two decimals gives "0,00".
    QString out =
        (value < 0 && plain.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? QStringLiteral("-")
                                                                                  : QString()) +
        intPart;
    if (decimals > 0)
        out += fs.decimalSeparator + frac;
    return out;
}

QString valueToText(const QVariant& value) {
    // A Null can still carry a type; without this test a Null double would show as "0" and a Null
    // boolean as "False".
    if (value.isNull() || !value.isValid())
        return QString();
    const FormatSettings& fs = formatSettings();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(fs.shortDateFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString text = dt.date().toString(fs.shortDateFormat);
        if (dt.time() != QTime(0, 0))
            text += QLatin1Char(' ') + dt.time().toString(fs.longTimeFormat);
        return text;
    }
    case QMetaType::QTime:
        return value.toTime().toString(fs.longTimeFormat);
    case QMetaType::Double:
    case QMetaType::Float:
        return floatToText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray());
    default:
        return value.toString();
    }
}

// Goes by the stored type, not the content: the text "12" is no number, nor is a boolean, while a
// Null of type double is.
bool isNumberValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Qt looks the text up by context and source string together; changing either loses the
// translation.
QString notADateText(const QString& text) {
    return QCoreApplication::translate("db::FormatSettings", "'%1' não é uma data válida").arg(text);
}

} // namespace db
