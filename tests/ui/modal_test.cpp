/*
 * Checks the result showModal returns for a screen, both scripted and in a real event loop. With a
 * TestScript installed, the next answer supplies a step to run on the screen, a result to close it
 * with, or both, and the screen is recorded. Screens and message boxes draw on the same queue in
 * the order they open, so a nested dialog consumes the answer after its parent's. Without a
 * script, a timer queued beforehand has to close the screen.
 */
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TestScript.h"
#include "tests/common/TestSupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using ui::ModalResult;

namespace {

// A screen with an OK button that accepts it.
class OkScreen : public QDialog {
public:
    // The object names matter: the script records the screen as F_Ok, and clickOk finds the button
    // through B_Ok.
    OkScreen() {
        setObjectName(QStringLiteral("F_Ok"));
        setWindowTitle(QStringLiteral("Tela"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("B_Ok"));
        ui::connectGuarded(ok, &QPushButton::clicked, this, [this] { accept(); });
    }
};

// Sends press and release events directly, so accept() has run by the time this returns.
void clickOk(QWidget* screen) {
    QTest::mouseClick(screen->findChild<QPushButton*>("B_Ok"), Qt::LeftButton);
}

} // namespace

// The step runs first, and the answer's number closes the screen only if the step left it open.
TEST(Modal, ScriptClosesTheScreenWithTheResultOfItsAnswer) {
    struct Case {
        const char* name;
        ui::TestScript::Step step;
        int answer;
        int expected;
    };
    // In "step closes first" the click accepts the screen, so the queued No is ignored and Ok is
    // returned. In "step leaves it open" nothing closes it, so the queued Cancel does. Closing by
    // the close box counts as Cancel.
    const Case cases[] = {
        {"result only", nullptr, ModalResult::Ok, ModalResult::Ok},
        {"result Yes", nullptr, ModalResult::Yes, ModalResult::Yes},
        {"close box", [](QWidget* s) { s->close(); }, ModalResult::None, ModalResult::Cancel},
        {"OK button", clickOk, ModalResult::None, ModalResult::Ok},
        {"step closes first", clickOk, ModalResult::No, ModalResult::Ok},
        {"step leaves it open", [](QWidget*) {}, ModalResult::Cancel, ModalResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestScript script;
        script.answer(c.step, c.answer);
        OkScreen screen;
        EXPECT_EQ(ui::showModal(&screen), c.expected);
        EXPECT_FALSE(screen.isVisible());
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown().front().isScreen);
        EXPECT_EQ(script.shown().front().screen, "F_Ok");
        EXPECT_EQ(script.shown().front().title, "Tela");
        EXPECT_EQ(script.shown().front().result, c.expected);
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

// A step that neither closes the screen nor comes with a result is an error, just like a missing
// answer. Both throw instead of waiting.
TEST(Modal, ScreenLeftOpenOrNotScriptedFails) {
    struct Case {
        const char* name;
        bool hasAnswer;
    };
    for (const Case& c : {Case{"left open", true}, Case{"no answer", false}}) {
        SCOPED_TRACE(c.name);
        ui::TestScript script;
        if (c.hasAnswer)
            script.answer([](QWidget*) {});
        OkScreen screen;
        EXPECT_THROW(ui::showModal(&screen), ui::ScriptError);
        // The screen must be hidden even when showModal leaves by an exception.
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(script.failures().size(), 1);
    }
}

TEST(Modal, NestedScreensAndBoxesTakeTheFollowingAnswers) {
    // F_Outer's button opens F_Inner modally, takes its value, then asks for confirmation.
    QDialog outer;
    outer.setObjectName(QStringLiteral("F_Outer"));
    auto* open = new QPushButton(&outer);
    open->setObjectName(QStringLiteral("B_Abrir"));
    QString value;
    int confirmation = 0;
    // Runs inside the outer screen's step, while the outer showModal is still in progress. The two
    // calls below therefore take the second and third answers.
    ui::connectGuarded(open, &QPushButton::clicked, &outer, [&] {
        QDialog inner(&outer);
        inner.setObjectName(QStringLiteral("F_Inner"));
        auto* edit = new QLineEdit(&inner);
        edit->setObjectName(QStringLiteral("E_Valor"));
        // Closing hides inner but does not destroy it, as it lives on this handler's stack, so the
        // edit can still be read.
        if (ui::showModal(&inner) == ModalResult::Ok)
            value = edit->text();
        confirmation =
            ui::messageBox(ui::MessageKind::Confirmation, "Usar o valor?", ui::Button::Yes | ui::Button::No);
        // Closes outer with the box's answer, which is how Yes becomes the result of the outermost
        // showModal.
        outer.done(confirmation);
    });

    ui::TestScript script;
    // Queued in opening order: outer, inner, box. The first step does not return until the other
    // two answers have been used.
    script
        .answer([](QWidget* s) { QTest::mouseClick(s->findChild<QPushButton*>("B_Abrir"), Qt::LeftButton); })
        .answer([](QWidget* s) {
            QTest::keyClicks(s->findChild<QLineEdit*>("E_Valor"), "42");
            static_cast<QDialog*>(s)->accept();
        })
        .answer(ModalResult::Yes);

    EXPECT_EQ(ui::showModal(&outer), ModalResult::Yes);
    EXPECT_EQ(value, "42");
    // Entries follow the order of opening, not of closing: F_Outer is at index 0 although its
    // result is settled last. The assertion also protects the indexing below.
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].screen, "F_Outer");
    EXPECT_EQ(script.shown()[0].result, ModalResult::Yes);
    EXPECT_EQ(script.shown()[1].screen, "F_Inner");
    EXPECT_EQ(script.shown()[1].result, ModalResult::Ok);
    EXPECT_EQ(script.shown()[2].text, "Usar o valor?");
    EXPECT_TRUE(script.failures().isEmpty());
    // A leftover answer would mean that a dialog expected here did not open.
    EXPECT_EQ(script.unusedAnswers(), 0);
}

TEST(Modal, RealModalResultComesFromHowTheScreenClosed) {
    struct Case {
        const char* name;
        std::function<void(QDialog*)> close;
        int expected;
    };
    const Case cases[] = {
        {"done(Yes)", [](QDialog* s) { s->done(ModalResult::Yes); }, ModalResult::Yes},
        {"accept", [](QDialog* s) { s->accept(); }, ModalResult::Ok},
        {"close box", [](QDialog* s) { s->close(); }, ModalResult::Cancel},
    };
    // A script would take over showModal, and the real loop would go untested.
    ASSERT_EQ(ui::TestScript::installed(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog screen;
        // Fires inside showModal's event loop. Passing the screen as context drops the call if the
        // screen is destroyed first.
        QTimer::singleShot(0, &screen, [&] { c.close(&screen); });
        EXPECT_EQ(ui::showModal(&screen), c.expected);
    }
}
