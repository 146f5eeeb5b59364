#pragma once

#include "platform/ui/Screen.h"

class QKeyEvent;

namespace ui {
class SpeedButton;
class ToolBar;
} // namespace ui

// Base of the small modal parameter dialogs: OK and Cancel on a tool bar, keys previewed. Enter moves to
// the next control (in a data grid to the next column, after the last back to the first); with no focused
// control it does nothing.
class TFilter5 : public ui::Screen {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    ui::ToolBar* ToolBar1;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton1;

    // Both first take the focus off the current control, so its pending edit is written.
    void SpeedButton2Click();
    void SpeedButton1Click();
    // True when the key was swallowed.
    bool FormKeyPress(QKeyEvent* event);

    // Where a descendant puts its controls.
    QWidget* clientArea() const { return clientArea_; }

protected:
    // Keys are previewed: an Enter without a focused control never gets here and does nothing.
    bool previewKey(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void retranslateUi();

private:
    QWidget* clientArea_;
};
