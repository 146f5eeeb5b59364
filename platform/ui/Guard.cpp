#include "platform/ui/Guard.h"

#include "platform/ui/Abort.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/TestScript.h"

#include <QApplication>
#include <QString>
#include <QtDebug>
#include <exception>
#include <stdexcept>

namespace ui {

namespace {

// The platform's default handling: an error box with the exception's text. Even this box may fail (a
// test script with no answer left); nothing may leave the guard, so that failure is only logged.
void showPlainError(const std::exception& e) noexcept {
    // Without the host's QApplication no window can be built: the error is only logged.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qCritical("%s", e.what());
        return;
    }
    try {
        messageBox(MessageKind::Error, QString::fromUtf8(e.what()));
    } catch (const std::exception& boxFailure) {
        qCritical("Error box failed: %s (while showing: %s)", boxFailure.what(), e.what());
    } catch (...) {
        qCritical("Error box failed (while showing: %s)", e.what());
    }
}

void dispatch(const std::exception& e) noexcept {
    const ModuleApplication* app = ModuleApplication::instance();
    if (!app || !app->exceptionHandler()) {
        showPlainError(e);
        return;
    }
    try {
        app->exceptionHandler()(e);
    } catch (const Abort&) {
    } catch (const ScriptError& scriptError) {
        // Already recorded in the test script; reporting it again would only ask for more answers.
        qCritical("Exception handler stopped by the test script: %s", scriptError.what());
    } catch (const std::exception& handlerFailure) {
        showPlainError(handlerFailure);
    } catch (...) {
        showPlainError(std::runtime_error("Unknown error in the exception handler"));
    }
}

} // namespace

void handleCurrentException() noexcept {
    try {
        throw;
    } catch (const Abort&) {
    } catch (const ScriptError& e) {
        // A test script failure is recorded by the script; the module's handler must not turn it into
        // screens of its own.
        qCritical("Handler stopped by the test script: %s", e.what());
    } catch (const std::exception& e) {
        dispatch(e);
    } catch (...) {
        dispatch(std::runtime_error("Unknown error"));
    }
}

} // namespace ui
