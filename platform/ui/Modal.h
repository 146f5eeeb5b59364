#pragma once

#include "platform/ui/ModalResult.h"

class QDialog;

namespace ui {

// Shows a screen modally and returns its modal result (ModalResult): done(n) gives n, accept() OK, and
// reject(), Esc or the close box Cancel. Every modal screen of the module is shown through here, never
// with QDialog::exec(), so that a TestScript answers it in tests. A screen that can also be shown
// non-modally is still a QDialog, shown with show().
int showModal(QDialog* screen);

} // namespace ui
