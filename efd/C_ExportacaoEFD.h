#pragma once

#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QHash>
#include <QPalette>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class QAction;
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

// What locks the inventory editor into its read-only view when block H is ticked.
enum class TravaEditor {
    // The period row exists and the base date is on or after the company's block K start date; leaving the
    // base date tests it again.
    VigenciaBlocoK,
    // The period row's GERA_BLOCO_K is 1 (an empty value reads as 0), whatever the base date.
    GeraBlocoK,
    // Nothing: no period row is read, the editor is ticked by the user alone, and the grid's editing, its
    // add and delete buttons and its menu are never switched (always open).
    Nenhuma,
};

// The stored rows of the company and period that processing replaces.
enum class EscopoInventario {
    // Every base date of the period.
    Periodo,
    // The current base date only; lists stored for other base dates of the period stay.
    DataBase,
};

// How rows are inserted and deleted by key in the inventory grid.
enum class TeclasGrade {
    // The grid's menu shortcuts (Ins, Ctrl+Del), following the add and delete buttons.
    Menu,
    // The grid's own keys: Ins inserts a row, Ctrl+Del deletes the focused row after the grid's own
    // confirmation; the menu keeps its items without shortcuts on the grid.
    Grade,
};

// What the menu's "Exclui" follows.
enum class ExclusaoMenu {
    // The delete button is shown, also when it is disabled.
    BotaoVisivel,
    // The delete button is enabled.
    BotaoHabilitado,
};

// The window's sizes: at creation, with the inventory group shown (expanded) and without it (collapsed),
// with the top the window moves to in each, or none when the top stays. A width narrower than the controls
// of the top panel need is not taken: the window keeps the width that shows every control whole.
struct TamanhosTela {
    QSize criada{957, 340};
    QSize expandida{957, 657};
    QSize recolhida{957, 335};
    std::optional<int> topoExpandida = 50;
    std::optional<int> topoRecolhida = 172;
};

// Which of the optional controls of the block H group exist. Without the valuation group, products are
// valued at their product cost; without the price table, no table is read; without the account controls,
// no account is chosen (the run's codigo_conta_contabil is Null); without the inactive-items box, the
// stock is not filtered by the materials' situation (the run's situacao is Null).
struct ControlesTela {
    bool valoracao = true;
    bool tabelaPreco = true;
    bool conta = true;
    bool itensInativos = true;
};

// Variants of the inventory editor's statements.
struct SqlInventario {
    // Decimals of a product's unit value (a raw material's always has 6).
    int casasCustoProduto = 2;
    // The computed item value (summed quantity x unit value) truncated to 2 decimals instead of rounded.
    bool valorItemTruncado = false;
};

// What the generator screen of one layout code has of its own; everything else is the base's. Every field
// but the caption and catalogue has the default of the layouts 015 to 017.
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
    // What locks the editor.
    TravaEditor trava = TravaEditor::VigenciaBlocoK;
    // Ticking block H always sets the base date to the period's last day (also over a date typed before),
    // and the base date has no exit handler (leaving it tests nothing). Off: an empty base date takes the
    // last day, a typed one stays, and leaving it runs the block H switch again.
    bool dataBaseSempreFinal = false;
    TamanhosTela tamanhos{};
    // The object name of the editor switch (the member chkRegistroH010).
    QString nomeChaveEditor = QStringLiteral("chkRegistroH010");
    ControlesTela controles{};
    // The inventory grid shows the ownership ("Tipo Estoque") and third party ("Entidade Terceiro") columns
    // fitted to the grid's width, its queries keep stock of each ownership, third party and third party's
    // warehouse apart, and processing stores them. Off: no such columns (the others keep their widths), one
    // line per item over all its warehouses, and IND_PROP, COD_PART and CODIGO_ALMOXARIFADO stored empty.
    bool colunasPropriedade = true;
    // With colunasPropriedade: the grid shows the two ownership columns fitted to its width. Off: the queries
    // and the stored rows keep the ownership, the grid shows neither column and the others keep their widths.
    bool gradePropriedade = true;
    // Which stored rows processing replaces.
    EscopoInventario apagaInventario = EscopoInventario::Periodo;
    TeclasGrade teclasGrade = TeclasGrade::Menu;
    ExclusaoMenu exclusaoMenu = ExclusaoMenu::BotaoVisivel;
    // The generate button is disabled while the editor is on and no processing has followed its switching
    // on (a processing enables it; switching the editor off enables it).
    bool geraAposProcessar = false;
    SqlInventario sqlInventario{};
    // A failed run (or report) shows "Erro ao tentar gerar o arquivo!" before its error passes on. Off: the
    // error passes on alone (the module's error handler shows it; a refusal has shown its own message).
    bool mensagemFalha = true;
};
} // namespace efd

// The base of the EFD ICMS/IPI generator screens: the run parameters, the block H choices with the lock of
// the inventory editor, the price-table and account lookups, the run and the inconsistency report that
// follows it. A layout's screen gives its ConfiguracaoTela (caption, catalogue, scope and the settings in
// which the layouts' screens differ, each defaulting to the screens of 015 to 017); the engine
// (efd/ExecucaoEFD.h) writes the file. The screens of 005 and later are created with the period's parameters
// (the eight-argument constructor); those entered through GerenciarExportacaoEFD are created with their
// owner alone and filled there.
//
// The run (B_ImprimeClick) writes into a temporary file beside the path and works in one transaction of its
// own when none is open. Only when every line was written does it commit the transaction and put the file
// in place, replacing an older one; then arquivoGerado() is true. A failure rolls back, abandons the
// temporary file (nothing where the result belongs, an older file untouched), shows "Erro ao tentar gerar o
// arquivo!" (where ConfiguracaoTela::mensagemFalha asks for it) and passes the error on; arquivoGerado() is
// false. The inconsistency report runs after the file is in place: when it fails, the same message is shown
// and its error passes on, but the file stays and counts as produced.
//
// Values the run hands to its queries (valoresDaExecucao): codigo_empresa, id_apuracao_icms, data_inicial,
// data_final, codigo_finalidade, consolidar, enviar_inventario ('S'/'N'), and with block H ticked:
// data_base, custo (valuation index; 0 without the valuation group), sequencial_tabela_preco, situacao
// ('B'/'T'; Null without the inactive-items box), codigo_conta_contabil (the account number as text; Null
// without an account or without the account controls), ultimo_processamento and empresa (the block H
// query's: 'S' only with the editor box ticked and an inclusion option other than the first; the company code
// with the editor, else the session's current company), ultimo_processamento_0190 (record 0190's: 'S' when
// the inclusion option is not the first, whatever the editor box).
class TF_ExportacaoEFD : public TF_Print_Form5 {
    Q_OBJECT
public:
    TF_ExportacaoEFD(const efd::ConfiguracaoTela& configuracao, QWidget* AOwner, int CodigoEmpresa,
                     int IdApuracao, int geraBloco1010, const QDate& dataInicial, const QDate& dataFinal,
                     const QString& caminhoArquivo, const QVariant& contaContabil);
    // The screen created empty, with only its owner: GerenciarExportacaoEFD or preencheExportacaoEFD gives
    // it the company, the period and the path.
    TF_ExportacaoEFD(const efd::ConfiguracaoTela& configuracao, QWidget* AOwner);
    ~TF_ExportacaoEFD() override;

    // Gives the screen its company, period and path (trimmed), the base date the period's last day; a
    // layout's screen also shows them in its own controls and locks them.
    virtual void preencheExportacaoEFD(int CodigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                                       const QString& caminhoArquivo);
    // Fills the screen (preencheExportacaoEFD) and shows it modally; returns when it is closed.
    void GerenciarExportacaoEFD(int CodigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                                const QString& caminhoArquivo);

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
    // Expanded (the inventory group shown) or collapsed, at the configuration's sizes and tops (957 by 657
    // at 50 from the top, 957 by 335 at 172 by default).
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

    // The run's `custo` (the valuation's index; 0, the product cost, without the valuation group) and
    // `situacao` ("B" leaves inactive materials out, "T" those of situation "T"; Null, no filter, without the
    // inactive-items box).
    int custo() const;
    QVariant situacao() const;

    // The layout's catalogue (the configuration's).
    virtual const efd::Leiaute& leiaute() const;

protected:
    void retranslateUi() override;
    // The values the run binds to its queries' parameters (company, period, the screen's choices).
    virtual QVariantMap valoresDaExecucao() const;
    // After the file is in place, before "Processamento Concluído!": the inconsistency report.
    virtual void aposArquivo();
    // The checks of the run's parameters before anything is written (a layout's date window, companies,
    // path). A refusal shows its own message and throws ui::Abort: the run ends there, silently, without the
    // failure message, and the file at the path is left alone. Any other error is a failure of the run.
    virtual void verificaParametros() {}

    // The editor box's handler (also run when code changes the box): the window's geometry, the inclusion
    // option and the process button; abreInventario() shows the stored list.
    virtual void chkRegistroH010Click(QObject* Sender);
    // The inventory editor's parts: showing the stored list of the base date in its grid, locking or
    // opening its editing, and posting a pending grid edit before a run.
    virtual void abreInventario();
    virtual void travaEditor(bool travado);
    virtual void postaInventario();

private:
    // Builds the screen's controls (the configuration says which) and binds their handlers.
    void montaTela();
    // The window's size: the configured one, but never narrower than the top panel's controls need.
    QSize tamanho(QSize configurado) const;
    // The price table's label, edit, button and description (none without the price table).
    QList<QWidget*> controlesTabelaPreco() const;
    // Builds the editor's grid, queries, buttons and menu into GroupBox1.
    void criaEditorInventario();
    // The inventory editor's captions in the session's language.
    void traduzEditorInventario();
    static QStringList opcoesInclusao();
    static QStringList opcoesValorUnitario();
    static QStringList finalidades();
    // The top panel's controls take the height their content needs (known once the screen is styled).
    void assentaAlturas();
    // Shows or hides the valuation group and its label; enables or disables the account edit and button
    // (painting the edit); nothing where the configuration has no such controls.
    void mostraValoracao(bool mostra);
    void habilitaConta(bool habilita);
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

    // "Erro ao tentar gerar o arquivo!" where the configuration shows it.
    void avisaFalha() const;

    // Whether the configuration's lock rule locks the editor (by the block K start date and the base date,
    // or by the period's GERA_BLOCO_K); no value when the period row is missing (the editor is then left as
    // it is).
    std::optional<bool> editorTravado() const;

    efd::ConfiguracaoTela m_configuracao;
    // The grid's own insert and delete keys (none unless the configuration asks for them).
    QList<QAction*> m_teclasGrade;
    bool m_arquivoGerado = false;
    // Rows changed, added or deleted in the grid since the last processing.
    bool m_inventarioEditado = false;
};
