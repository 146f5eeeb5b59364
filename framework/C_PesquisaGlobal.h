#pragma once

#include "framework/PesquisaDialogo.h"
#include "platform/ui/ScreenRef.h"

#include <QPointer>
#include <QVariant>
#include <QVariantList>

class QLabel;

// The lookup dialog over a statement its caller loads into Query. With WordSearch the statement holds the
// parameter WordSearch, which the dialog fills with a LIKE pattern of the upper-cased typed text.
class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // Shows the dialog; on OK the result is column ResultField (from 1) of the current row and Results
    // holds every column of it; otherwise Null, and Results keeps the previous confirmation's values.
    QVariant Open();
    // Column index (from 1) of the last confirmed row.
    QVariant GetResults(int index) const;

    ui::DataGrid* DBGrid1;
    QFrame* Panel1;
    ui::Edit* Word_Search;
    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    ui::SpeedButton* B_Pesquisa;
    QMenu* PopupMenu2;
    ui::MenuItem* Pesquisar2;

    QVariantList Results;
    int ResultField = 1;
    bool WordSearch = false;
    QPointer<QWidget> TableForm;

    void B_PesquisaClick();
    void FormShow(QObject* Sender) override;
    void DBGrid1TitleClick(ui::DataGridColumn* Column);
    void Pesquisar2Click();
    void DBGrid1DblClick();
    void DBGrid3D1DblClick();

protected:
    void pesquisar() override { B_PesquisaClick(); }

private:
    void defineParametro();
};

// Sorts a grid's query by a clicked title, rewriting its statement as one line: the text before its first
// "where" (or "order by"), its condition, and "order by" the column, ascending or, when the statement is
// already sorted ascending by that column, descending. A statement that fails to open shows "Erro no
// filtro!" and gets its previous text and parameter values back.
void OrdenaTitulo(ui::DataGrid* Grid, ui::DataGridColumn* Column);

// The shared instance, created at the module's start-up (its definition lives with the start-up).
extern ui::ScreenRef<TF_PesquisaGlobal> F_PesquisaGlobal;
