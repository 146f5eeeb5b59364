/*
 * Keeps the screen up to date during long work; user input held back stays queued.
 */
#include "platform/ui/Events.h"

#include <QCoreApplication>
#include <QWidget>

namespace ui {

void processPendingMessages() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void repaintNow(QWidget* widget) {
    widget->repaint();
}

} // namespace ui
