#pragma once

#include <QScrollArea>

namespace ui {

// A page of a screen inside a scroll area that fills its tab. Its size hint is its content's whole size
// (a plain scroll area asks for a small fixed share of the desktop), so a screen built of such pages opens
// large enough to show them without scroll bars; they only scroll on a desktop too small for them.
class ScrollPage : public QScrollArea {
public:
    explicit ScrollPage(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// Drops the sizes that the layouts under root have kept. A page that has not been shown keeps what its
// layouts measured first: Qt refreshes them when the page shows, not when a control inside it changes later
// (a caption set, a control added). A screen built before it is shown calls this once it is complete, so that
// its opening size counts every page as it is.
void refreshLayoutSizes(QWidget* root);

// Fills the tab with a scroll page and returns the widget that holds the page's controls.
QWidget* makeScrollPage(QWidget* tab, QFrame::Shape frame = QFrame::NoFrame);

} // namespace ui
