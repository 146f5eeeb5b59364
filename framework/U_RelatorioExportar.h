#pragma once

#include "framework/C_Consult_Form5.h"
#include "platform/ui/ScreenRef.h"

class QComboBox;
class QFileDialog;
class QLabel;

namespace db {
class Dataset;
}
namespace report {
class Report;
}
namespace ui {
class Edit;
}

// Asks for a format ("Excel" or "PDF") and a path, and exports a query or a report there through a hidden
// print base of its own.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    QComboBox* cxComboFormaExportar;
    QLabel* Label1;
    QLabel* Label11;
    ui::Edit* caminho;
    ui::SpeedButton* b_arquivo;
    QFileDialog* SaveDialog1;

    db::Dataset* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    // Kept for the caller; the dialog does not use it.
    int NumeroTotalColunas = 0;

    void FormCreate();
    void FormDestroy();
    void FormShow(QObject* Sender) override;
    void b_arquivoClick();
    void B_LocalizaClick(QObject* Sender) override;

protected:
    void retranslateUi() override;
};

extern ui::ScreenRef<TF_RelatorioExportar> F_RelatorioExportar;
