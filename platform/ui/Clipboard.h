#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// The lines as one text, each line followed by CR LF, as the texts put on the clipboard are built.
QString crLfText(const QStringList& lines);

// Puts plain text on the system clipboard.
void setClipboardText(const QString& text);

} // namespace ui
