#pragma once

#include "framework/C_EntryGrid5.h"
#include "framework/FiltroCriterios.h"
#include "platform/db/SqlParams.h"
#include "platform/ui/Screen.h"

#include <QString>

class DBCtrlGrid;
class QFrame;
class QLabel;

namespace db {
class Query;
class UpdateSql;
} // namespace db
namespace ui {
class DataSource;
class DBComboBox;
class DBEdit;
class SpeedButton;
class ToolBar;
} // namespace ui

// The filter dialog: criteria rows (connector, field, operator, values) that restrict the rows of a list's
// main query. Confirmed, it rewrites the part of the query's statement between the WHERE marker and the
// ORDER BY marker (or appends marker and clause when there is none), tests the new statement and reopens
// the query on it. The text before the WHERE marker and the ORDER BY part never change. Column names come
// from the query's own result, operators from the dialog's list, and every typed value is bound as a
// parameter.
class TF_FiltroGlobal2 : public ui::Screen, public FiltroDaLista {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // Shows the dialog over MTable; when the user confirms and the new statement passes its test, MTable
    // gets the new statement, its own parameter values and the filter's, and is opened again (OK set).
    void Filtro(db::Query& MTable) override;
    db::Dataset& criterios() override;
    bool OK() const override { return ok_; }

    // Tests the statement loaded into Query: it must open with every row excluded, MTable's parameter
    // values and the filter's bound. Failures of the server only make the test fail.
    bool TestaCriterio(db::Query& Query);

    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert(db::Dataset& DataSet);
    void DBEdit1Click();
    void DBEdit2Click();
    void DBComboBox2Change();

    db::Query* Q_Criterio;
    db::UpdateSql* Upd_Criterio;
    ui::DataSource* DS_Criterio;
    DBCtrlGrid* DBCtrlGrid1;
    ui::DBComboBox* DBComboBox3;
    ui::DBComboBox* DBComboBox1;
    ui::DBComboBox* DBComboBox2;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    QFrame* Panel2;
    QLabel* Label5;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QWidget* DBNavigator1;
    ui::SpeedButton* NavInsere;
    ui::SpeedButton* NavExclui;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    db::Query* QryTeste;

    // The filtered query's parameter values while Filtro runs.
    db::Params ParametersValues;
    // The name of the filtered query's first column: the field of a new criteria row.
    QString CampoDefault;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void retranslateUi();

private:
    QList<CriterioFiltro> leCriterios();
    // Adds the trial's "1 = 0" to the statement loaded into Query and opens it with these values.
    bool testa(db::Query& Query, bool semCondicoes, const std::vector<ParametroFiltro>& parametros);
    // Loads QryTeste with the statement's part before its WHERE and the conditions, and tests it.
    bool testaCondicoes(const QStringList& antes, QStringList condicoes,
                        const std::vector<ParametroFiltro>& parametros);
    QString operadorAtual() const;

    bool ok_ = false;
    ClausulaFiltro clausula_;
};

// The list screen's filter: the dialog for one use, owned by the list.
FiltroDaLista* CriaFiltroGlobal2(TF_EntryGrid5& lista);
