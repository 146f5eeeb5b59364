/*
 * Drives the numeric edit box with keys, paste and focus moves and checks its text, cursor, value
 * and range check. A table of single key presses starts each case from a given text and cursor;
 * two plain tests cover the limit of a double and the reading of loosely written text. The focus
 * fixture puts the box beside a second control in an active window, so that entering and leaving
 * are real focus changes.
 */
#include "tests/common/TestSupport.h"

#include "platform/db/FormatSettings.h"
#include "platform/ui/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    int decimals;
    const char* text;
    int cursor; // -1: the whole text selected
    // Backspace is given as '\b', which QTest turns into the Backspace key.
    char key;
    const char* expected;
    int expectedCursor; // -1: not checked
};

// googletest finds this by the argument's type, so it must stay in the namespace of KeyCase;
// without it a failure would print the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class NumEditKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(NumEditKeys, KeepTheTextANumber) {
    const KeyCase& c = GetParam();
    // The table is written with decimal commas and means nothing under another separator, so the
    // case stops here.
    ASSERT_EQ(db::formatSettings().decimalSeparator, QLatin1Char(','));
    ui::TNumEdit edit;
    edit.setDecimals(c.decimals);
    edit.setText(QString::fromUtf8(c.text));
    // The cursor is placed after the text is set, since setting the text moves it.
    if (c.cursor < 0)
        edit.selectAll();
    else
        edit.setCursorPosition(c.cursor);
    QTest::keyClick(&edit, c.key);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected));
    if (c.expectedCursor >= 0) {
        EXPECT_EQ(edit.cursorPosition(), c.expectedCursor);
    }
}

// Cursor positions count characters from the left. In "1,23" with the cursor at 2, behind the
// comma, a 5 gives "1,52": it goes in there and the last digit drops out. A comma at 1 in "12345"
// would give "1,2345", cut to two decimals: "1,23". A minus keeps the cursor beside the same
// digit, so 2 in "123" becomes 3 in "-123". The names become part of the test names and must be
// unique, with no spaces.
INSTANTIATE_TEST_SUITE_P(
    TNumEdit, NumEditKeys,
    testing::Values(KeyCase{"DigitAmongFullDecimalsPushesTheLastOut", 2, "1,23", 2, '5', "1,52", 3},
                    KeyCase{"DigitAfterFullDecimalsRefused", 2, "1,23", 4, '5', "1,23", 4},
                    KeyCase{"DigitWithRoomTyped", 2, "1,2", 3, '5', "1,25", 4},
                    KeyCase{"PointTypesTheComma", 2, "12", 2, '.', "12,", 3},
                    KeyCase{"SeparatorCutsDigitsBeyondTheDecimals", 2, "12345", 1, ',', "1,23", 2},
                    KeyCase{"SecondSeparatorJumpsBehindTheFirst", 2, "1,50", 0, ',', "1,50", 2},
                    KeyCase{"MinusInTheMiddleNegates", 2, "123", 2, '-', "-123", 3},
                    KeyCase{"MinusAgainMakesItPositive", 2, "-123", 3, '-', "123", 2},
                    KeyCase{"MinusOnZeroChangesNothing", 2, "0", 1, '-', "0", 1},
                    KeyCase{"MinusReplacesTheWholeSelection", 2, "123", -1, '-', "-", 1},
                    KeyCase{"NothingBeforeTheMinus", 2, "-12", 0, '5', "-12", 0},
                    KeyCase{"LetterRefused", 2, "12", 2, 'a', "12", 2},
                    KeyCase{"NoSeparatorWithoutDecimals", 0, "12", 2, ',', "12", 2},
                    KeyCase{"BackspaceAmongFullDecimalsRemovesOnlyOne", 2, "1,23", 3, '\b', "1,3", 2}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// More digits than a double holds, typed or pasted, would make the value infinite: the key is refused.
TEST(TNumEdit, KeepsTheValueFiniteWhenTooManyDigitsAreTypedOrPasted) {
    ui::TNumEdit edit;
    edit.setDecimals(0);
    // 308 nines are just below 1e308 and still fit, as a double ends near 1.8e308; one more nine
    // comes close to 1e309 and does not.
    const QString quase = QString(308, QLatin1Char('9'));
    edit.setText(quase);
    edit.setCursorPosition(int(quase.size()));
    QTest::keyClick(&edit, '9');
    EXPECT_EQ(edit.text(), quase);
    QApplication::clipboard()->setText(QString(400, QLatin1Char('9')));
    // With everything selected a paste would replace the whole text; a refused one must bring back
    // or keep the old digits, not leave the box empty.
    edit.selectAll();
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), quase);
    EXPECT_TRUE(std::isfinite(edit.Value()));
}

TEST(TNumEdit, ReadsTheValueFromItsTextAndShowsItGrouped) {
    struct Case {
        const char* text;
        int decimals;
        bool showSeparator;
        double value;
        const char* shown;
    };
    // Grouping points and stray characters are passed over: "1.234,5x" reads as 1234.5 and "--12"
    // as -12. Text without a digit reads as 0. The shown text is filled up to the set decimals, so
    // 1234,5 with two becomes 1.234,50.
    for (const Case& c :
         {Case{"1234,5", 2, true, 1234.5, "1.234,50"}, Case{"1234,5", 2, false, 1234.5, "1234,50"},
          Case{"1.234,5x", 2, true, 1234.5, "1.234,50"}, Case{"-1234567", 0, true, -1234567, "-1.234.567"},
          Case{"--12", 0, true, -12, "-12"}, Case{"abc", 2, true, 0, "0,00"}, Case{"-", 2, true, 0, "0,00"},
          Case{"", 0, true, 0, "0"}}) {
        SCOPED_TRACE(c.text);
        ui::TNumEdit edit;
        edit.setDecimals(c.decimals);
        edit.setShowSeparator(c.showSeparator);
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(edit.Value(), c.value);
        EXPECT_EQ(edit.formattedText(), QString::fromUtf8(c.shown));
    }
}

// A window with the box and another control to move the focus to.
class NumEditFocus : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new ui::TNumEdit(&window);
        edit->setObjectName(QStringLiteral("NumLivro"));
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus events need an active window; when this fails, googletest skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus starts on the other control, so that setting it on the box is a true entry.
        other->setFocus(Qt::TabFocusReason);
    }

    QWidget window;
    // Both controls belong to the window, their Qt parent; these pointers own nothing.
    ui::TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(NumEditFocus, EnteringShowsThePlainValueWhollySelected) {
    edit->setDecimals(2);
    edit->setText(QStringLiteral("1.234,5"));
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(NumEditFocus, RangeIsCheckedOnLeaving) {
    struct Case {
        double minValue, maxValue, value;
        bool leaves;
    };
    // Bounds of 0 and 0 switch the check off, so -5 may leave. Otherwise both ends belong to the
    // range: 1 and 10 leave, 0 and 11 are held.
    for (const Case& c : {Case{0, 0, -5, true}, Case{1, 10, 5, true}, Case{1, 10, 10, true},
                          Case{1, 10, 1, true}, Case{1, 10, 11, false}, Case{1, 10, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.minValue << ".." << c.maxValue << " value " << c.value);
        int exits = 0;
        int outOfRange = 0;
        edit->setMinValue(c.minValue);
        edit->setMaxValue(c.maxValue);
        edit->setOnExit([&](QObject* sender) {
            EXPECT_EQ(sender, edit);
            ++exits;
        });
        edit->setOnOutOfRange([&](QObject*) { ++outOfRange; });
        edit->setFocus(Qt::TabFocusReason);
        edit->setValue(c.value);
        other->setFocus(Qt::TabFocusReason);
        // A value out of range keeps the focus in the box and calls the range handler in place of
        // the exit handler.
        EXPECT_EQ(edit->hasFocus(), !c.leaves);
        EXPECT_EQ(exits, c.leaves ? 1 : 0);
        EXPECT_EQ(outOfRange, c.leaves ? 0 : 1);
        if (!c.leaves) {
            EXPECT_EQ(edit->selectedText(), edit->text());
        }
        // The range is switched off first; otherwise a refused value such as 11 would hold the
        // focus again and the next case would not start from the other control.
        edit->setMinValue(0);
        edit->setMaxValue(0);
        other->setFocus(Qt::TabFocusReason);
        // The handlers refer to counters of this round and must be gone before those are.
        edit->setOnExit(nullptr);
        edit->setOnOutOfRange(nullptr);
    }
}

} // namespace
