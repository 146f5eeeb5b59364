/*
 * Gives dialogs their opening, placement, keyboard and closing behaviour, with the focus and Enter
 * helpers that go with them. The first setVisible(true) fits the screen before the showing and
 * again after it, because showEvent() runs the show handler in between; later moves and resizes
 * made by code go from event() to keepOnDesktop(). Both placing methods raise placing_ so that
 * event() does not answer their own changes. A key passes eventFilter() and previewKey(), then the
 * focused control, and only if it is left over keyPressEvent() and formKeyPress().
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Focus.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScrollPage.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

namespace ui {

Screen::Screen(QWidget* parent) : QDialog(parent) {}

Screen::~Screen() = default;

Screen::ShowHandler Screen::takeShowHandler() {
    ShowHandler handler = std::move(showHandler_);
    // A moved-from std::function has an unspecified state; the explicit null makes later tests of
    // showHandler_ read as detached.
    showHandler_ = nullptr;
    return handler;
}

void Screen::runShowHandler(QObject* sender) {
    if (showHandler_) {
        // Runs a copy, because the handler may detach or replace showHandler_ while it is running.
        const ShowHandler handler = showHandler_;
        handler(sender);
    }
}

void Screen::setKeyPreview(bool on) {
    // Installing a filter again would move it to the front of the application's filters, so an
    // unchanged value does nothing.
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
    // Starts as a refusal: when closeQuery() throws, the assignment never happens and the screen
    // stays open.
    bool canClose = false;
    runGuarded([&] { canClose = closeQuery(result); });
    if (canClose)
        QDialog::done(result);
}

namespace {

// The window's frame (title bar and borders) as the window system draws it, known once the window was shown;
// before that the frame of the window it opens over, which the same window manager drew.
QMargins frameOf(const QWidget* window, const QWidget* caller) {
    // Takes the distance between the outer and inner rectangles on each side. A frame spanning x
    // 100 to 907 around an inside spanning 104 to 903 gives 4 left and 4 right; right() is
    // inclusive in both, so the difference needs no correction.
    const auto margins = [](const QWidget* w) {
        const QRect f = w->frameGeometry();
        const QRect g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    // Null margins count as not known yet, so the search goes on to other windows.
    if (window->windowHandle() && !window->windowHandle()->frameMargins().isNull())
        return window->windowHandle()->frameMargins();
    if (caller && caller->isVisible())
        return margins(caller);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull())
            return margins(w);
    // With no frame to go by, the screen is measured as if it had none.
    return {};
}

// Moves what the screen's top layout holds into a scroll area that takes its place, so that a content larger
// than the desktop scrolls inside the screen instead of reaching past the desktop's edge.
void scrollContent(QWidget* screen) {
    // Only a box layout can be carried over item by item; with another kind, or none, the content
    // stays where it is.
    auto* topo = qobject_cast<QBoxLayout*>(screen->layout());
    if (!topo)
        return;
    auto* area = new ScrollPage(screen);
    area->setObjectName(QStringLiteral("ScreenScroll"));
    area->setFrameShape(QFrame::NoFrame);
    auto* conteudo = new QWidget(area);
    conteudo->setObjectName(QStringLiteral("ScreenContent"));
    // The content gets a new layout with the same direction, margins and spacing, while topo stays
    // on the screen to hold just the scroll area.
    auto* caixa = new QBoxLayout(topo->direction(), conteudo);
    caixa->setContentsMargins(topo->contentsMargins());
    caixa->setSpacing(topo->spacing());
    while (topo->count() > 0) {
        // Read before takeAt(), since the stretch belongs to the index and is gone once the item
        // leaves.
        const int stretch = topo->stretch(0);
        QLayoutItem* item = topo->takeAt(0);
        if (QWidget* w = item->widget()) {
            // addWidget() makes its own item and reparents the widget to conteudo, so only the old
            // item is deleted.
            caixa->addWidget(w, stretch, item->alignment());
            delete item;
        } else if (QLayout* l = item->layout()) {
            // A nested layout is its own item and must not be deleted; addLayout() refuses one
            // that still has a parent.
            l->setParent(nullptr);
            caixa->addLayout(l, stretch);
        } else {
            // A spacer moves over as it is. addItem() takes no stretch, so it is set afterwards on
            // the last index.
            caixa->addItem(item);
            caixa->setStretch(caixa->count() - 1, stretch);
        }
    }
    area->setWidget(conteudo);
    // caixa has taken over the margins; keeping them here as well would inset the content twice.
    topo->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(area);
}

} // namespace

void Screen::setVisible(bool visible) {
    if (visible && isWindow() && !openedOnce_) {
        // Set before the showing, so that a nested setVisible(true), for example from the show
        // handler, takes the plain path below.
        openedOnce_ = true;
        // Must be read before fitToDesktop(), whose resize() sets this same attribute.
        sizedByCode_ = testAttribute(Qt::WA_Resized);
        fitToDesktop();
        QDialog::setVisible(true);
        // What the showing added (the show handler fills grids, shows panels) is measured, and the screen
        // placed, again: its frame is known by now too.
        if (isVisible()) {
            // Delivers the layout requests still queued, so that the size hints measured next
            // include what the show handler changed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            fitToDesktop();
        }
        return;
    }
    QDialog::setVisible(visible);
}

void Screen::fitToDesktop() {
    QWidget* caller = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    // On the second pass the active window can be this screen itself, which cannot serve as its
    // own caller.
    if (caller == this || (caller && !caller->isVisible()))
        caller = nullptr;
    const QScreen* desktop = caller ? caller->screen() : screen();
    if (!desktop)
        return;
    const QRect area = desktop->availableGeometry();
    const QMargins frame = frameOf(this, caller);
    // The room is for the inside of the window: an area of 1920 x 1040 with a frame of 8 left, 31
    // top, 8 right and 8 bottom leaves 1904 x 1001.
    const QSize room = area.size().shrunkBy(frame);
    const QSize least = minimumSizeHint();
    // Compares the smallest size the content accepts, not the one it prefers: content that can
    // still shrink into the room needs no scrolling. The two flags also keep the content from
    // being wrapped a second time.
    if (!scrollsTall_ && !scrollsWide_ && (least.height() > room.height() || least.width() > room.width())) {
        scrollsTall_ = least.height() > room.height();
        scrollsWide_ = least.width() > room.width();
        scrollContent(this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QSize size = sizedByCode_ ? this->size() : sizeHint().expandedTo(minimumSizeHint());
    if (size.isEmpty())
        return;
    // Room for the scroll bar beside (or under) the content that scrolls the other way.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A vertical bar takes its width from the content, which would then have to scroll sideways
    // too. Content 800 wide with a bar of 16 asks for 816.
    if (scrollsTall_ && !scrollsWide_ && !sizedByCode_)
        size.rwidth() += barra;
    if (scrollsWide_ && !scrollsTall_ && !sizedByCode_)
        size.rheight() += barra;
    const QScopedValueRollback<bool> placing(placing_, true);
    // The minimum size is applied last and wins over the room, as resize() would not go below it
    // anyway.
    size = size.boundedTo(room).expandedTo(minimumSize());
    resize(size);
    // Positions are worked out with the frame included, because move() places a window by its
    // frame's corner.
    QRect whole(QPoint(0, 0), size.grownBy(frame));
    whole.moveCenter(caller ? caller->frameGeometry().center() : area.center());
    // The largest left edge that still fits is right + 1 - width: 1120 for a window 800 wide on an
    // area from 0 to 1919. The inner max keeps the bounds in order, as std::clamp requires, and
    // puts a window wider than the area at its left edge.
    whole.moveLeft(std::clamp(whole.left(), area.left(), std::max(area.left(), area.right() + 1 - whole.width())));
    whole.moveTop(std::clamp(whole.top(), area.top(), std::max(area.top(), area.bottom() + 1 - whole.height())));
    move(whole.topLeft());
}

void Screen::keepOnDesktop() {
    const QScreen* desktop = screen();
    if (!desktop)
        return;
    const QScopedValueRollback<bool> placing(placing_, true);
    const QRect area = desktop->availableGeometry();
    const QMargins frame = frameOf(this, nullptr);
    const QSize room = area.size().shrunkBy(frame);
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room).expandedTo(minimumSize()));
    // Built from size() after the possible resize, and from the current corner, so a screen
    // already inside keeps its place.
    QRect whole(frameGeometry().topLeft(), size().grownBy(frame));
    const QPoint antes = whole.topLeft();
    whole.moveLeft(std::clamp(whole.left(), area.left(), std::max(area.left(), area.right() + 1 - whole.width())));
    whole.moveTop(std::clamp(whole.top(), area.top(), std::max(area.top(), area.bottom() + 1 - whole.height())));
    if (whole.topLeft() != antes)
        move(whole.topLeft());
}

bool Screen::previewKey(QKeyEvent*) {
    return false;
}

void Screen::formKeyPress(QKeyEvent* event) {
    // Leaves the key to keyPressEvent(), which then passes it to QDialog for its usual handling,
    // such as Esc.
    event->ignore();
}

bool Screen::closeQuery(int) {
    return true;
}

void Screen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and does not run the handler again.
    if (!event->spontaneous())
        runGuarded([this] { runShowHandler(this); });
}

void Screen::keyPressEvent(QKeyEvent* event) {
    // Accepted beforehand, so an override of formKeyPress() consumes the key unless it calls
    // ignore().
    event->accept();
    formKeyPress(event);
    if (!event->isAccepted())
        QDialog::keyPressEvent(event);
}

bool Screen::focusNextPrevChild(bool next) {
    QWidget* atual = focusWidget();
    if (!atual)
        return QDialog::focusNextPrevChild(next);
    // The fields the user can fill, in the focus chain's order from the screen on (so that an explicit
    // order reads the same from any field), then in the screen's reading order.
    QList<QWidget*> campos;
    // The focus chain is a ring, so the walk ends when it comes back to the screen.
    for (QWidget* w = this;;) {
        w = w->nextInFocusChain();
        if (!w || w == this)
            break;
        // The current control is kept even if it is read-only itself: its place in the order
        // decides which field comes next.
        if (w != atual && (w->window() != this || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus) ||
                           !w->isVisibleTo(this) || !w->isEnabled() || isReadOnlyField(w)))
            continue;
        if (!campos.contains(w))
            campos.append(w);
    }
    if (!campos.contains(atual))
        campos.append(atual);
    const QList<QWidget*> ordem = ordemDeLeitura(this, campos);
    const int aqui = int(ordem.indexOf(atual));
    if (ordem.size() > 1) {
        const int n = int(ordem.size());
        // Going back adds n - 1 instead of subtracting 1, so the remainder is never negative: from
        // index 0 of 4 fields, (0 + 3) % 4 gives the last one.
        QWidget* destino = ordem[(aqui + (next ? 1 : n - 1)) % n];
        destino->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

bool Screen::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // A screen that sizes or moves itself once shown (a group shown, a size of its own) stays whole on the
    // desktop too; what the user or the window manager does is theirs.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && !event->spontaneous() &&
        openedOnce_ && !placing_ && isWindow() && isVisible() && !isMaximized() && !isFullScreen())
        keepOnDesktop();
    if (event->type() == QEvent::WindowActivate && activateHandler_)
        runGuarded([this] {
            // Copied for the same reason as the show handler: it may replace itself while it runs.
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
        // Stays false when previewKey() throws, so the key still reaches the control.
        bool swallowed = false;
        runGuarded([&] { swallowed = previewKey(static_cast<QKeyEvent*>(event)); });
        if (swallowed)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Neither pointer may be null. The size stays as it is: a window larger than the area is aligned
// with its left or top edge.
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

bool isReadOnlyField(const QWidget* widget) {
    if (const auto* e = qobject_cast<const QLineEdit*>(widget))
        return e->isReadOnly();
    // Covers the date and time editors too, which derive from QAbstractSpinBox.
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(widget))
        return s->isReadOnly();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(widget))
        return t->isReadOnly();
    if (const auto* t = qobject_cast<const QTextEdit*>(widget))
        return t->isReadOnly();
    return false;
}

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isMemo(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

bool moveToNextGridColumn(QWidget* focused) {
    // Climbs from the control through its parents, so an editor inside a grid finds that grid. The
    // window itself is still tested before the climb stops; a null control gives false.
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
    // Follows the plain focus chain and, unlike Screen::focusNextPrevChild(), also stops on
    // read-only fields. Back at the start without a candidate, the focus stays put.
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
    // Tested before the memo rule, so a memo used as an editor inside a grid moves the column as
    // well.
    if (moveToNextGridColumn(focused))
        return false;
    if (isMemo(focused))
        return false;
    focusNextControl(focused);
    return true;
}

void listEnterRule(QKeyEvent* event, QWidget* focused) {
    if (!isEnterKey(event)) {
        // When called from formKeyPress(), this sends other keys on to QDialog, while an Enter
        // stays accepted and does not press the default button.
        event->ignore();
        return;
    }
    if (!moveToNextGridColumn(focused))
        focusNextControl(focused);
}

} // namespace ui
