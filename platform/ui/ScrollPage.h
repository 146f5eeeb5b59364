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

// Fills the tab with a scroll page and returns the widget that holds the page's controls.
QWidget* makeScrollPage(QWidget* tab, QFrame::Shape frame = QFrame::NoFrame);

} // namespace ui
