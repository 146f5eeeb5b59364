#pragma once

#include "platform/ui/ModalResult.h"

#include <QFlags>
#include <QString>
#include <QStringList>

namespace ui {

enum class MessageKind { Information, Warning, Error, Confirmation };

enum class Button { Ok = 0x01, Cancel = 0x02, Abort = 0x04, Yes = 0x08, No = 0x10 };
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// The result number a button gives (ModalResult).
int resultOf(Button button);

// The buttons of a set in the order the box shows them: Yes, No, OK, Cancel, Abort.
QList<Button> buttonsInOrder(Buttons buttons);

// Caption of a button and default title of a kind in the active language.
QString buttonText(Button button);
QString defaultTitle(MessageKind kind);

// Shows a message box and returns the result number of the button chosen. The text is shown as given
// (business messages are never translated; "\r\n" and "\n\r" both break the line); an empty title gives
// the kind's default title. Every box of the module goes through here, never straight to QMessageBox,
// so that a TestScript answers it in tests. With a script installed no box opens.
int messageBox(MessageKind kind, const QString& text, Buttons buttons = Button::Ok,
               const QString& title = QString());

} // namespace ui
