#pragma once

#include "framework/PesquisaPalavras.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRef.h"

#include <QList>
#include <QVariant>

class QFrame;
class QMenu;
class QRadioButton;

namespace db {
class Query;
}
namespace ui {
class ComboBox;
class DataGrid;
class DataGridColumn;
class DataSource;
class Edit;
class MenuItem;
class SpeedButton;
class ToolBar;
} // namespace ui

// pgWordSearch shows the word-search panel.
enum pgStyle { pgSingle, pgWordSearch };

// The shared lookup dialog the screens open: the rows of a statement, a word search on one of its columns
// and a title sort, both written between the statement's markers; returns a column of the row the user
// confirms. A column named ROWID (any case) counts in ResultField and DefaultField but is neither offered
// nor shown.
class TF_PesquisaGlobal5 : public ui::Screen {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Shows the rows of SQL (ordered by the column OrderField when given) and returns column ResultField
    // (from 1, in statement order) of the confirmed row, or Null when the user cancels. DefaultField
    // (counted like ResultField) and DefaultOperator (from 1: "Iniciado" ... "<>") choose the search's
    // initial column and operator. A statement the database refuses fails before the dialog is shown.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);
    // The condition after the column expression; the value it binds is kept for the search.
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
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Tabela;
    QMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    QMenu* PopupMenu2;
    ui::MenuItem* Localizar1;
    // The style of the last Open, for FormShow: 1 word search, 0 plain.
    int Tag = 0;

    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(ui::DataGridColumn* Column);
    void Word_SearchChange();
    void Word_SearchKeyDown(QKeyEvent* event, bool* handled);
    void FormShow(QObject* Sender);
    void QueryAfterOpen();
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
extern ui::ScreenRef<TF_PesquisaGlobal5> F_PesquisaGlobal5;
