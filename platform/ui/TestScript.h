#pragma once

#include "platform/ui/MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <stdexcept>

class QDialog;
class QWidget;

namespace ui {

// Thrown when a box or screen is shown that the installed script cannot answer (no answer left, an answer
// that is not one of the box's buttons, a screen left open by its step). It is also recorded in the
// script's failures(), because a guarded handler cannot let it through to the test.
class ScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Answers message boxes and modal screens in tests. While one is installed (from construction to
// destruction; one at a time) no real box or modal loop runs: each box or screen takes the next answer
// in order, and what was shown is recorded.
//
// An answer is a result, a step run while the box or screen is "shown", or both. For a screen the step
// gets the screen, shown non-modally, and may click its controls, close it (done(), accept(), reject(),
// close()) or open nested modal screens, which take the following answers; a screen still open after its
// step is closed with the answer's result. For a box the step gets nullptr and the result must be one of
// the box's buttons.
class TestScript {
public:
    using Step = std::function<void(QWidget* screen)>;

    struct Shown {
        bool isScreen = false;
        MessageKind kind = MessageKind::Information; // a box's kind
        QString title;                               // a box's title, or a screen's window title
        QString text;                                // a box's text, verbatim
        Buttons buttons;                             // a box's buttons
        QStringList buttonTexts;                     // their captions, in the order shown
        QString screen;                              // a screen's objectName
        int result = ModalResult::None;              // the result the box or screen gave
    };

    TestScript();
    ~TestScript();
    TestScript(const TestScript&) = delete;
    TestScript& operator=(const TestScript&) = delete;

    TestScript& answer(int result);
    TestScript& answer(Step step, int result = ModalResult::None);

    const QList<Shown>& shown() const { return shown_; }
    // What went wrong, in order; empty when every box and screen was answered as scripted.
    const QStringList& failures() const { return failures_; }
    qsizetype unusedAnswers() const { return qsizetype(answers_.size()); }

    static TestScript* installed();

    // Used by messageBox() and showModal().
    int answerBox(Shown shown);
    int answerScreen(QDialog* screen);

private:
    struct Answer {
        Step step;
        int result = ModalResult::None;
    };
    [[noreturn]] void fail(const QString& message);

    std::deque<Answer> answers_;
    QList<Shown> shown_;
    QStringList failures_;
};

} // namespace ui
