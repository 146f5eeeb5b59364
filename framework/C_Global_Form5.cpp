/*
 * Builds the common frame of the plain screens: a tool bar panel, a thin separator and an empty
 * area for descendants.
 */
#include "framework/C_Global_Form5.h"

#include "framework/ToolBarPanel.h"

#include <QFrame>
#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // A vertical layout: widgets appear from top to bottom in the order they are added below.
    QVBoxLayout* root = layOutWithToolBarPanel(this);

    Panel_Separator_1 = new QFrame(this);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedHeight(4);
    root->addWidget(Panel_Separator_1);

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    root->addWidget(clientArea_, 1);
}
