#pragma once

#include "platform/ui/ScreenRef.h"

#include "framework/C_PesquisaGlobal5.h"

#include <QStringList>
#include <optional>

class QCheckBox;

namespace db {
class UpdateSql;
}
namespace ui {
struct CellStyle;
class GridColumn;
class GridTableView;
class GridView;
} // namespace ui

// What the caller of TF_PesquisaGlobal5Report fills before Open; reset after every use.
struct TParametrosPesquisa {
    QString Sql;
    // Column returned, from 1 among the caller's columns (a leading SEL column not counted).
    QVariant ResultField = 1;
    // Entries of the column and operator lists chosen at opening, from 1.
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // Column that flags a row active (1) or inactive (0); with one, the dialog filters by it.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    // The user may mark several rows: the statement's first column must be SEL (1 marked, 0 not).
    bool utilizaMultiplasSelecao = false;
};

// The multi-select lookup dialog: the word search of TF_PesquisaGlobal5 over a suite-like grid of at most
// nine data columns, an active/inactive filter, and in multi-select mode a check-box column to mark rows.
// The marks live only in the dialog's cache.
class TF_PesquisaGlobal5Report : public ui::Screen {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // The values (as text) of column ResultField of the confirmed row, or of the marked rows in
    // multi-select mode; no list when the user cancels. A failure resets the parameters and passes on.
    std::optional<QStringList> Open();
    QString Predicado(const QString& operador, const QString& valor);

    TParametrosPesquisa parametrosPesquisa;

    db::Query* Query;
    db::UpdateSql* UPD_Query;
    ui::DataSource* DataSource1;
    ui::GridView* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    ui::GridColumn* grdColunSelecionado;
    ui::GridColumn* grdAtivo;
    QFrame* Panel1;
    ui::Edit* Word_Search;
    ui::ComboBox* ComboBox1;
    ui::ComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QFrame* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* pnlMultiplasSelecao;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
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
    int Tag = 0;

    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void Word_SearchChange();
    void Word_SearchKeyDown(QKeyEvent* event, bool* handled);
    void FormShow(QObject* Sender);
    void FormCreate();
    void Pesquisar1Click();
    void Localizar1Click();
    void OK1Click();
    void Cancela1Click();
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    // The cell colours: the focused row white on dark blue; others black when active (or without the active
    // filter), red when inactive.
    void cxGrid1DBTableView1CustomDrawCell(ui::GridTableView* view, int displayRow, ui::GridColumn* column,
                                           ui::CellStyle& style);

protected:
    bool closeQuery(int result) override;

private:
    void MontaConsulta();
    void LimpaParametros();
    CaixaPesquisa caixa() const;
    bool multipla() const { return parametrosPesquisa.utilizaMultiplasSelecao; }
    db::Field* campoAtivo() const;
    // Sets SEL of every row, in the grid's order, to what marca gives for its current value.
    void marcaTodos(const std::function<int(int atual)>& marca);

    QList<ColunaPesquisa> colunas_;
    QString valorPredicado_;
};

// The shared instance, created at the module's start-up (its definition lives with the start-up).
extern ui::ScreenRef<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
