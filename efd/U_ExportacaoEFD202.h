#pragma once

#include "efd/TelaEmpresasEFD.h"

#include "platform/ui/ScreenRef.h"

class QWidget;
namespace db {
class UpdateSql;
}
namespace ui {
class DataSource;
class GridColumn;
class RadioGroup;
class SpeedButton;
} // namespace ui

class TF_ExportacaoEFD202;
extern ui::ScreenRef<TF_ExportacaoEFD202> F_ExportacaoEFD202;

// The EFD ICMS/IPI generator screen of layout "002" (caption "Escrituração Fiscal Digital  - V. 2.0.2"): the
// company list, period and path of the screens entered through GerenciarExportacaoEFD, without a date window
// and without a report; it writes the file of layout "002" (efd::leiaute002).
//
// In place of the inventory editor, the selection of the inventory's items: with block H and "Selecionar Itens
// do Inventário - RegistroH010" (CheckBox1) ticked, SpeedButton1 lists the items block H would write
// (Q_RegistroH005_H010, one row per item code, description and unit) with each one selected or not as the load
// option cxRadioGroup2 says ("Marcar Todos", "Desmarcar Todos"); the user ticks or clears them in the grid's
// SELECIONA column or with b_SelecionarTodos, b_DesmarcarTodos and b_InverterSelecao. The selection lives in
// the list alone (its cache is never applied); a run writes in block H the items selected there, its total
// theirs. Loading the list again, or closing it, starts from the load option.
class TF_ExportacaoEFD202 : public efd::TelaEmpresasEFD {
    Q_OBJECT
public:
    explicit TF_ExportacaoEFD202(QWidget* AOwner);
    ~TF_ExportacaoEFD202() override;

    static const efd::ConfiguracaoTela& configuracao002();
    static const efd::ConfiguracaoEmpresas& empresas002();

    void FormShow(QObject* Sender) override;
    void SpeedButton1Click(QObject* Sender);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);

    // The editor switch under the name of this screen (the base's chkRegistroH010).
    ui::CheckBox* CheckBox1 = nullptr;
    ui::RadioGroup* cxRadioGroup2 = nullptr;
    db::Query* Q_RegistroH005_H010 = nullptr;
    db::UpdateSql* Upd_RegistroH005_H010 = nullptr;
    ui::DataSource* DS_RegistroH005_H010 = nullptr;
    ui::GridColumn* cxGrid1DBTableView1SELECIONA = nullptr;
    QWidget* Panel6 = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;

protected:
    void retranslateUi() override;
    void verificaParametros() override;
    QVariantMap valoresDaExecucao() const override;
    void chkRegistroH010Click(QObject* Sender) override;
    // The list takes the editor's place: nothing is stored, nothing locks it.
    void abreInventario() override;
    void travaEditor(bool travado) override;
    void postaInventario() override;
    void aposArquivo() override;

private:
    void montaSelecao();
    // Whether the run takes the list's selection (block H and the item selection ticked).
    bool selecionaItens() const;
    // Every row the grid shows, in its order, gives its item code: the first row of the list with that code
    // takes the value (the second row of a repeated code keeps its own). Inverting skips a view row whose code
    // is the one inverted last.
    void marcaLinhas(int valor);
    void marcaPrimeiraComCodigo(const QString& codigo, int valor);
};
