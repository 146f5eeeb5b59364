#pragma once

#include "framework/PesquisaDialogo.h"
#include "platform/ui/ScreenRef.h"

// A lookup dialog like TF_PesquisaGlobal5, with these differences: no OrderField; a ROWID column is offered
// and shown like any other; "Contendo" is the first operator; the search button sits in the search panel
// and a search never confirms by itself; Enter in the grid confirms the current row.
class TF_PesquisaGlobal2 : public TF_PesquisaGradeBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // Shows the rows of SQL and returns column ResultField (from 1) of the confirmed row, or Null.
    // DefaultOperator counts "Contendo" 1, "Iniciado" 2, "Finalizado" 3, "=" 4 ... "<>" 9.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    ui::SpeedButton* B_Pesquisa;

    void B_PesquisaClick();
    void DBGrid1KeyDown(QKeyEvent* event, bool* handled);
    void FormShow(QObject* Sender) override;

protected:
    void pesquisar() override { B_PesquisaClick(); }
};

// The shared instance, created at the module's start-up (its definition lives with the start-up).
extern ui::ScreenRef<TF_PesquisaGlobal2> F_PesquisaGlobal2;
