/*
 * Builds the module's message boxes and turns the chosen button into a ModalResult number.
 * messageBox() fills in the defaults, then either describes the box to an installed TestScript or
 * lets execBox() open a real QMessageBox. One table ties each button to its result, source caption
 * and Qt role, and its row order is also the display order, so the script and the screen see the
 * same sequence.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/TestScript.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// Portuguese is the source language; the Spanish and English captions live in the module's catalogues.
struct ButtonInfo {
    Button button;
    int result;
    const char* text;
    QMessageBox::ButtonRole role;
};

// Row order matters: buttonsInOrder() walks the table from the top, and the first button found
// becomes the default. The captions are only marked for translation here; buttonText() looks them
// up on each call.
const ButtonInfo buttonTable[] = {
    {Button::Yes, ModalResult::Yes, QT_TRANSLATE_NOOP("ui::MessageBox", "&Sim"), QMessageBox::YesRole},
    {Button::No, ModalResult::No, QT_TRANSLATE_NOOP("ui::MessageBox", "&Não"), QMessageBox::NoRole},
    {Button::Ok, ModalResult::Ok, QT_TRANSLATE_NOOP("ui::MessageBox", "OK"), QMessageBox::AcceptRole},
    {Button::Cancel, ModalResult::Cancel, QT_TRANSLATE_NOOP("ui::MessageBox", "Cancela"),
     QMessageBox::RejectRole},
    {Button::Abort, ModalResult::Abort, QT_TRANSLATE_NOOP("ui::MessageBox", "&Aborta"),
     QMessageBox::RejectRole},
};

const ButtonInfo& infoOf(Button button) {
    for (const ButtonInfo& info : buttonTable)
        if (info.button == button)
            return info;
    // Reached only by a value without a row in the table, so a new Button needs its row before it
    // is used.
    Q_UNREACHABLE();
}

// The label breaks lines at "\n" only; the callers' texts mix "\r\n", "\n\r" and "\r".
QString displayText(QString text) {
    // The pairs must go before the lone "\r"; otherwise "a\r\nb" would become "a\n\nb" and show an
    // empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int execBox(MessageKind kind, const QString& text, Buttons buttons, const QString& title) {
    QMessageBox box(iconOf(kind), title, displayText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Without this Qt may take a message that contains tags for rich text and not show it as
    // written.
    box.setTextFormat(Qt::PlainText);
    // For buttons added with their own text, the value of exec() is not a ModalResult, so the
    // clicked button is looked up here.
    QHash<QAbstractButton*, int> results;
    const QList<Button> order = buttonsInOrder(buttons);
    for (Button button : order) {
        QPushButton* pushButton = box.addButton(buttonText(button), infoOf(button).role);
        results.insert(pushButton, resultOf(button));
        if (button == order.first())
            box.setDefaultButton(pushButton);
        // Esc and the close box answer Cancel when there is one; a lone OK closes as OK.
        if (button == Button::Cancel || order.size() == 1)
            box.setEscapeButton(pushButton);
    }
    QApplication::beep();
    box.exec();
    // A click that matches no recorded button, or no clicked button at all, counts as Cancel.
    return results.value(box.clickedButton(), ModalResult::Cancel);
}

} // namespace

int resultOf(Button button) {
    return infoOf(button).result;
}

QList<Button> buttonsInOrder(Buttons buttons) {
    QList<Button> order;
    for (const ButtonInfo& info : buttonTable)
        if (buttons.testFlag(info.button))
            order.append(info.button);
    return order;
}

QString buttonText(Button button) {
    return QCoreApplication::translate("ui::MessageBox", infoOf(button).text);
}

QString defaultTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QCoreApplication::translate("ui::MessageBox", "Informação");
    case MessageKind::Warning:
        return QCoreApplication::translate("ui::MessageBox", "Advertência");
    case MessageKind::Error:
        return QCoreApplication::translate("ui::MessageBox", "Erro");
    case MessageKind::Confirmation:
        return QCoreApplication::translate("ui::MessageBox", "Confirmação");
    }
    return QString();
}

int messageBox(MessageKind kind, const QString& text, Buttons buttons, const QString& title) {
    // An empty set becomes a lone OK, so execBox() has a first button to use as the default.
    if (!buttons)
        buttons = Button::Ok;
    const QString caption = title.isEmpty() ? defaultTitle(kind) : title;
    if (TestScript* script = TestScript::installed()) {
        TestScript::Shown shown;
        shown.kind = kind;
        shown.title = caption;
        // The script receives the caller's text with its line breaks untouched; only execBox()
        // normalises them.
        shown.text = text;
        shown.buttons = buttons;
        for (Button button : buttonsInOrder(buttons))
            shown.buttonTexts.append(buttonText(button));
        return script->answerBox(shown);
    }
    return execBox(kind, text, buttons, caption);
}

} // namespace ui
