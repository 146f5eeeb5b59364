#pragma once

#include <QVBoxLayout>

class QFrame;
class QWidget;

namespace ui {
class ToolBar;
}

// The white tool bar panel across the top of the base screens, with its bottom line.
struct ToolBarPanel {
    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    QFrame* Bevel_Panel;
};

// Builds the panel inside parent and adds it to layout.
ToolBarPanel makeToolBarPanel(QWidget* parent, QVBoxLayout* layout);

// Lays a base screen out as a column without margins or spacing with the panel at its top, hands the panel's
// parts to the screen's members of the same names and returns the column for the screen's own parts.
template <typename Screen> QVBoxLayout* layOutWithToolBarPanel(Screen* screen) {
    auto* root = new QVBoxLayout(screen);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    const ToolBarPanel panel = makeToolBarPanel(screen, root);
    screen->Panel_ToolBar = panel.Panel_ToolBar;
    screen->Panel_TopToolBar = panel.Panel_TopToolBar;
    screen->ToolBar1 = panel.ToolBar1;
    screen->Bevel_Panel = panel.Bevel_Panel;
    return root;
}
