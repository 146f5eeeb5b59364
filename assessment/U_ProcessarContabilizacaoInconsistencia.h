#pragma once

#include "framework/C_Single_Form5.h"

#include <QString>

class QLabel;
class QFrame;

namespace db {
class Query;
}
namespace report {
class Label;
class Report;
} // namespace report
namespace ui {
class DataSource;
class GridTableView;
class GridView;
class SpeedButton;
} // namespace ui

// "Inconsistências Contábeis": the inconsistencies of an online accounting posting that failed, which the
// error screen opens, with their count and a printed list.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QFrame* ToolButton1;
    ui::SpeedButton* B_Imprime;
    db::Query* Q_Inconsistencia;
    ui::DataSource* DS_Inconsistencia;
    ui::GridView* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    // The row count under the "Empresa" column.
    QLabel* cxGrid1DBTableView1Footer;
    report::Report* Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint(QObject* Sender);

protected:
    void retranslateUi() override;

private:
    void atualizaRodape();
};
