/*
 * Builds a standard A4 report page and offers it in a preview window or as a PDF file. The
 * constructor lays out the header and footer bands and hooks two before-print callbacks, which
 * both lead to a logo load that is tried once. Preview creates the window, adds its own save
 * button to the toolbar and blocks until the window closes. That button asks for a file name,
 * confirms a replacement and ends in SalvaPDF, which can also be called directly.
 */
#include "framework/U_Relatorio_Default5.h"

#include "framework/U_Preview.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/ModuleApplication.h"
#include "routines/Rotinas.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStyle>
#include <QToolBar>
#include <memory>
#include <stdexcept>

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* parent) : report::Report(parent) {
    setObjectName(QStringLiteral("Relatorio_Default5"));
    page().paper = QPageSize::A4;
    page().orientation = report::Orientation::Portrait;
    page().margins = QMarginsF(10, 10, 10, 10);
    setPrintIfEmpty(true);
    setTitle(tr("Visualização"));

    QRBand2 = &addBand(report::BandKind::PageHeader, QStringLiteral("QRBand2"));
    QRBand2->setHeight(20);
    QRBand2->setPrintOnFirstPage(true);
    QRImage1 = QRBand2->add<report::Image>(QStringLiteral("QRImage1"));
    QRImage1->setGeometry(0, 1, 36, 16);
    QRImage1->setStretch(true);
    QRLabel1 = QRBand2->addLabel(QStringLiteral("QRLabel1"), tr("Título do Relatório"), 40, 6);
    QRLabel1->setFontSize(14);
    QRLabel1->setHeight(8);
    QRLabel1->setAlignment(report::Align::Right);
    QRLabel1->setAlignToBand(true);
    // The line sits at 18, just under the logo, which ends at 1 + 16 = 17, and inside the band
    // height of 20.
    QRShape2 = QRBand2->addLine(QStringLiteral("QRShape2"), 0, 18, QRBand2->width());

    QRBand4 = &addBand(report::BandKind::PageFooter, QStringLiteral("QRBand4"));
    QRBand4->setHeight(8);
    QRBand4->setPrintOnLastPage(true);
    ShapeRodape = QRBand4->addLine(QStringLiteral("ShapeRodape"), 0, 0, QRBand4->width());
    // Puts a footer element on the common text row: top 2.5 plus height 4 ends at 6.5, inside the
    // band height of 8. The texts are added at 0, 0 and get their real place here.
    const auto rodape = [](report::TextElement* e, double left, double width) {
        e->setGeometry(left, 2.5, width, 4);
        e->setFontSize(8);
    };
    QRLabel4 =
        QRBand4->addLabel(QStringLiteral("QRLabel4"), QStringLiteral(" KORVA - Sistemas Corporativos"), 0, 0);
    rodape(QRLabel4, 0, 70);
    QRLabel4->setAlignToBand(true);
    QRLabel5 = QRBand4->addLabel(QStringLiteral("QRLabel5"), tr("Emissão:"), 0, 0);
    rodape(QRLabel5, 95, 14);
    QRSysData1 = QRBand4->addSysData(QStringLiteral("QRSysData1"), report::SysDataKind::DateTime, 0, 0);
    rodape(QRSysData1, 109, 34);
    QRLabel6 = QRBand4->addLabel(QStringLiteral("QRLabel6"), tr("Página:"), 0, 0);
    rodape(QRLabel6, 160, 14);
    QRSysData2 = QRBand4->addSysData(QStringLiteral("QRSysData2"), report::SysDataKind::PageNumber, 0, 0);
    // The last field ends at 174 + 16 = 190, the A4 width of 210 less the two margins of 10.
    rodape(QRSysData2, 174, 16);
    QRSysData2->setAlignment(report::Align::Right);
    QRSysData2->setAlignToBand(true);

    setBeforePrint([this](report::Report& r) { QuickRepBeforePrint(r); });
    QRBand2->setBeforePrint([this](report::Band& band, bool& print) { QRBand2BeforePrint(band, print); });
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::CarregaLogotipo() {
    // A hidden logo returns before the tag is set, so it can still be loaded if it is made visible
    // later.
    if (!QRImage1->isVisible() || QRImage1Tag != 0)
        return;
    // Set before the attempt, so a load that fails is not repeated for every page header.
    QRImage1Tag = 1;
    try {
        QRImage1->setPicture(BuscaLogotipoEmpresa());
    } catch (...) {
        // The header prints without a logo.
    }
}

void TF_Relatorio_Default5::QuickRepBeforePrint(report::Report&) {
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint(report::Band&, bool&) {
    CarregaLogotipo();
}

void TF_Relatorio_Default5::Preview() {
    QWidget* owner = ui::ModuleApplication::instance() ? ui::ModuleApplication::instance()->owner() : nullptr;
    // The unique_ptr deletes the window when this method ends, although the window may also have a
    // parent.
    auto preview = std::make_unique<TF_Preview>(owner);
    F_Preview.set(preview.get());
    // Declared after preview and so destroyed before it: F_Preview is cleared while the window
    // still exists, also when an exception leaves this method.
    const auto limpa = qScopeGuard([] { F_Preview.clear(); });
    TF_Preview* janela = preview.get();

    // The preview opens on the whole page (the second entry of its zoom list).
    janela->setShowHandler([janela, mostra = janela->takeShowHandler()](QObject* sender) {
        // The window's earlier show handler runs first, so the zoom set below is the one that
        // stays.
        if (mostra)
            mostra(sender);
        janela->AdrockComboBox1->setCurrentIndex(1);
        // Called directly because the combo box signals no change when its index is already 1.
        janela->AdrockComboBox1Change(1);
    });

    auto* salva = new ui::SpeedButton(janela->ToolBar1);
    salva->setObjectName(QStringLiteral("B_SalvaPDF"));
    salva->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    salva->setIcon(janela->style()->standardIcon(QStyle::SP_DialogSaveButton));
    salva->setText(tr("&Salvar"));
    salva->setToolTip(tr("Salvar em PDF"));
    QAction* depois = nullptr;
    const QList<QAction*> acoes = janela->ToolBar1->actions();
    // Looks for the action that follows B_Imprime, because insertWidget places the button before
    // the action it is given. With B_Imprime at index 1, depois becomes action 2. If B_Imprime is
    // the last action or is not found, depois stays null and the button goes to the end.
    for (qsizetype i = 0; i + 1 < acoes.size(); ++i)
        if (janela->ToolBar1->widgetForAction(acoes[i]) == janela->B_Imprime)
            depois = acoes[i + 1];
    janela->ToolBar1->insertWidget(depois, salva);
    // The lambda may hold both pointers because Execute returns only after the window closes, and
    // the window is deleted before Preview returns.
    ui::connectGuarded(salva, &QToolButton::clicked, janela, [this, janela] { SalvaPDFClick(janela); });

    janela->Execute(this);
}

void TF_Relatorio_Default5::SalvaPDFClick(QWidget* janela) {
    QFileDialog dialogo(janela);
    dialogo.setObjectName(QStringLiteral("SaveDialog"));
    dialogo.setWindowTitle(tr("Salvar em PDF"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Our own question is the only one before a file is replaced.
    dialogo.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialogo.setNameFilters({QStringLiteral("PDF (*.pdf)")});
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    if (ui::showModal(&dialogo) != ui::ModalResult::Ok || dialogo.selectedFiles().isEmpty())
        return;
    const QString arquivo = dialogo.selectedFiles().constFirst();
    // The question appears only when the file exists, and any answer but Yes leaves without
    // writing.
    if (QFileInfo::exists(arquivo) &&
        ui::messageBox(ui::MessageKind::Confirmation,
                       QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                       ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        return;
    ui::BusyCursor busy;
    SalvaPDF(arquivo);
}

// Asks nothing about an existing file; the confirmation belongs to SalvaPDFClick.
void TF_Relatorio_Default5::SalvaPDF(const QString& arquivo) {
    printToPdf(arquivo);
}
