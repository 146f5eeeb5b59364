#pragma once

#include "platform/ui/Screen.h"

#include <QString>
#include <functional>
#include <memory>

class QFrame;
class QMenu;
class QWidget;

namespace db {
class Dataset;
class Query;
class UpdateSql;
} // namespace db
namespace ui {
class DataGrid;
class DataGridColumn;
class DataSource;
class GridBandedTableView;
class GridColumn;
class GridTableView;
class MenuItem;
class SpeedButton;
class ToolBar;
} // namespace ui

class TF_EntryGrid5;

// The filter dialog as a list screen uses it (TF_FiltroGlobal2 unless a test puts another in its place).
class FiltroDaLista {
public:
    virtual ~FiltroDaLista() = default;
    // The dialog's criteria rows (its Q_Criterio).
    virtual db::Dataset& criterios() = 0;
    // Shows the dialog over the list's main query and applies the filter when the user confirms.
    virtual void Filtro(db::Query& MTable) = 0;
    // The filter was applied.
    virtual bool OK() const = 0;
};

// Base of the list screens: the main query MainTable (cached updates, UPD_MainTable, DS_MainTable) shown
// in a grid of the descendant, a tool bar with New, Change, Delete, Locate, Filter, Print and Exit whose
// states follow the user's rights and the current row, the saved filter criteria and the title-click sort.
// Creating a list switches the module's audit log on. Keys are not previewed: Enter that reaches the screen
// moves to the next column of a data grid or to the next control.
class TF_EntryGrid5 : public ui::Screen {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    QFrame* Template_Panel1;
    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Pesquisa_Principal;
    ui::SpeedButton* B_Filtro;
    ui::SpeedButton* B_Print;
    ui::SpeedButton* B_Sair;
    QFrame* ToolButton1;
    QFrame* ToolButton2;
    QMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Altera1;
    ui::MenuItem* Exclui1;
    ui::MenuItem* Filtro1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Sair1;

    // The descendant supplies the SQL and the update statements.
    db::Query* MainTable;
    db::UpdateSql* UPD_MainTable;
    ui::DataSource* DS_MainTable;
    // The criteria of the last accepted filter, kept in the cache only.
    db::Query* Q_Criterio_Filtro2;
    db::UpdateSql* Upd_Criterio;

    // The grid the listing is built from; the descendant sets one of them.
    ui::DataGrid* Grid = nullptr;
    ui::GridTableView* cxGridTV = nullptr;
    ui::GridBandedTableView* cxGridBandTV = nullptr;

    // Where a descendant puts its controls.
    QWidget* clientArea() const { return clientArea_; }

    // The filter dialog for one use, owned by the list (TF_FiltroGlobal2 by default).
    using FiltroFactory = std::function<FiltroDaLista*(TF_EntryGrid5& lista)>;
    static FiltroFactory& criaFiltroGlobal2();
    // Builds the listing of the grid with the given title and shows its preview (TF_Listagem5 by default).
    // Exactly one of the grids is given.
    using ListagemHandler = std::function<void(const QString& titulo, ui::DataGrid* grid,
                                               ui::GridTableView* tv, ui::GridBandedTableView* bandTv)>;
    static ListagemHandler& imprimeListagem();

    void Ativa_Desativa_Botoes();
    // Sorts the data grid's query by the column.
    void CliqueTitulo(ui::DataGridColumn* Column);
    // Sorts the table view's query by its focused column: DESC when it is sorted ascending, else ASC.
    void CliqueTituloCxGrid(ui::GridTableView* pGrid, ui::GridColumn* Column);

    // Handlers; descendants that handle the same events call these as a step of their own.
    void FormCreate();
    virtual void FormShow(QObject* Sender);
    void FormClose();
    void FormDestroy();
    void FormKeyPress(QKeyEvent* event);
    // The descendant opens its edit screen.
    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    // Takes the focus off the current control; the descendant adds its search.
    virtual void B_LocalizaClick();
    void B_FiltroClick();
    void B_PrintClick();
    void B_SairClick();
    void Novo1Click();
    void Altera1Click();
    void Exclui1Click();
    void Filtro1Click();
    void Imprime1Click();
    void Sair1Click();
    // MainTable's events; a descendant that binds its own calls these.
    void MainTableAfterOpen(db::Dataset& DataSet);
    void MainTableAfterPost(db::Dataset& DataSet);
    void MainTableAfterDelete(db::Dataset& DataSet);

protected:
    void formKeyPress(QKeyEvent* event) override;
    bool closeQuery(int result) override;
    void changeEvent(QEvent* event) override;
    virtual void retranslateUi();

private:
    QWidget* clientArea_;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Copies criteria rows from one dataset into another, column by column by position: the target is
// reopened (emptied) and gets one posted row per source row.
void CopiaCriterios(db::Dataset& Origem, db::Dataset& Destino);
