/*
 * Lets the user pick a format and a path, then hands a query or a report to a separate print form
 * that writes the file. The constructor builds the controls and creates that print form through
 * FormCreate, and the destructor destroys it through FormDestroy, so exports can run only while
 * this dialog exists. The path comes from typing or from the file dialog behind the "..." button.
 * B_LocalizaClick, the inherited action relabelled "Salvar", checks the path and starts the
 * export.
 */
#include "framework/U_RelatorioExportar.h"

#include "framework/C_Print_Form5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

ui::ScreenRef<TF_RelatorioExportar> F_RelatorioExportar;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));

    auto* layout = new QGridLayout(clientArea());
    Label1 = new QLabel(clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    cxComboFormaExportar = new QComboBox(clientArea());
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label11 = new QLabel(clientArea());
    Label11->setObjectName(QStringLiteral("Label11"));
    caminho = new ui::Edit(clientArea());
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setMinimumWidth(320);
    b_arquivo = new ui::SpeedButton(clientArea());
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(cxComboFormaExportar, 0, 1);
    layout->addWidget(Label11, 1, 0);
    layout->addWidget(caminho, 1, 1);
    layout->addWidget(b_arquivo, 1, 2);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    // The export asks its own question before replacing a file.
    SaveDialog1->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);

    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    ui::connectGuarded(b_arquivo, &QToolButton::clicked, this, &TF_RelatorioExportar::b_arquivoClick);

    // Runs after the labels exist, since it sets their texts. The class name is spelled out
    // because a virtual call made in a constructor does not reach a derived override.
    TF_RelatorioExportar::retranslateUi();
    FormCreate();
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    FormDestroy();
}

void TF_RelatorioExportar::retranslateUi() {
    TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Exportar"));
    Label1->setText(tr("Formato"));
    Label11->setText(tr("Caminho"));
    B_Localiza->setText(tr("&Salvar"));
    B_Localiza->setToolTip(tr("Salvar"));
}

void TF_RelatorioExportar::FormCreate() {
    // The export routines are the print base's: a hidden instance of it lives as long as this dialog.
    F_Print_Form5.set(new TF_Print_Form5(donoDasTelas()));
}

void TF_RelatorioExportar::FormDestroy() {
    F_Print_Form5.destroy();
}

// Each showing starts again at the first format, while the path typed earlier stays.
void TF_RelatorioExportar::FormShow(QObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    cxComboFormaExportar->setCurrentIndex(0);
}

// Cancelling the dialog leaves the path as it was.
void TF_RelatorioExportar::b_arquivoClick() {
    if (ui::showModal(SaveDialog1) == ui::ModalResult::Ok && !SaveDialog1->selectedFiles().isEmpty())
        caminho->setText(SaveDialog1->selectedFiles().constFirst());
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    // Without a path nothing is exported: the user is told and the focus goes to the field to fill
    // in.
    if (caminho->text().isEmpty()) {
        ui::messageBox(
            ui::MessageKind::Information,
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    // Index 0 is "Excel" because of the order of addItems in the constructor, so a change in that
    // order must be made here too. Q_Registro and ppRelatorio are null until they are assigned
    // from outside; the Excel branch uses the first and the PDF branch the second.
    if (cxComboFormaExportar->currentIndex() == 0)
        F_Print_Form5->exportar_excel2(Q_Registro, caminho->text());
    else
        F_Print_Form5->exportar_pdf(ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
}
