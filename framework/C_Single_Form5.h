#pragma once

#include "framework/C_Global_Form5.h"

class QMenu;

namespace ui {
class MenuItem;
class SpeedButton;
} // namespace ui

// The plain screen: an Exit button and its menu entry, and the Enter rule with keys previewed: in a data
// grid Enter selects the next column (after the last, the first), in a memo it breaks the line, anywhere
// else it moves to the next control.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    // Steps that descendants extend, calling these first. FormCreate runs in the constructor and FormDestroy
    // in the destructor; FormShow is the screen's show handler.
    void FormCreate();
    virtual void FormShow(QObject* Sender);
    void FormDestroy();
    virtual bool FormKeyPress(QKeyEvent* event);

    void B_SairClick();
    void Sair1Click();

protected:
    bool previewKey(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void retranslateUi();
};
