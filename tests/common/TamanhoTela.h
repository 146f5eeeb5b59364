#pragma once

// Whether a screen shows its controls whole on the 1366 x 768 desktop the tests run on: as it opens by itself
// (where no window manager maximises it) and maximised by a window manager.

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace tamanho_tela {

// What a window manager leaves to a maximised window on that desktop: the title bar and a panel less.
inline QSize maximizada() {
    return QApplication::primaryScreen()->size() - QSize(0, 30 + 40);
}

inline QString nome(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Brings the tab pages that hold the widget to the front.
inline void mostraPagina(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
                abas->setCurrentWidget(p);
}

inline void assenta() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// Inside a list of rows (a grid, a list box) the rows scroll by design: what is there is not looked at.
inline bool dentroDeLista(const QWidget* w, const QWidget* tela) {
    for (const QWidget* p = w->parentWidget(); p && p != tela; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    return false;
}

// What cannot be seen at the screen's present size, each tab page in turn: a page that must scroll, tabs
// that do not all fit their bar, a control reaching past the one that holds it and a control given less than
// the least size it needs (a radio button whose text is cut). Empty when all shows.
inline QStringList ConteudoEscondido(QWidget* tela) {
    QStringList problemas;
    const auto nota = [&problemas](const QString& texto) {
        if (!problemas.contains(texto))
            problemas << texto;
    };
    QList<QWidget*> paginas{tela};
    for (QTabWidget* abas : tela->findChildren<QTabWidget*>())
        for (int i = 0; i < abas->count(); ++i)
            paginas << abas->widget(i);
    for (QWidget* pagina : paginas) {
        mostraPagina(pagina);
        assenta();
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->isWindow() || dentroDeLista(w, tela))
                continue;
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                if (area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0)
                    nota(QStringLiteral("%1 rola (%2 x %3 em %4 x %5)")
                             .arg(nome(area->widget() ? area->widget() : area))
                             .arg(area->widget() ? area->widget()->minimumSizeHint().width() : 0)
                             .arg(area->widget() ? area->widget()->minimumSizeHint().height() : 0)
                             .arg(area->viewport()->width())
                             .arg(area->viewport()->height()));
                continue;
            }
            // A grid's rows and columns are data, which scrolls by design.
            if (qobject_cast<QAbstractItemView*>(w))
                continue;
            if (auto* barra = qobject_cast<QTabBar*>(w)) {
                for (QToolButton* seta : barra->findChildren<QToolButton*>())
                    if (seta->isVisible())
                        nota(QStringLiteral("as abas de %1 não cabem").arg(nome(barra->parentWidget())));
                continue;
            }
            QWidget* pai = w->parentWidget();
            // The content of a scroll area is judged by its scroll bars above.
            if (pai->parentWidget() && qobject_cast<QAbstractScrollArea*>(pai->parentWidget()))
                continue;
            if (qobject_cast<QAbstractScrollArea*>(pai))
                continue;
            if (!pai->rect().contains(w->geometry()))
                nota(QStringLiteral("%1 passa da borda de %2").arg(nome(w), nome(pai)));
            // The inner parts of Qt's own controls ("qt_spinbox_lineedit") are the control's to place.
            else if (!w->objectName().startsWith(QLatin1String("qt_")) &&
                     w->sizePolicy().verticalPolicy() != QSizePolicy::Ignored &&
                     w->height() < w->minimumSizeHint().height())
                nota(QStringLiteral("%1 espremido (%2 de %3 de altura)")
                         .arg(nome(w))
                         .arg(w->height())
                         .arg(w->minimumSizeHint().height()));
        }
    }
    return problemas;
}

// The screen, shown, as it is on opening without a window manager (the maximised state has no effect
// there) and then maximised by one: what each hides, the first prefixed "sem:", the second "max:". The size
// it opens at must fit the desktop.
inline QStringList ProblemasAoAbrir(QWidget* tela) {
    QStringList problemas;
    assenta();
    const QSize desktop = QApplication::primaryScreen()->size();
    // The size the screen gave itself before any maximising.
    const QSize aberta = tela->isMaximized() ? tela->normalGeometry().size() : tela->size();
    if (aberta.width() > desktop.width() || aberta.height() > desktop.height())
        problemas << QStringLiteral("sem: abre com %1 x %2").arg(aberta.width()).arg(aberta.height());
    // Opened whole, its frame included, on the desktop's free area.
    const QRect livre = QApplication::primaryScreen()->availableGeometry();
    if (!tela->isMaximized() && !livre.contains(tela->frameGeometry()))
        problemas << QStringLiteral("sem: abre em %1,%2 com %3 x %4, fora de %5 x %6")
                         .arg(tela->frameGeometry().x())
                         .arg(tela->frameGeometry().y())
                         .arg(tela->frameGeometry().width())
                         .arg(tela->frameGeometry().height())
                         .arg(livre.width())
                         .arg(livre.height());
    tela->setWindowState(Qt::WindowNoState);
    tela->resize(aberta);
    for (const QString& p : ConteudoEscondido(tela))
        problemas << QStringLiteral("sem: ") + p;
    tela->resize(maximizada());
    for (const QString& p : ConteudoEscondido(tela))
        problemas << QStringLiteral("max: ") + p;
    return problemas;
}

} // namespace tamanho_tela
