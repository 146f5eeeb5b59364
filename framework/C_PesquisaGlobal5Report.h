#pragma once

#include "platform/ui/ScreenRef.h"

#include "framework/PesquisaDialogo.h"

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
class TF_PesquisaGlobal5Report : public TF_PesquisaPalavrasBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // The values (as text) of column ResultField of the confirmed row, or of the marked rows in
    // multi-select mode; no list when the user cancels. A failure resets the parameters and passes on.
    std::optional<QStringList> Open();

    TParametrosPesquisa parametrosPesquisa;

    db::UpdateSql* UPD_Query;
    ui::GridView* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    ui::GridColumn* grdColunSelecionado;
    ui::GridColumn* grdAtivo;
    QFrame* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* pnlMultiplasSelecao;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::SpeedButton* B_Localiza;
    int Tag = 0;

    void B_LocalizaClick();
    void Word_SearchChange();
    void FormShow(QObject* Sender) override;
    void FormCreate();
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
    void pesquisar() override { B_LocalizaClick(); }
    QWidget* gradeDaPesquisa() const override;

private:
    void MontaConsulta();
    void LimpaParametros();
    bool multipla() const { return parametrosPesquisa.utilizaMultiplasSelecao; }
    db::Field* campoAtivo() const;
    // Sets SEL of every row, in the grid's order, to what marca gives for its current value.
    void marcaTodos(const std::function<int(int atual)>& marca);
};

// The shared instance, created at the module's start-up (its definition lives with the start-up).
extern ui::ScreenRef<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
