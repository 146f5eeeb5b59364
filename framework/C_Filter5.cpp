/*
 * Gives small parameter dialogs a tool bar with two buttons above an empty client area, and ends
 * them with Ok or Cancel. Either button first takes the focus off the current control, and the
 * dialog stays open when that does not succeed. Keys arrive through previewKey, and FormKeyPress
 * turns Enter into a move to the next field.
 */
#include "framework/C_Filter5.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalResult.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

TFilter5::TFilter5(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("Filter5"));
    setWindowTitle(QStringLiteral("Filter5"));
    setKeyPreview(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    ToolBar1 = new ui::ToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    SpeedButton2 = new ui::SpeedButton(ToolBar1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    ToolBar1->addWidget(SpeedButton2);
    SpeedButton1 = new ui::SpeedButton(ToolBar1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    ToolBar1->addWidget(SpeedButton1);
    root->addWidget(ToolBar1);
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    root->addWidget(clientArea_, 1);

    ui::connectGuarded(SpeedButton2, &QToolButton::clicked, this, &TFilter5::SpeedButton2Click);
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TFilter5::SpeedButton1Click);
    TFilter5::retranslateUi();
}

void TFilter5::retranslateUi() {
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Cancela"));
}

void TFilter5::changeEvent(QEvent* event) {
    ui::Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// A false result means the control kept the focus, so the dialog is not closed over an entry that
// was not accepted.
void TFilter5::SpeedButton2Click() {
    if (ui::clearActiveControl(this))
        done(ui::ModalResult::Ok);
}

void TFilter5::SpeedButton1Click() {
    if (ui::clearActiveControl(this))
        done(ui::ModalResult::Cancel);
}

// Returning false lets the key travel on to the focused control.
bool TFilter5::FormKeyPress(QKeyEvent* event) {
    if (!ui::isEnterKey(event))
        return false;
    QWidget* focused = QApplication::focusWidget();
    // Enter pressed while another window has the focus is left alone.
    if (!focused || focused->window() != this)
        return false;
    // The grid takes the key as well.
    if (ui::moveToNextGridColumn(focused))
        return false;
    try {
        ui::focusNextControl(focused);
    } catch (...) {
        // A control that will not let the focus go keeps it.
    }
    // Swallowed even when the focus could not move, so the control does not act on the Enter.
    return true;
}

bool TFilter5::previewKey(QKeyEvent* event) {
    return FormKeyPress(event);
}
