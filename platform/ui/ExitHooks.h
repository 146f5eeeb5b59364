#pragma once

#include "platform/ui/Focus.h"

class QFocusEvent;

namespace ui {

// A widget whose focus events run the exit hooks: what every editor and choice control of the module is
// built on.
template <class Widget> class WithExitHooks : public Widget, public ExitAware {
public:
    explicit WithExitHooks(QWidget* parent = nullptr) : Widget(parent), ExitAware(this) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        Widget::focusInEvent(event);
        focusEntered(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Widget::focusOutEvent(event);
        focusLeft(event);
    }
};

} // namespace ui
