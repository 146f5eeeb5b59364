/*
 * Controls the application-wide wait cursor and the cursor of single widgets.
 */
#include "platform/ui/Cursor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace ui {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    // Pops one entry of Qt's override stack, matching the constructor's push.
    QApplication::restoreOverrideCursor();
}

void setNotAllowedCursor(QWidget* widget, bool notAllowed) {
    if (notAllowed)
        widget->setCursor(Qt::ForbiddenCursor);
    else
        widget->unsetCursor();
}

} // namespace ui
