/*
 * Runs a control's exit in one order, permission, commit, handler, whether the focus moves away by
 * itself (focusLeft()) or code takes it off (leave()). The first handles failures on the spot, the
 * second throws them to its caller. The other functions find the control that owns the focused
 * widget and sort controls into reading order by comparing the containers at which their paths
 * from the root part.
 */
#include "platform/ui/Focus.h"

#include "platform/ui/Guard.h"

#include <QFocusEvent>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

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
    // The flag is shared by all controls because the one that has just received the focus loses it
    // again here, and would otherwise run an exit of its own.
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
        // A copy is called because the handler may replace or detach itself through the setters,
        // which would destroy the function while it is running.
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
        // The focus is back in the control before the failure is handled, and the handling stays
        // inside the catch block, where the exception is still current.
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
    // clearFocus() can call focusLeft() before it returns; the flag keeps that call from running
    // the same exit a second time.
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
        // The window itself is still asked before the climb stops, but nothing above it is.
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
        // Unlike exitAwareOf(), a focused widget with no such owner is not lost: the function then
        // returns the widget itself.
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

namespace {

// The ancestors of w below raiz, raiz's child first, w last.
QList<QWidget*> caminhoAte(QWidget* raiz, QWidget* w) {
    QList<QWidget*> caminho;
    for (QWidget* p = w; p && p != raiz; p = p->parentWidget())
        caminho.prepend(p);
    return caminho;
}

// a before b in reading order among the children of one container.
bool antesNaLeitura(const QWidget* a, const QWidget* b) {
    const QRect ga = a->geometry();
    const QRect gb = b->geometry();
    // With heights 20 and 30, centres 9 apart share a row (18 < 20) and go by their left edges,
    // while centres 10 apart do not. Three controls 20 high with centres at 0, 8 and 16 show why
    // the relation is not transitive: neighbours share a row, the outer two do not.
    const int distancia = std::abs(ga.center().y() - gb.center().y());
    if (distancia * 2 < std::min(ga.height(), gb.height()))
        return ga.left() < gb.left();
    return ga.center().y() < gb.center().y();
}

} // namespace

QList<QWidget*> ordemDeLeitura(QWidget* raiz, const QList<QWidget*>& controles) {
    struct Item {
        QWidget* controle;
        QList<QWidget*> caminho;
        int indice;
    };
    QList<Item> itens;
    for (int i = 0; i < controles.size(); ++i)
        itens.append({controles[i], caminhoAte(raiz, controles[i]), i});
    const auto antes = [raiz](const Item& a, const Item& b) {
        // Geometry is relative to the parent, so only siblings can be compared. The paths
        // panel/left/edit and panel/right/box part at level 1, and the positions of left and right
        // decide.
        int nivel = 0;
        while (nivel < a.caminho.size() && nivel < b.caminho.size() && a.caminho[nivel] == b.caminho[nivel])
            ++nivel;
        // One control contains the other, or both are the same, so there are no siblings to
        // compare and the given order stands.
        if (nivel >= a.caminho.size() || nivel >= b.caminho.size())
            return a.indice < b.indice;
        QWidget* pai = nivel == 0 ? raiz : a.caminho[nivel - 1];
        // A container whose screen set its order explicitly, anywhere above the two, keeps that order.
        for (QWidget* p = pai; p; p = p == raiz ? nullptr : p->parentWidget())
            if (p->property(kOrdemTabExplicita).toBool())
                return a.indice < b.indice;
        const QWidget* pa = a.caminho[nivel];
        const QWidget* pb = b.caminho[nivel];
        if (antesNaLeitura(pa, pb))
            return true;
        if (antesNaLeitura(pb, pa))
            return false;
        return a.indice < b.indice;
    };
    // Insertion sort: the row rule is not transitive in every layout, and the lists are short.
    for (int i = 1; i < itens.size(); ++i)
        for (int j = i; j > 0 && antes(itens[j], itens[j - 1]); --j)
            itens.swapItemsAt(j, j - 1);
    QList<QWidget*> ordem;
    for (const Item& item : itens)
        ordem.append(item.controle);
    return ordem;
}

} // namespace ui
