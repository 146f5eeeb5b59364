#pragma once

#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QHash>
#include <QPalette>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QWidget;

namespace db {
class Dataset;
class Query;
class UpdateSql;
} // namespace db
namespace report {
class Report;
}
namespace ui {
class CheckBox;
class DataSource;
class DateEdit;
class Edit;
class GridColumn;
class GridTableView;
class GridView;
class MenuItem;
class RadioGroup;
class SpeedButton;
} // namespace ui

namespace efd {
class Leiaute;

// Paints an edit's background in a colour of the palette (window colour while editable, menu colour while
// frozen).
void pintaFundo(QWidget* w, QPalette::ColorRole papel);

// What the generator screen of one layout code has of its own; everything else is the base's.
struct ConfiguracaoTela {
    // The window caption.
    QString titulo;
    // The run's catalogue; none while the layout cannot write its file yet (the run then fails, writing
    // nothing).
    const Leiaute& (*catalogo)() = nullptr;
    // The company scope of the stock queries (block H, the inventory editor): every company sharing the
    // company's CNPJ, or the company alone. The run hands it to its queries as `consolidar` (1 or 0), the
    // second argument of korva_fis.empresas_grupo; the catalogue's own `consolidar` constant, the same for
    // each layout's screen, takes precedence in the run.
    bool consolidaGrupo = true;
};
} // namespace efd

// The base of the EFD ICMS/IPI generator screens (layouts 015, 016 and 017): the run parameters, the block H
// choices with the lock of the inventory editor by the company's block K start date, the price-table and
// account lookups, the run and the inconsistency report that follows it. A layout's screen gives its
// ConfiguracaoTela; the engine (efd/ExecucaoEFD.h) writes the file.
//
// The run (B_ImprimeClick) writes into a temporary file beside the path and works in one transaction of its
// own when none is open. Only when every line was written does it commit the transaction and put the file
// in place, replacing an older one; then arquivoGerado() is true. A failure rolls back, abandons the
// temporary file (nothing where the result belongs, an older file untouched), shows "Erro ao tentar gerar o
// arquivo!" and passes the error on; arquivoGerado() is false. The inconsistency report runs after the file
// is in place: when it fails, the same message is shown and its error passes on, but the file stays and
// counts as produced.
//
// Values the run hands to its queries (valoresDaExecucao): codigo_empresa, id_apuracao_icms, data_inicial,
// data_final, codigo_finalidade, consolidar, enviar_inventario ('S'/'N'), and with block H ticked:
// data_base, custo (valuation index), sequencial_tabela_preco, situacao ('B'/'T'), codigo_conta_contabil
// (the account number as text; Null without an account), ultimo_processamento and empresa (the block H
// query's: 'S' only with the editor box ticked and an inclusion option other than the first; the company code
// with the editor, else the session's current company), ultimo_processamento_0190 (record 0190's: 'S' when
// the inclusion option is not the first, whatever the editor box).
class TF_ExportacaoEFD : public TF_Print_Form5 {
    Q_OBJECT
public:
    TF_ExportacaoEFD(const efd::ConfiguracaoTela& configuracao, QWidget* AOwner, int CodigoEmpresa,
                     int IdApuracao, int geraBloco1010, const QDate& dataInicial, const QDate& dataFinal,
                     const QString& caminhoArquivo, const QVariant& contaContabil);
    ~TF_ExportacaoEFD() override;

    // Run parameters.
    int v_CodigoEmpresa = 0;
    int v_idApuracaoIcms = 0;
    int v_geraBloco1010 = 0;
    QDate v_DataInicial;
    QDate v_DataFinal;
    QString v_caminhoArquivo;
    QVariant vconta_contabil;
    double nSeq_TabelaPreco = 0;
    QString v_inscricao_estadual;
    // Lines written per record code by the last run (v_Registro<code>).
    QHash<QString, int> v_Registro;

    // The block H group (its check box is its title) and the purpose group.
    QWidget* Panel1;
    QGroupBox* GroupBox2;
    ui::CheckBox* CheckBox2;
    QLabel* Label4;
    ui::DateEdit* cxdDataBase;
    ui::CheckBox* chkRegistroH010;
    ui::SpeedButton* SpeedButton1;
    ui::CheckBox* chkItensInativos;
    QLabel* Label5;
    ui::RadioGroup* cxRadioGroup3;
    QLabel* lblValorUnitarioBaseado;
    ui::RadioGroup* cxRadioGroup2ValorUnitario;
    QLabel* L_TabelaPreco;
    ui::Edit* Ed_TabelaPreco;
    ui::SpeedButton* Btn_TabelaPreco;
    QLabel* L_DescricaoTabela;
    QLabel* Label1;
    ui::Edit* DBEdtConta;
    ui::SpeedButton* b_conta_contabil;
    QLabel* lblContaContabil;
    ui::RadioGroup* cxRadioGroup1;
    // The inventory group (the editor's grid lives in it) with its add and delete buttons.
    QGroupBox* GroupBox1;
    ui::SpeedButton* b_AdicionaProduto;
    ui::SpeedButton* b_ExcluiProduto;
    // The inventory editor (EditorInventarioEFD.cpp): the stored list of the company, period and base date
    // in a grid with cached updates applied row by row, the stock it is computed from, the grid's menu.
    db::Query* Q_InventarioEFD;
    db::UpdateSql* Upd_InventarioEFD;
    ui::DataSource* DS_InventarioEFD;
    db::Query* Q_Inventario;
    ui::GridView* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    ui::GridColumn* cxGrid1DBTableView1COD_ITEM;
    ui::GridColumn* cxGrid1DBTableView1DESCRICAO;
    ui::GridColumn* cxGrid1DBTableView1TipoEstoque;
    ui::GridColumn* cxGrid1DBTableView1EntidadeTerceiro;
    ui::GridColumn* cxGrid1DBTableView1UNID;
    ui::GridColumn* cxGrid1DBTableView1QTD;
    ui::GridColumn* cxGrid1DBTableView1VL_UNIT;
    ui::GridColumn* cxGrid1DBTableView1VL_ITEM;
    QMenu* PopupMenu4;
    ui::MenuItem* Adiciona3;
    ui::MenuItem* Modifica3;
    ui::MenuItem* Exclui3;
    // The inconsistency report and its rows.
    db::Query* Q_Inscricao;
    report::Report* RB_Inscricao;

    // Every record with many parents read once per parent row instead of merged (same file).
    bool buscaPorPai = false;

    const efd::ConfiguracaoTela& configuracao() const { return m_configuracao; }

    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void CheckBox2Click(QObject* Sender);
    void cxdDataBaseExit(QObject* Sender);
    void cxRadioGroup2ValorUnitarioClick(QObject* Sender);
    void Btn_TabelaPrecoClick(QObject* Sender);
    void Ed_TabelaPrecoExit(QObject* Sender);
    void Ed_TabelaPrecoKeyDown(QKeyEvent* event, bool* handled);
    void b_conta_contabilClick(QObject* Sender);
    void DBEdtContaExit(QObject* Sender);
    void DBEdtContaKeyDown(QKeyEvent* event, bool* handled);
    void IncluirClausulaIN(int chave, const QString& caracter, double numero);
    // Expanded (the inventory group shown, 957 by 657 at 50 from the top) or collapsed (957 by 335 at 172).
    void ajustaTela(bool expandir);
    QVariant getContaContabil() const { return vconta_contabil; }

    // The inventory editor's handlers.
    void SpeedButton1Click(QObject* Sender);
    void cxRadioGroup3Click(QObject* Sender);
    void b_AdicionaProdutoClick(QObject* Sender);
    void b_ExcluiProdutoClick(QObject* Sender);
    void Adiciona3Click(QObject* Sender);
    void Exclui3Click(QObject* Sender);
    void cxGrid1DBTableView1COD_ITEMPropertiesButtonClick(QObject* Sender, int AButtonIndex);
    void cxGrid1DBTableView1COD_ITEMPropertiesValidate(QObject* Sender, QVariant& DisplayValue);
    void cxGrid1DBTableView1QTDPropertiesValidate(QObject* Sender, QVariant& DisplayValue);
    void cxGrid1DBTableView1VL_UNITPropertiesValidate(QObject* Sender, QVariant& DisplayValue);
    void Q_InventarioEFDAfterOpen(db::Dataset& DataSet);
    void Q_InventarioEFDAfterInsert(db::Dataset& DataSet);
    void Q_InventarioEFDBeforePost(db::Dataset& DataSet);
    void Q_InventarioEFDAfterPost(db::Dataset& DataSet);
    void Q_InventarioEFDAfterDelete(db::Dataset& DataSet);
    // Replaces the period's stored list (every base date) with the rows of Q_Inventario, in one
    // transaction: a failure leaves the old list whole.
    void gera_inventario(const QString& empresa);

    // True when the last run put its file in place.
    bool arquivoGerado() const { return m_arquivoGerado; }

    // The layout's catalogue (the configuration's).
    virtual const efd::Leiaute& leiaute() const;

protected:
    void retranslateUi() override;
    // The values the run binds to its queries' parameters (company, period, the screen's choices).
    virtual QVariantMap valoresDaExecucao() const;
    // After the file is in place, before "Processamento Concluído!": the inconsistency report.
    virtual void aposArquivo();

    // The editor box's handler (also run when code changes the box): the window's geometry, the inclusion
    // option and the process button; abreInventario() shows the stored list.
    virtual void chkRegistroH010Click(QObject* Sender);
    // The inventory editor's parts: showing the stored list of the base date in its grid, locking or
    // opening its editing, and posting a pending grid edit before a run.
    virtual void abreInventario();
    virtual void travaEditor(bool travado);
    virtual void postaInventario();

private:
    // Builds the editor's grid, queries, buttons and menu into GroupBox1.
    void criaEditorInventario();
    // The top panel's controls take the height their content needs (known once the screen is styled).
    void assentaAlturas();
    // Opens the stock query with the screen's parameters; ultimo_processamento as given ('S' or 'N').
    void AbrirInventario(db::Query& Q, const QString& ultimoProcessamento);
    // Puts the row into editing unless it is being edited or inserted.
    void editaLinha();
    // The description and unit of the item with the code; nothing when the code is no item's.
    std::optional<std::pair<QVariant, QVariant>> buscaItem(const QString& codigo) const;
    // COD_ITEM of the grid's row takes the code, DESCRICAO and UNID its item's; a code that is no item's is
    // refused.
    void defineItem(const QVariant& codigo);
    // Before a run: true unless the grid holds edits since the last processing that the chosen inclusion
    // option will not write ("Valores do Sistema" computes block H anew) and the user stops at the question.
    bool confirmaEdicoesForaDoArquivo();
    // VL_ITEM = QTD x VL_UNIT, unrounded, after one of the two took the typed value.
    void recalculaItem(const char* campo, const QVariant& valor);

    // Whether the block K start date locks the editor for the base date; no value when the period row is
    // missing (the editor is then left as it is).
    std::optional<bool> editorTravado() const;

    efd::ConfiguracaoTela m_configuracao;
    bool m_arquivoGerado = false;
    // Rows changed, added or deleted in the grid since the last processing.
    bool m_inventarioEditado = false;
};
