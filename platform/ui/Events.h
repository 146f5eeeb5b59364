#pragma once

class QWidget;

namespace ui {

// Lets pending messages through during a long action (paints, timers, posted events) without taking the
// user's clicks and keys, which could start another action in the middle of this one.
void processPendingMessages();

// Paints the widget now rather than at the next pass of the event loop.
void repaintNow(QWidget* widget);

} // namespace ui
