/*
 * Builds a strip of nested frames: the white outer frame holds an inner frame with the tool bar
 * and, under it, a sunken horizontal line. Qt parentage owns the widgets, so the returned struct
 * only carries pointers, valid for as long as parent keeps its children.
 */
#include "framework/ToolBarPanel.h"

#include "platform/ui/Buttons.h"

#include <QFrame>
#include <QVBoxLayout>

ToolBarPanel makeToolBarPanel(QWidget* parent, QVBoxLayout* layout) {
    ToolBarPanel p;
    p.Panel_ToolBar = new QFrame(parent);
    p.Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    // A child widget does not paint its own Window colour unless auto fill is on, so the white
    // palette set below would stay invisible without this.
    p.Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = p.Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    p.Panel_ToolBar->setPalette(white);
    auto* panelLayout = new QVBoxLayout(p.Panel_ToolBar);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    p.Panel_TopToolBar = new QFrame(p.Panel_ToolBar);
    p.Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    auto* topLayout = new QVBoxLayout(p.Panel_TopToolBar);
    topLayout->setContentsMargins(0, 0, 0, 0);
    p.ToolBar1 = new ui::ToolBar(p.Panel_TopToolBar);
    p.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    topLayout->addWidget(p.ToolBar1);
    panelLayout->addWidget(p.Panel_TopToolBar);

    p.Bevel_Panel = new QFrame(p.Panel_ToolBar);
    p.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    p.Bevel_Panel->setFrameShape(QFrame::HLine);
    p.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    panelLayout->addWidget(p.Bevel_Panel);
    layout->addWidget(p.Panel_ToolBar);
    return p;
}
