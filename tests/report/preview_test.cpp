/*
 * Opens the report preview on a listing of 150 rows and checks its page field, viewer and status
 * text while it is open. The fixture's preview() builds the screen, sets it as F_Preview, hands
 * the test's step to a TestScript and calls Execute, so the step runs while Execute is still busy
 * showing the window. One test looks at the state on opening, the other sends keys to the page
 * field from a chosen page and scroll position.
 */
#include "ReportTestSupport.h"
#include "tests/common/TestSupport.h"

#include "framework/U_Preview.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/TestScript.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        rows = sampleRows(150);
        buildListing(listing);
        listing.setDataset(rows.get());
        // A fixed print time keeps the report independent of the clock.
        listing.setPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    }

    // Shows the listing in a preview and runs `step` while it is open (active, as a user has it).
    void preview(const std::function<void(TF_Preview&)>& step) {
        TF_Preview screen;
        // The screen is a local variable, so F_Preview is set just for the length of Execute and
        // cleared before the screen is destroyed.
        F_Preview.set(&screen);
        ui::TestScript script;
        script.answer(
            [&](QWidget* shown) {
                QApplication::setActiveWindow(shown);
                // A failure here leaves only the callback: the step is skipped, and the test is
                // still marked as failed.
                ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
                step(screen);
            },
            ui::ModalResult::Cancel);
        screen.Execute(&listing);
        F_Preview.clear();
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
    }

    // Declared before the listing so that it is destroyed after it, as the listing was given a
    // plain pointer to it.
    std::unique_ptr<db::Dataset> rows;
    report::Report listing;
};

TEST_F(PreviewTest, GeneratesAsItOpensAndShowsTheFirstPage) {
    preview([&](TF_Preview& p) {
        EXPECT_TRUE(p.executed());
        EXPECT_TRUE(p.NumEdit1->hasFocus());
        // More than two pages are needed: page 2 is then a middle page, different from both the
        // first and the last.
        ASSERT_GT(p.ppViewer1->pageCount(), 2);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(p.NumEdit1->Value(), 1);
        EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 1 de %1").arg(p.ppViewer1->pageCount()));
        EXPECT_EQ(p.AdrockComboBox1->currentIndex(), 0);
        EXPECT_EQ(rows->state(), db::DatasetState::Browse);
    });
    EXPECT_TRUE(rows->isOpen()) << "the preview never closes data";
}

// The page field's keys: pages change at the ends of a page, and a typed page outside the report goes to
// its first or last page.
TEST_F(PreviewTest, PageFieldKeysMoveThroughPagesAndScroll) {
    enum Scroll { Top, Bottom };
    struct Case {
        const char* name;
        int startPage; // 0: the last page
        Scroll startScroll;
        const char* typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expectedPage; // 0: the last page
        Scroll expectedScroll;
    };
    // Start and expected page 0 mean the last page, whose number is known only after generation.
    // The typed "99" counts as beyond the end as long as the listing has fewer than 99 pages.
    const Case cases[] = {
        {"PageDownAtTheBottomGoesToTheNextPageTop", 1, Bottom, nullptr, Qt::Key_PageDown, Qt::NoModifier, 2,
         Top},
        {"PageDownOnTheLastPageBottomGoesToItsTop", 0, Bottom, nullptr, Qt::Key_PageDown, Qt::NoModifier, 0,
         Top},
        {"PageUpAtTheTopGoesToThePriorPageBottom", 2, Top, nullptr, Qt::Key_PageUp, Qt::NoModifier, 1,
         Bottom},
        {"PageUpAtTheTopOfTheFirstPageGoesToItsBottom", 1, Top, nullptr, Qt::Key_PageUp, Qt::NoModifier, 1,
         Bottom},
        {"CtrlEndGoesToTheLastPage", 1, Top, nullptr, Qt::Key_End, Qt::ControlModifier, 0, Top},
        {"CtrlHomeGoesToTheFirstPage", 0, Top, nullptr, Qt::Key_Home, Qt::ControlModifier, 1, Top},
        {"EndGoesToTheBottomOfThePage", 2, Top, nullptr, Qt::Key_End, Qt::NoModifier, 2, Bottom},
        {"EnterGoesToTheTypedPage", 1, Top, "2", Qt::Key_Return, Qt::NoModifier, 2, Top},
        {"EnterBeyondTheLastPageGoesToTheLast", 1, Top, "99", Qt::Key_Return, Qt::NoModifier, 0, Top},
        {"EnterOnPageZeroGoesToTheFirst", 2, Top, "0", Qt::Key_Return, Qt::NoModifier, 1, Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preview([&](TF_Preview& p) {
            report::ReportViewer& viewer = *p.ppViewer1;
            QScrollBar& bar = *viewer.verticalScrollBar();
            const int last = viewer.pageCount();
            // The page is set before the scroll position, as a page change may move the bar.
            viewer.gotoPage(c.startPage == 0 ? last : c.startPage);
            // If the page fitted the window, the bar's maximum would be 0, top and bottom would be
            // the same, and the scroll checks would prove nothing.
            ASSERT_GT(bar.maximum(), 10 * bar.singleStep()) << "the page must be taller than the window";
            bar.setValue(c.startScroll == Top ? 0 : bar.maximum());
            if (c.typed) {
                // The typed digits must replace the page number already there; otherwise a 2 typed
                // after 1 could read as 12.
                p.NumEdit1->selectAll();
                QTest::keyClicks(p.NumEdit1, QString::fromLatin1(c.typed));
            }
            QTest::keyClick(p.NumEdit1, c.key, c.modifiers);
            const int expected = c.expectedPage == 0 ? last : c.expectedPage;
            EXPECT_EQ(viewer.absolutePageNo(), expected);
            // The field must show the page reached, not the text typed: after "99" it holds the
            // last page's number.
            EXPECT_EQ(p.NumEdit1->Value(), expected);
            // The maximum is read after the key, so that it belongs to the page now shown.
            EXPECT_EQ(bar.value(), c.expectedScroll == Top ? 0 : bar.maximum());
        });
    }
}

} // namespace
