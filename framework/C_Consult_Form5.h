#pragma once

#include "framework/C_Single_Form5.h"

#include <memory>

class QFrame;
class QPrintDialog;
class QPrinter;

namespace ui {
class DataGridColumn;
}

// Base of the consult screens: a search button whose click first takes the focus off the current control
// (derived screens search after calling it), detail, print and chart buttons, and the title-click sort of
// the marker convention.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QFrame* ToolButton1;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
    ui::SpeedButton* b_grafico;
    QPrintDialog* PrintDialog1();

    virtual void B_LocalizaClick(QObject* Sender);
    // Sorts the query behind the column's grid by the column's field.
    void CliqueTitulo(ui::DataGridColumn* Column);

protected:
    void retranslateUi() override;

private:
    std::unique_ptr<QPrinter> printer_;
    QPrintDialog* printDialog_ = nullptr;
};
