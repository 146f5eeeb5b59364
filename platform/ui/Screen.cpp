#include "platform/ui/Screen.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace ui {

Screen::Screen(QWidget* parent) : QDialog(parent) {}

Screen::~Screen() = default;

Screen::ShowHandler Screen::takeShowHandler() {
    ShowHandler handler = std::move(showHandler_);
    showHandler_ = nullptr;
    return handler;
}

void Screen::runShowHandler(QObject* sender) {
    if (showHandler_) {
        const ShowHandler handler = showHandler_;
        handler(sender);
    }
}

void Screen::setKeyPreview(bool on) {
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    // The application sees a key before the control that has the focus does.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Screen::done(int result) {
    bool canClose = false;
    runGuarded([&] { canClose = closeQuery(result); });
    if (canClose)
        QDialog::done(result);
}

void Screen::setVisible(bool visible) {
    if (visible && isWindow() && !openedOnce_) {
        openedOnce_ = true;
        QSize size = sizeHint().expandedTo(minimumSizeHint());
        if (!testAttribute(Qt::WA_Resized) && !size.isEmpty()) {
            if (const QScreen* desktop = screen())
                size = size.boundedTo(desktop->availableGeometry().size());
            resize(size);
        }
    }
    QDialog::setVisible(visible);
}

bool Screen::previewKey(QKeyEvent*) {
    return false;
}

void Screen::formKeyPress(QKeyEvent* event) {
    event->ignore();
}

bool Screen::closeQuery(int) {
    return true;
}

void Screen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { runShowHandler(this); });
}

void Screen::keyPressEvent(QKeyEvent* event) {
    event->accept();
    formKeyPress(event);
    if (!event->isAccepted())
        QDialog::keyPressEvent(event);
}

bool Screen::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && activateHandler_)
        runGuarded([this] {
            const ActivateHandler handler = activateHandler_;
            handler();
        });
    return handled;
}

bool Screen::eventFilter(QObject* watched, QEvent* event) {
    // Only the first delivery, to the focused control: a key that the control ignores comes through here
    // again on its way up to the window.
    if (keyPreview_ && event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        watched == QApplication::focusWidget() && static_cast<QWidget*>(watched)->window() == this) {
        bool swallowed = false;
        runGuarded([&] { swallowed = previewKey(static_cast<QKeyEvent*>(event)); });
        if (swallowed)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void centraSobre(QWidget* janela, const QWidget* chamador) {
    const QRect sobre = chamador->frameGeometry();
    QRect r(QPoint(0, 0), janela->frameGeometry().size());
    r.moveCenter(sobre.center());
    if (const QScreen* desktop = chamador->screen()) {
        const QRect area = desktop->availableGeometry();
        r.moveLeft(qBound(area.left(), r.left(), qMax(area.left(), area.right() - r.width() + 1)));
        r.moveTop(qBound(area.top(), r.top(), qMax(area.top(), area.bottom() - r.height() + 1)));
    }
    janela->move(r.topLeft());
}

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isMemo(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

bool moveToNextGridColumn(QWidget* focused) {
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<DataGrid*>(w)) {
            grid->moveToNextColumn();
            return true;
        }
        if (w->isWindow())
            break;
    }
    return false;
}

void focusNextControl(QWidget* focused) {
    if (!focused)
        return;
    QWidget* window = focused->window();
    for (QWidget* w = focused->nextInFocusChain(); w && w != focused; w = w->nextInFocusChain()) {
        if (w->window() != window || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (w->isVisibleTo(window) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool previewEnterRule(QKeyEvent* event, QWidget* focused) {
    if (!isEnterKey(event) || !focused)
        return false;
    if (moveToNextGridColumn(focused))
        return false;
    if (isMemo(focused))
        return false;
    focusNextControl(focused);
    return true;
}

void listEnterRule(QKeyEvent* event, QWidget* focused) {
    if (!isEnterKey(event)) {
        event->ignore();
        return;
    }
    if (!moveToNextGridColumn(focused))
        focusNextControl(focused);
}

} // namespace ui
