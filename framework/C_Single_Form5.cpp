/*
 * Sets up the plain screen: an exit button, a context menu with the same exit entry, and the hooks
 * that derived screens extend. The constructor creates the controls first, then connects them,
 * sets their texts and runs FormCreate. From then on, events reach the virtual FormShow,
 * FormKeyPress and retranslateUi.
 */
#include "framework/C_Single_Form5.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Events.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setKeyPreview(true);

    B_Sair = new ui::SpeedButton(ToolBar1);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    ToolBar1->addWidget(B_Sair);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new ui::MenuItem(PopupMenu3);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    PopupMenu3->addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    ui::connectGuarded(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });

    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    ui::connectGuarded(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    // The call goes through the virtual FormShow at show time, so a derived screen's override
    // runs, not the empty one here.
    setShowHandler([this](QObject* sender) { FormShow(sender); });

    // A derived override cannot run yet, as its controls do not exist; a derived constructor has
    // to set its own texts.
    TF_Single_Form5::retranslateUi();
    // Pending messages are processed here, before the body of a derived constructor has started.
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5() {
    FormDestroy();
}

void TF_Single_Form5::retranslateUi() {
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::changeEvent(QEvent* event) {
    TF_Global_Form5::changeEvent(event);
    // Here the call is virtual, so the derived screen's texts change too.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_Single_Form5::FormCreate() {
    ui::processPendingMessages();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy() {}

bool TF_Single_Form5::FormKeyPress(QKeyEvent* event) {
    return ui::previewEnterRule(event, QApplication::focusWidget());
}

bool TF_Single_Form5::previewKey(QKeyEvent* event) {
    return FormKeyPress(event);
}

void TF_Single_Form5::B_SairClick() {
    close();
}

void TF_Single_Form5::Sair1Click() {
    // Going through the button gives both exits the same path to close().
    B_Sair->click();
}
