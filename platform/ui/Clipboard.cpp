/*
 * Joins lines for the clipboard and sets its text; an empty list gives an empty text.
 */
#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

QString crLfText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

} // namespace ui
