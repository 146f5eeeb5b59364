/*
 * Provides a scroll area that asks for its content's full size, and helpers that fill a tab with
 * one and discard cached layout sizes.
 */
#include "platform/ui/ScrollPage.h"

#include <QLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ui {

ScrollPage::ScrollPage(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
}

QSize ScrollPage::sizeHint() const {
    if (!widget())
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    // The frame takes its width on both sides, so a frame of 1 adds 2 each way.
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(frame, frame);
}

void refreshLayoutSizes(QWidget* root) {
    // updateGeometry() makes parent layouts drop what they kept for each widget; invalidate() then
    // clears the layouts' own totals.
    for (QWidget* w : root->findChildren<QWidget*>())
        w->updateGeometry();
    for (QLayout* l : root->findChildren<QLayout*>())
        l->invalidate();
}

QWidget* makeScrollPage(QWidget* tab, QFrame::Shape frame) {
    auto* area = new ScrollPage(tab);
    area->setFrameShape(frame);
    auto* page = new QWidget(area);
    area->setWidget(page);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return page;
}

} // namespace ui
