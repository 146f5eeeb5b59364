#include "platform/ui/Focus.h"

#include "platform/ui/Guard.h"

#include <QFocusEvent>
#include <QWidget>

namespace ui {

namespace {

// Set while the focus is put back into a control that refused to let go or failed to commit: the focus
// events of that round trip are no enter and no exit.
bool refocusing = false;

bool outsideTheWindow(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

void giveFocusBack(QWidget* control) {
    if (!control->isVisible() || !control->isEnabled())
        return;
    refocusing = true;
    control->setFocus(Qt::OtherFocusReason);
    refocusing = false;
}

} // namespace

ExitAware::~ExitAware() = default;

ExitAware::Handler ExitAware::takeOnExit() {
    Handler handler = std::move(onExit_);
    onExit_ = nullptr;
    return handler;
}

void ExitAware::focusEntered(QFocusEvent* event) {
    if (refocusing || outsideTheWindow(event) || !onEnter_)
        return;
    runGuarded([this] {
        const Handler handler = onEnter_;
        handler(self_);
    });
}

void ExitAware::focusLeft(QFocusEvent* event) {
    if (leaving_ || refocusing || outsideTheWindow(event))
        return;
    if (!exitAllowed()) {
        giveFocusBack(self_);
        return;
    }
    try {
        commitPending();
    } catch (...) {
        giveFocusBack(self_);
        handleCurrentException();
        return;
    }
    runGuarded([this] {
        if (onExit_) {
            const Handler handler = onExit_;
            handler(self_);
        }
    });
}

bool ExitAware::leave() {
    if (!exitAllowed())
        return false;
    leaving_ = true;
    self_->clearFocus();
    leaving_ = false;
    try {
        commitPending();
    } catch (...) {
        giveFocusBack(self_);
        throw;
    }
    if (onExit_) {
        const Handler handler = onExit_;
        handler(self_);
    }
    return true;
}

ExitAware* exitAwareOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* aware = dynamic_cast<ExitAware*>(w))
            return aware;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

QWidget* activeControl(QWidget* screen) {
    QWidget* focused = screen ? screen->window()->focusWidget() : nullptr;
    if (!focused)
        return nullptr;
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (dynamic_cast<ExitAware*>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return focused;
}

bool clearActiveControl(QWidget* screen) {
    QWidget* focused = screen ? screen->window()->focusWidget() : nullptr;
    if (!focused)
        return true;
    if (ExitAware* aware = exitAwareOf(focused))
        return aware->leave();
    focused->clearFocus();
    return true;
}

} // namespace ui
