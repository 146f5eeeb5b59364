#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

namespace db {

// The module's own format settings, independent of the machine's locale: used for display, key lists
// (display) and the text written into files.
struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy"); // Qt pattern of "dd/mm/yyyy"
    QString longTimeFormat = QStringLiteral("hh:mm:ss");
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
};

// The module-wide settings (one instance per loaded module).
FormatSettings& formatSettings();

// A value as text with the module's settings: Null -> ""; a date "dd/mm/yyyy", followed by " hh:mm:ss" when
// the time is not midnight; a float in its shortest form with at most 15 significant digits, decimal
// separator, no grouping; integers plain; text as it is.
QString valueToText(const QVariant& value);
// True for a value of a number type (integers of any width, float, double).
bool isNumberValue(const QVariant& value);
QString floatToText(double value);
// A number as text with grouping (amounts shown as "#,0.00" and the like).
QString floatToTextGrouped(double value, int decimals);
// An amount of money as every amount column, footer, summary and amount edit shows it: two decimals,
// grouped ("1.297,80"); an empty amount shows as zero does.
QString moneyText(const QVariant& value);
// The value of a money text as typed or shown (group separators allowed), in the module's plain number text
// ("1297,80"), for a field to read; other text is returned as it is.
QString moneyTextToPlain(const QString& text);

// The refusal of a text that is no date in the short date format, in the active language.
QString notADateText(const QString& text);

} // namespace db
