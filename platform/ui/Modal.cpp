/*
 * Runs a dialog modally and returns its modal result, unless an installed TestScript answers
 * instead.
 */
#include "platform/ui/Modal.h"

#include "platform/ui/TestScript.h"

#include <QDialog>

namespace ui {

int showModal(QDialog* screen) {
    if (TestScript* script = TestScript::installed())
        return script->answerScreen(screen);
    return ModalResult::fromDialog(screen->exec());
}

} // namespace ui
