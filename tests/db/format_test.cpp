/*
 * Pins the text db::valueToText gives for nulls, numbers, dates and strings, from a table of
 * inputs and expected results.
 */
#include "platform/db/FormatSettings.h"
#include "tests/common/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

TEST(FormatSettings, ValueToTextUsesTheModuleSettingsNotTheLocale) {
    // Numbers take a decimal comma and no thousands separator, so 1234.5 reads "1234,5". A
    // date-time at exactly midnight shows the date alone.
    struct Case {
        QVariant v;
        const char* text;
    } cases[] = {
        {QVariant(), ""},
        {QVariant(QString()), ""},
        {QVariant(1234.5), "1234,5"},
        {QVariant(-0.25), "-0,25"},
        {QVariant(100.0), "100"},
        {QVariant(0.1 + 0.2), "0,3"}, // 15 significant digits hide the binary noise
        {QVariant(123456789012.34), "123456789012,34"},
        {QVariant(1e-7), "1E-7"},
        {QVariant(42), "42"},
        {QVariant(QDate(2026, 3, 4)), "04/03/2026"},
        {QVariant(QDateTime(QDate(2026, 3, 4), QTime(0, 0))), "04/03/2026"},
        {QVariant(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 9))), "04/03/2026 13:05:09"},
        {QVariant(QStringLiteral("texto")), "texto"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::valueToText(c.v), QString::fromUtf8(c.text)) << c.text;
}
