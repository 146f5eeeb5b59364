#pragma once

namespace ui {

// The result numbers of message boxes and modal screens. They are fixed numbers because callers store and
// pass them as plain integers (a "Retorno" of 6 means Yes).
struct ModalResult {
    enum : int { None = 0, Ok = 1, Cancel = 2, Abort = 3, Yes = 6, No = 7 };

    // A QDialog's result as a modal result: a rejected dialog (close box, Esc, reject()) gives 0, which is
    // Cancel; accept() gives 1, which is OK.
    static int fromDialog(int dialogResult) { return dialogResult == 0 ? int(Cancel) : dialogResult; }
};

} // namespace ui
