#pragma once

#include "platform/ui/ScreenRef.h"

#include "framework/C_PesquisaGlobal5.h"

// A lookup dialog like TF_PesquisaGlobal5, with these differences: no OrderField; a ROWID column is offered
// and shown like any other; "Contendo" is the first operator; the search button sits in the search panel
// and a search never confirms by itself; Enter in the grid confirms the current row.
class TF_PesquisaGlobal2 : public ui::Screen {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // Shows the rows of SQL and returns column ResultField (from 1) of the confirmed row, or Null.
    // DefaultOperator counts "Contendo" 1, "Iniciado" 2, "Finalizado" 3, "=" 4 ... "<>" 9.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    QString Predicado(const QString& operador, const QString& valor);

    db::Query* Query;
    ui::DataSource* DataSource1;
    ui::DataGrid* DBGrid1;
    QFrame* Panel1;
    ui::Edit* Word_Search;
    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    ui::SpeedButton* B_Pesquisa;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Tabela;
    QMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    QMenu* PopupMenu2;
    ui::MenuItem* Localizar1;

    void B_OKClick();
    void B_CancelaClick();
    void B_PesquisaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(ui::DataGridColumn* Column);
    void DBGrid1KeyDown(QKeyEvent* event, bool* handled);
    void Word_SearchKeyDown(QKeyEvent* event, bool* handled);
    void FormShow(QObject* Sender);
    void Pesquisar1Click();
    void Localizar1Click();
    void OK1Click();
    void Cancela1Click();
    void DBGrid3D1DblClick();
    void B_SairClick();
    void B_SairClick2();

private:
    CaixaPesquisa caixa() const;
    QList<ColunaPesquisa> colunas_;
    QString valorPredicado_;
};

// The shared instance, created at the module's start-up (its definition lives with the start-up).
extern ui::ScreenRef<TF_PesquisaGlobal2> F_PesquisaGlobal2;
