/*
 * Provides the base window for report screens, with preview and print buttons and the export
 * routines. A click runs the handler held in visualizaClick_ or imprimeClick_; FormCreate has
 * replaced these with guarded versions, which go through executaGuardado before calling the saved
 * handler. One flag, BotaoClicado, serves both buttons, so only one job runs at a time. The
 * exports write a dataset to a spreadsheet or a report to a PDF file, directly or by way of a
 * modal export window.
 */
#include "framework/C_Print_Form5.h"

#include "framework/Planilha.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/report/Report.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Events.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/TestScript.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>

ui::ScreenRef<TF_Print_Form5> F_Print_Form5;

namespace {

const QString kSobrescrever =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

bool naoSobrescreve(const QString& arquivo) {
    return !PodeSobrescrever(arquivo);
}

// A text as a number under the module's settings (decimal separator, no grouping), as the spreadsheet
// reads a value typed into it.
bool lerNumero(const QString& texto, double* numero) {
    const QString t = texto.trimmed();
    const QChar separador = db::formatSettings().decimalSeparator;
    // With a comma as separator, "12,5" is read as 12.5, while "1.234" is refused and stays text
    // because its dot could be a grouping mark.
    if (t.isEmpty() || (separador != QLatin1Char('.') && t.contains(QLatin1Char('.'))))
        return false;
    for (const QChar c : t)
        if (c.isLetter() && c.toUpper() != QLatin1Char('E'))
            return false;
    bool ok = false;
    *numero = QLocale::c().toDouble(QString(t).replace(separador, QLatin1Char('.')), &ok);
    return ok;
}

// A text as a date, with or without its time, under the module's settings.
QVariant lerData(const QString& texto) {
    const db::FormatSettings& fs = db::formatSettings();
    const QString t = texto.trimmed();
    // The format must match the whole text, so a date followed by a time fails here and goes on to
    // the second format. A plain date is returned as a QDate, without an invented time.
    const QDate data = QDate::fromString(t, fs.shortDateFormat);
    if (data.isValid())
        return data;
    const QDateTime quando =
        QDateTime::fromString(t, fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat);
    if (quando.isValid())
        return quando;
    // An invalid QVariant means the text is not a date; the caller tests isValid.
    return QVariant();
}

} // namespace

bool PodeSobrescrever(const QString& arquivo) {
    // A path that does not exist yet is accepted without a question, since the second test runs
    // only when the file is there.
    return !QFileInfo::exists(arquivo) ||
           ui::messageBox(ui::MessageKind::Warning, kSobrescrever, ui::Button::Yes | ui::Button::No) !=
               ui::ModalResult::No;
}

QWidget* donoDasTelas() {
    ui::ModuleApplication* app = ui::ModuleApplication::instance();
    // Null when there is no module application; the preview and export windows are then created
    // without a parent.
    return app ? app->owner() : nullptr;
}

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);

    // The tool bar reads: preview, print, export and send (hidden), a divider, exit.
    const auto botao = [this](const char* name) {
        auto* button = new ui::SpeedButton(ToolBar1);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    B_Visualiza = botao("B_Visualiza");
    B_Imprime = botao("B_Imprime");
    B_Exportar = botao("B_Exportar");
    B_Envia = botao("B_Envia");
    // Taken once, before the insertions. If the exit button is at 0, the four buttons take 0 to 3,
    // the divider takes 4 and exit ends at 5.
    const int sair = ToolBar1->indexOf(B_Sair);
    ToolBar1->insertWidget(sair, B_Visualiza);
    ToolBar1->insertWidget(sair + 1, B_Imprime);
    ToolBar1->insertWidget(sair + 2, B_Exportar);
    ToolBar1->insertWidget(sair + 3, B_Envia);
    ToolButton1 = ToolBar1->insertDivider(sair + 4, QStringLiteral("ToolButton1"));
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);

    // The buttons' click events as a form definition binds them: the screen's handlers.
    visualizaClick_ = [this](QObject* sender) { B_VisualizaClick(sender); };
    imprimeClick_ = [this](QObject* sender) { B_ImprimeClick(sender); };
    ui::connectGuarded(B_Visualiza, &QToolButton::clicked, this, [this] {
        // The member is read at each click rather than connected directly, so the exchange made by
        // FormCreate takes effect. The local copy keeps the handler alive even if the member is
        // replaced while it runs.
        if (const ClickHandler handler = visualizaClick_)
            handler(B_Visualiza);
    });
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] {
        if (const ClickHandler handler = imprimeClick_)
            handler(B_Imprime);
    });

    // Named with its class because a derived screen's part does not exist yet at this point, so
    // only the texts of this level can be set.
    TF_Print_Form5::retranslateUi();
    FormCreate();
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Relatorio"));
    B_Visualiza->setText(tr("&Visualiza"));
    B_Visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Exportar->setText(tr("E&xportar"));
    B_Exportar->setToolTip(tr("Exportar"));
    B_Envia->setText(tr("&Envia"));
    B_Envia->setToolTip(tr("Enviar E-mail"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
}

// Saves the click handlers, then puts the guarded ones in their place; in the opposite order the
// guarded handler would end up calling itself. It must run once, after the constructor has set the
// handlers. On a second run the guarded handler would be saved as the screen's own, and a click
// would enter executaGuardado twice and abort on BotaoClicado.
void TF_Print_Form5::FormCreate() {
    ui::processPendingMessages();
    EventoVisualizaFilho = visualizaClick_;
    EventoImprimeFilho = imprimeClick_;
    visualizaClick_ = [this](QObject* sender) { ExecutaVisualiza(sender); };
    imprimeClick_ = [this](QObject* sender) { ExecutaImprime(sender); };
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::ExecutaVisualiza(QObject* Sender) {
    executaGuardado(Sender, EventoVisualizaFilho);
}

void TF_Print_Form5::ExecutaImprime(QObject* Sender) {
    executaGuardado(Sender, EventoImprimeFilho);
}

void TF_Print_Form5::executaGuardado(QObject* Sender, const ClickHandler& handler) {
    // The control that had the focus lets go first, so its pending edit is in its data; one that refuses
    // (a value out of its range) keeps the focus, and the work does not start on a value it refused.
    if (!ui::clearActiveControl(this))
        throw ui::Abort();
    // A handler may process events while it works, so another click can arrive before it ends. The
    // test comes before the guard is created; a refused click therefore does not reset the flag of
    // the job still running.
    if (BotaoClicado)
        throw ui::Abort();
    BotaoClicado = true;
    // Resets the flag on a throw as well; otherwise one failed report would block both buttons for
    // as long as the window lives.
    const auto libera = qScopeGuard([this] { BotaoClicado = false; });
    if (handler)
        handler(Sender);
}

void TF_Print_Form5::ToolButton6Click() {
    close();
}

QPrintDialog* TF_Print_Form5::PrintDialog1() {
    // The dialog and its printer are created at first use and then kept, so settings accepted once
    // are still there the next time. The dialog works on the printer held in printer_, which is
    // why the printer is made first.
    if (!printDialog_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printDialog_ = new QPrintDialog(printer_.get(), this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
        printDialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return printDialog_;
}

void TF_Print_Form5::B_ConfiguraClick() {
    ui::showModal(PrintDialog1());
}

void TF_Print_Form5::Preview(QObject*, report::Report* Report) {
    const std::unique_ptr<TF_Preview> tela(new TF_Preview(donoDasTelas()));
    F_Preview.set(tela.get());
    // Declared after the window, so it is destroyed first: F_Preview is cleared before the window
    // it points to is deleted. The window goes when this method returns, so Execute has to last as
    // long as the preview.
    const auto libera = qScopeGuard([] { F_Preview.clear(); });
    tela->Execute(Report);
}

void TF_Print_Form5::exportar_excel(db::Dataset* Q_Registro, const QString& caminho, int NumeroTotalColunas) {
    if (!Q_Registro)
        throw std::invalid_argument("No query to export");
    // Asked before any row is read; a refusal ends the export with no file written and no message.
    if (naoSobrescreve(caminho))
        return;
    planilha::Sheet folha;
    {
        // The inner block ends the busy cursor before the success message appears.
        ui::BusyCursor ampulheta;
        // Zero or a negative number means all fields, and a larger one is capped: 12 asked of a
        // query with 8 fields gives 8, while 5 gives the first five.
        const int colunas = NumeroTotalColunas > 0 ? std::min(NumeroTotalColunas, Q_Registro->fieldCount())
                                                   : Q_Registro->fieldCount();
        // The program's default column width, in characters.
        QList<double> larguras(colunas, 8.43);
        for (int c = 0; c < colunas; ++c) {
            const QString titulo = Q_Registro->field(c).displayName();
            folha.header << titulo;
            // An 8-character title keeps 8.43, while a 12-character one gives 12 + 3 = 15.
            if (larguras[c] < titulo.size())
                larguras[c] = titulo.size() + 3;
        }
        if (Q_Registro->isOpen() && !Q_Registro->isEmpty()) {
            // The walk moves the cursor of the caller's dataset; the bookmark puts it back on its
            // row after the last one is read.
            const db::Dataset::Bookmark onde = Q_Registro->bookmark();
            for (Q_Registro->first(); !Q_Registro->eof(); Q_Registro->next()) {
                QVariantList linha;
                for (int c = 0; c < colunas; ++c) {
                    const db::Field& campo = Q_Registro->field(c);
                    // A null becomes an empty cell and skips the text tests below.
                    if (campo.isNull()) {
                        linha << QVariant();
                        continue;
                    }
                    const QString texto = campo.asString();
                    // Widths only grow. From 15, a text of 15 characters changes nothing and one
                    // of 16 gives 16 + 5 = 21.
                    if (larguras[c] < texto.size())
                        larguras[c] = texto.size() + 5;
                    double numero = 0;
                    // The order settles the cell's type: number, then date, then text. The text
                    // only decides whether the cell is numeric; the value stored comes from the
                    // field itself.
                    if (lerNumero(texto, &numero)) {
                        linha << campo.asFloat();
                    } else if (const QVariant data = lerData(texto); data.isValid()) {
                        linha << data;
                    } else {
                        linha << texto;
                    }
                }
                folha.rows << linha;
            }
            Q_Registro->gotoBookmark(onde);
        }
        folha.widths = larguras;
        planilha::write(caminho, folha, planilha::formatOf(caminho));
    }
    ui::messageBox(ui::MessageKind::Information, kExportado);
}

// Writes the whole dataset without asking about an existing file, so a caller that wants the
// question must call PodeSobrescrever first.
void TF_Print_Form5::exportar_excel2(db::Dataset* Q_Registro, const QString& caminho) {
    try {
        if (!Q_Registro)
            throw std::invalid_argument("No query to export");
        planilha::Sheet folha = planilha::sheetOfDataset(*Q_Registro);
        folha.name = QStringLiteral("Relatório");
        planilha::write(caminho, folha, planilha::formatOf(caminho));
        if (ui::messageBox(ui::MessageKind::Confirmation,
                           QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                           ui::Button::Yes | ui::Button::No,
                           QStringLiteral(".:: Processo Concluído ::.")) == ui::ModalResult::Yes)
            AbrePlanilha(caminho);
    } catch (const ui::ScriptError&) {
        // These two handlers stand before the general one because clauses are tried in order; a
        // script error or an abort has to reach the caller and not end as a message box.
        throw;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        // Other standard exceptions stop here, the one for a null dataset included, so the caller
        // gets no sign of the failure beyond the message.
        ui::messageBox(ui::MessageKind::Information,
                       QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                                      "programa: Office ou OpenOffice."));
    }
}

void TF_Print_Form5::exportar_pdf(report::Report* ppRelatorio, const QString& caminho) {
    if (!ppRelatorio)
        throw std::invalid_argument("No report to export");
    if (naoSobrescreve(caminho))
        return;
    // A reference to the report's own settings: the PDF device, the file name and the suppressed
    // dialog stay on the report, as this method does not restore them.
    report::PrintSettings& impressao = ppRelatorio->printSettings();
    impressao.device = report::PrintSettings::Device::PdfFile;
    impressao.outputFile = caminho;
    impressao.showPrintDialog = false;
    ppRelatorio->print(this);
    ui::messageBox(ui::MessageKind::Information, kExportado);
}

void TF_Print_Form5::exportar_relatorio(db::Dataset* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    const std::unique_ptr<TF_RelatorioExportar> tela(new TF_RelatorioExportar(donoDasTelas()));
    F_RelatorioExportar.set(tela.get());
    // As in Preview, the shared reference is cleared before the window is deleted. The dataset and
    // the report are passed as plain pointers and must stay alive until the modal window closes.
    const auto libera = qScopeGuard([] { F_RelatorioExportar.clear(); });
    tela->Q_Registro = Q_Registro;
    tela->ppRelatorio = ppRelatorio;
    tela->NumeroTotalColunas = NumeroTotalColunas;
    ui::showModal(tela.get());
}

// The path is made absolute first, because a file URL built from a relative path would not locate
// the file. When the desktop cannot open it, the user gets a warning and nothing is thrown.
void AbrePlanilha(const QString& arquivo) {
    // The spreadsheet program the desktop associates with the file opens it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath())))
        ui::messageBox(
            ui::MessageKind::Warning,
            QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se "
                           "algum destes softwares estão instalado!"),
            ui::Button::Ok, QStringLiteral(".:: Advertência ::."));
}
