/*
 * Builds the common part of the consult screens: it adds its buttons to the base class's tool bar,
 * sets their captions and tooltips, and sorts a grid's query when a column title is clicked. The
 * constructor connects only the search click; the other buttons are just created.
 */
#include "framework/C_Consult_Form5.h"

#include "framework/ClausulasSQL.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"

#include <QFrame>
#include <QPrintDialog>
#include <QPrinter>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    // The tool bar reads: exit, a divider, search, details, print, chart (hidden).
    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    const auto botao = [this](const char* name) {
        auto* button = new ui::SpeedButton(ToolBar1);
        button->setObjectName(QLatin1String(name));
        ToolBar1->addWidget(button);
        return button;
    };
    B_Localiza = botao("B_Localiza");
    b_detalhe = botao("b_detalhe");
    b_imprime = botao("b_imprime");
    b_grafico = botao("b_grafico");
    b_grafico->setVisible(false);

    // The lambda calls the virtual B_LocalizaClick, so a descendant's override runs on the click
    // without a second connection.
    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(B_Localiza); });

    // A descendant's override is not reached from here, so it must set its own texts in its own
    // constructor.
    TF_Consult_Form5::retranslateUi();
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
}

// Printer and dialog are made together on the first call and reused, so a screen that never prints
// builds neither.
QPrintDialog* TF_Consult_Form5::PrintDialog1() {
    if (!printDialog_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printDialog_ = new QPrintDialog(printer_.get(), this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    ui::clearActiveControl(this);
}

void TF_Consult_Form5::CliqueTitulo(ui::DataGridColumn* Column) {
    ui::BusyCursor ampulheta;
    auto* query = qobject_cast<db::Query*>(Column->grid()->dataset());
    // The cast gives null for a grid without a dataset or with another kind of dataset; the click
    // then sorts nothing.
    if (!query)
        return;
    OrdenaConsulta(*query, Column->fieldName(), QString(), MarcadorWhere::SemOrderBy);
}
