#pragma once

class QFrame;
class QVBoxLayout;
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
