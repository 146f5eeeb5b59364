#pragma once

#include "platform/ui/Screen.h"

class QFrame;

namespace ui {
class ToolBar;
}

// Root of the plain screens: a white tool bar panel across the top, with its bottom line, and below it the
// screen's own area (clientArea()).
class TF_Global_Form5 : public ui::Screen {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    QFrame* Panel_Separator_1;

    // Where a descendant puts its controls.
    QWidget* clientArea() const { return clientArea_; }

private:
    QWidget* clientArea_;
};
