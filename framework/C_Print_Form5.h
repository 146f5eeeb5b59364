#pragma once

#include "framework/C_Single_Form5.h"
#include "platform/ui/ScreenRef.h"

#include <QString>
#include <functional>
#include <memory>

class QFrame;
class QPrintDialog;
class QPrinter;

namespace db {
class Dataset;
class Query;
} // namespace db

namespace report {
class Report;
}

// Base of the report and file-generator screens: a tool bar with a preview and a print button (a
// generator's "&Gerar Arquivo" is one of them), the Enter rule of the plain screens, and routines that
// preview a report or export a query to a spreadsheet or a report to a PDF file.
//
// The two buttons' clicks are guarded: a click first takes the focus off the current control, so that its
// pending edit reaches its data; a click of either button that arrives while the work of either still runs
// (it can, when that work lets window messages through) is dropped silently. Derived screens put their
// work in B_VisualizaClick and B_ImprimeClick; calling those methods directly bypasses the guard.
class TF_Print_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    using ClickHandler = std::function<void(QObject* Sender)>;

    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar;
    ui::SpeedButton* B_Envia;
    QFrame* ToolButton1;

    // Slots a derived screen may use; no routine of the base reads them.
    db::Query* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    void ToolButton6Click();
    // The printer dialog with a page range.
    void B_ConfiguraClick();
    QPrintDialog* PrintDialog1();
    // Saves the buttons' click handlers and puts the guard in their place; runs once, when the screen is
    // created.
    void FormCreate();
    void FormShow(QObject* Sender) override;
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);

    // Shows the report in a preview window owned by the module, released afterwards also on failure.
    void Preview(QObject* Sender, report::Report* Report);

    // The rows of Q_Registro (the first NumeroTotalColunas columns; 0: all) into a workbook at caminho,
    // after asking whether to replace an existing file; a cell is a number when its text reads as one, else
    // a date when it reads as one, else text.
    void exportar_excel(db::Dataset* Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // The rows of Q_Registro into a workbook at caminho, cells typed by their fields; offers to open it.
    // Failures are reported with a message and go no further.
    void exportar_excel2(db::Dataset* Q_Registro, const QString& caminho);
    // Prints the report to a PDF file at caminho, after asking whether to replace an existing file.
    void exportar_pdf(report::Report* ppRelatorio, const QString& caminho);
    // The export dialog for a query and a report.
    void exportar_relatorio(db::Dataset* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);

    bool botaoClicado() const { return BotaoClicado; }

protected:
    void retranslateUi() override;

private:
    void ExecutaVisualiza(QObject* Sender);
    void ExecutaImprime(QObject* Sender);
    void executaGuardado(QObject* Sender, const ClickHandler& handler);

    bool BotaoClicado = false;
    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;
    // The click events of the two buttons.
    ClickHandler visualizaClick_;
    ClickHandler imprimeClick_;
    std::unique_ptr<QPrinter> printer_;
    QPrintDialog* printDialog_ = nullptr;
};

// Opens a workbook with the program the desktop associates with it; a warning when there is none.
void AbrePlanilha(const QString& arquivo);

// True when the file may be written: it does not exist, or the user agreed to replace it.
bool PodeSobrescrever(const QString& arquivo);

// The owner of the module's screens (the module application's hidden parent), or none outside it.
QWidget* donoDasTelas();

extern ui::ScreenRef<TF_Print_Form5> F_Print_Form5;
