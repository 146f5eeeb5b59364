/*
 * Sets up the buttons, menu entries and tool bar of the screens on top of Qt's own widgets. The
 * constructors taking a text delegate to the plain ones, so the focus and default-button settings
 * are made in one place. ToolBar keeps a stretch as the last item of its layout, and its index
 * methods count only what stands before it.
 */
#include "platform/ui/Buttons.h"

#include <QFrame>
#include <QHBoxLayout>

namespace ui {

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

SpeedButton::SpeedButton(const QString& text, QWidget* parent) : SpeedButton(parent) {
    setText(text);
}

MenuItem::MenuItem(QObject* parent) : QAction(parent) {}

MenuItem::MenuItem(const QString& text, QObject* parent) : QAction(text, parent) {}

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
}

PushButton::PushButton(const QString& text, QWidget* parent) : PushButton(parent) {
    setText(text);
}

ToolBar::ToolBar(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(1);
    layout_->addStretch(1);
}

int ToolBar::count() const {
    return layout_->count() - 1; // the stretch that keeps the items on the left
}

void ToolBar::addWidget(QWidget* widget) {
    insertWidget(count(), widget);
}

// The clamp keeps every item before the stretch: in a bar of three, index 10 becomes 3 and -1
// becomes 0. Passed straight to the layout, a negative index would append after the stretch.
void ToolBar::insertWidget(int index, QWidget* widget) {
    layout_->insertWidget(std::clamp(index, 0, count()), widget);
}

QFrame* ToolBar::makeDivider(const QString& name) {
    auto* divider = new QFrame(this);
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    return divider;
}

QFrame* ToolBar::addDivider(const QString& name) {
    return insertDivider(count(), name);
}

QFrame* ToolBar::insertDivider(int index, const QString& name) {
    QFrame* divider = makeDivider(name);
    insertWidget(index, divider);
    return divider;
}

int ToolBar::indexOf(QWidget* widget) const {
    const int i = layout_->indexOf(widget);
    // A widget that is not in the layout gives -1, which passes this test unchanged.
    return i < count() ? i : -1;
}

} // namespace ui
