/*
 * Holds the queue of scripted answers and plays them in place of message boxes and modal screens.
 * Each call records what was shown, takes the front answer, runs its step and stores the result in
 * its record. Steps may open further boxes or screens, so these calls can nest and share the same
 * queue and records.
 */
#include "platform/ui/TestScript.h"

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QtDebug>
#include <optional>

namespace ui {

namespace {
TestScript* installedScript = nullptr;
} // namespace

TestScript::TestScript() {
    // Throwing here leaves the script installed earlier in place, as the destructor of a
    // half-built object does not run.
    if (installedScript)
        throw std::logic_error("A test script is already installed");
    installedScript = this;
}

TestScript::~TestScript() {
    installedScript = nullptr;
    if (!answers_.empty())
        qWarning("TestScript: %d scripted answer(s) were never used", int(answers_.size()));
}

TestScript* TestScript::installed() {
    return installedScript;
}

TestScript& TestScript::answer(int result) {
    answers_.push_back({Step(), result});
    return *this;
}

TestScript& TestScript::answer(Step step, int result) {
    answers_.push_back({std::move(step), result});
    return *this;
}

void TestScript::fail(const QString& message) {
    failures_.append(message);
    qCritical("TestScript: %s", qPrintable(message));
    throw ScriptError(message.toStdString());
}

int TestScript::answerBox(Shown shown) {
    // Remembered by index, because a nested box or screen opened by the step appends records after
    // this one.
    const qsizetype index = shown_.size();
    shown_.append(shown);
    if (answers_.empty())
        fail(QStringLiteral("Unexpected message box \"%1\": %2").arg(shown.title, shown.text));
    // Taken off the queue before its step runs, so that nested boxes and screens get the answers
    // after it.
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    if (answer.step)
        answer.step(nullptr);
    bool isButton = false;
    for (Button button : buttonsInOrder(shown.buttons))
        isButton = isButton || resultOf(button) == answer.result;
    if (!isButton)
        fail(QStringLiteral("Answer %1 is not a button of the message box \"%2\": %3")
                 .arg(answer.result)
                 .arg(shown.title, shown.text));
    shown_[index].result = answer.result;
    return answer.result;
}

int TestScript::answerScreen(QDialog* screen) {
    const qsizetype index = shown_.size();
    Shown shown;
    shown.isScreen = true;
    shown.title = screen->windowTitle();
    shown.screen = screen->objectName();
    shown_.append(shown);
    if (answers_.empty())
        fail(QStringLiteral("Unexpected modal screen %1 (\"%2\")").arg(shown.screen, shown.title));
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();

    // The result is caught from finished() too, in case the step closes a screen that deletes itself.
    QPointer<QDialog> alive(screen);
    std::optional<int> finishedWith;
    const QMetaObject::Connection finished =
        QObject::connect(screen, &QDialog::finished, [&finishedWith](int result) { finishedWith = result; });
    // Runs on exceptions too: the connection writes to a local variable and must not outlive this
    // call, and a screen left open is hidden.
    const auto cleanUp = qScopeGuard([&] {
        QObject::disconnect(finished);
        if (alive && alive->isVisible())
            alive->hide();
    });

    // Clears the result of an earlier showing.
    screen->setResult(0);
    screen->show();
    if (answer.step)
        answer.step(screen);
    if (alive && alive->isVisible()) {
        if (answer.result == ModalResult::None)
            fail(QStringLiteral("Modal screen %1 is still open after its scripted step").arg(shown.screen));
        alive->done(answer.result);
    }
    // A screen deleted by its step has no result() to ask; the value caught from finished() stands
    // in, or 0 if none came.
    shown_[index].result = ModalResult::fromDialog(alive ? alive->result() : finishedWith.value_or(0));
    return shown_[index].result;
}

} // namespace ui
