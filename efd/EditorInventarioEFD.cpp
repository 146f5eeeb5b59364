// The inventory editor of the EFD generator screens: the block H list of a company, period and base date
// stored in KORVA_FIS.INVENTARIO_EFD, made from the system's stock, from the last stored list or empty, and
// corrected row by row in a grid. Block H reads the stored rows when the editor is on (efd/BlocoH.cpp).
#include "efd/C_ExportacaoEFD.h"

#include "framework/C_DetailGrid5.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/CriaControles.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalResult.h"
#include "routines/Rotinas.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The statements of the editor's queries, named like the queries (the screen's members of the same names).
namespace sql {

// The ownership as text: own stock (IND_PROP 0 or empty), own stock in a third party's hands (1), a third
// party's stock (2).
constexpr auto textoPropriedade = R"SQL(CASE %1.IND_PROP WHEN 1 THEN 'Próprio Posse de Terceiro' WHEN 2 THEN 'Estoque de Terceiro'
                       ELSE 'Próprio' END)SQL";

// The stored list of the company (as text), period and base date, with the item value shown as
// QTD x VL_UNIT rounded to 2 decimals when none is stored; with ownership, the ownership as text (TIPO) and
// the third party's name.
QString Q_InventarioEFD(bool propriedade) {
    QString sql = QStringLiteral(R"SQL(
SELECT i.ID_INVENTARIO_EFD, i.EMPRESA, i.DATA_INICIAL, i.DATA_FINAL, i.DATA_BASE, i.COD_ITEM, i.DESCRICAO, i.UNID,
       i.QTD, i.VL_UNIT, COALESCE(i.VL_ITEM, round(i.QTD * i.VL_UNIT, 2)) AS VL_ITEM)SQL");
    if (propriedade)
        sql += QStringLiteral(",\n       %1 AS TIPO,\n       e.NOME AS NOME_ENTIDADE_TERCEIRO")
                   .arg(QString::fromUtf8(textoPropriedade).arg(QLatin1Char('i')));
    sql += QStringLiteral("\n  FROM KORVA_FIS.INVENTARIO_EFD i");
    if (propriedade)
        sql += QStringLiteral("\n  LEFT JOIN KORVA_VEN.ENTIDADE e ON CAST(e.ID_ENTIDADE AS varchar) = i.COD_PART");
    sql += QStringLiteral(R"SQL(
 WHERE i.EMPRESA = :empresa
   AND i.DATA_INICIAL = :data_inicial
   AND i.DATA_FINAL = :data_final
   AND i.DATA_BASE = :data_base
 ORDER BY i.ID_INVENTARIO_EFD
)SQL");
    return sql;
}

constexpr auto Upd_InventarioEFD_Insert = R"SQL(
INSERT INTO KORVA_FIS.INVENTARIO_EFD
       (ID_INVENTARIO_EFD, EMPRESA, DATA_INICIAL, DATA_FINAL, DATA_BASE, COD_ITEM, DESCRICAO, UNID, QTD, VL_UNIT,
        VL_ITEM)
VALUES (:ID_INVENTARIO_EFD, :EMPRESA, CAST(:DATA_INICIAL AS date), CAST(:DATA_FINAL AS date),
        CAST(:DATA_BASE AS date), :COD_ITEM, :DESCRICAO, :UNID, :QTD, :VL_UNIT, :VL_ITEM)
)SQL";

constexpr auto Upd_InventarioEFD_Modify = R"SQL(
UPDATE KORVA_FIS.INVENTARIO_EFD
   SET COD_ITEM = :COD_ITEM, DESCRICAO = :DESCRICAO, UNID = :UNID, QTD = :QTD, VL_UNIT = :VL_UNIT,
       VL_ITEM = :VL_ITEM
 WHERE ID_INVENTARIO_EFD = :OLD_ID_INVENTARIO_EFD
)SQL";

constexpr auto Upd_InventarioEFD_Delete = R"SQL(
DELETE FROM KORVA_FIS.INVENTARIO_EFD WHERE ID_INVENTARIO_EFD = :OLD_ID_INVENTARIO_EFD
)SQL";

// The list that processing stores: with :ultimo_processamento 'N' the stock of every warehouse at the base
// date (korva_fis.inventario_estoque, the company or its CNPJ's companies by :consolidar, a product's unit
// value with the configured decimals), with 'S' the rows stored for the company, period and base date.
// Grouped by item, description and unit, with ownership also by warehouse (kept only for warehouses of a
// third party), ownership and third party: quantity summed and truncated to 3 decimals, the greatest unit
// value truncated to 6, the item value rounded (or truncated) to 2 (with 'S' the stored values summed when
// there are any). Only groups with stock. Without ownership, IND_PROP, COD_PART and the warehouse are empty.
QString Q_Inventario(const efd::ConfiguracaoTela& c) {
    const bool propriedade = c.colunasPropriedade;
    const QString valorItem = QStringLiteral("%1(sum(x.quantidade) * trunc(max(x.valor_unitario), 6), 2)")
                                  .arg(c.sqlInventario.valorItemTruncado ? QStringLiteral("trunc")
                                                                         : QStringLiteral("round"));
    const QString colunasPropriedade =
        propriedade ? QStringLiteral("x.codigo_almoxarifado, x.ind_prop, x.cod_part")
                    : QStringLiteral("CAST(NULL AS numeric) AS codigo_almoxarifado, CAST(NULL AS integer) AS ind_prop,\n"
                                     "               CAST(NULL AS varchar) AS cod_part");
    QString sql = QStringLiteral(R"SQL(
SELECT g.cod_item, g.descricao, g.unid, g.qtd, g.vl_unit, g.vl_item, g.quantidade, g.ind_prop, g.cod_part,
       NULLIF(g.codigo_almoxarifado, 0) AS codigo_almoxarifado,
       sum(g.vl_item) OVER () AS total)SQL");
    if (propriedade)
        sql += QStringLiteral(",\n       %1 AS tipo,\n       e.nome AS nome_entidade_terceiro")
                   .arg(QString::fromUtf8(textoPropriedade).arg(QLatin1Char('g')));
    sql += QStringLiteral(R"SQL(
  FROM (SELECT x.cod_item, substr(x.descricao, 1, 200) AS descricao, trim(x.unid) AS unid,
               trunc(sum(x.quantidade), 3) AS qtd,
               trunc(max(x.valor_unitario), 6) AS vl_unit,
               CASE WHEN :ultimo_processamento = 'S' AND sum(x.valor_item) IS NOT NULL THEN sum(x.valor_item)
                    ELSE %1 END AS vl_item,
               sum(x.quantidade) AS quantidade, %2
          FROM (SELECT s.cod_item, s.descricao, s.unid, s.quantidade, s.valor_unitario,
                       CAST(NULL AS numeric) AS valor_item, s.ind_prop, s.cod_part, s.codigo_almoxarifado
                  FROM korva_fis.inventario_estoque(CAST(:codigo_empresa AS numeric), CAST(:data_base AS date),
                                                    CAST(:custo AS integer),
                                                    CAST(:sequencial_tabela_preco AS numeric),
                                                    CAST(:situacao AS varchar), CAST(:consolidar AS numeric),
                                                    %3) s
                 WHERE :ultimo_processamento = 'N'
                UNION ALL
                SELECT i.cod_item, i.descricao, i.unid, i.qtd, i.vl_unit, i.vl_item, i.ind_prop, i.cod_part,
                       COALESCE(i.codigo_almoxarifado, 0)
                  FROM korva_fis.inventario_efd i
                 WHERE :ultimo_processamento = 'S'
                   AND i.empresa = :empresa
                   AND i.data_inicial = :data_inicial
                   AND i.data_final = :data_final
                   AND i.data_base = :data_base) x
         GROUP BY x.cod_item, x.descricao, trim(x.unid)%4
        HAVING sum(x.quantidade) > 0) g)SQL")
               .arg(valorItem, colunasPropriedade, QString::number(c.sqlInventario.casasCustoProduto),
                    propriedade ? QStringLiteral(", x.codigo_almoxarifado, x.ind_prop, x.cod_part") : QString());
    if (propriedade)
        sql += QStringLiteral("\n  LEFT JOIN korva_ven.entidade e ON CAST(e.id_entidade AS varchar) = g.cod_part");
    sql += QStringLiteral("\n ORDER BY g.cod_item\n");
    return sql;
}

// The stored rows of the company and period: of every base date, or of the base date alone.
QString Q_ApagaInventario(efd::EscopoInventario escopo) {
    QString sql = QStringLiteral(R"SQL(
DELETE FROM KORVA_FIS.INVENTARIO_EFD
 WHERE EMPRESA = :empresa
   AND DATA_INICIAL = CAST(:data_inicial AS date)
   AND DATA_FINAL = CAST(:data_final AS date))SQL");
    if (escopo == efd::EscopoInventario::DataBase)
        sql += QStringLiteral("\n   AND DATA_BASE = CAST(:data_base AS date)");
    return sql + QLatin1Char('\n');
}

constexpr auto Q_TravaInventario = R"SQL(
SELECT korva_fis.trava_inventario_efd(CAST(:empresa AS varchar), CAST(:data_inicial AS date), CAST(:data_final AS date))
)SQL";

constexpr auto Q_GravaInventario = R"SQL(
INSERT INTO KORVA_FIS.INVENTARIO_EFD
       (ID_INVENTARIO_EFD, EMPRESA, DATA_INICIAL, DATA_FINAL, DATA_BASE, COD_ITEM, DESCRICAO, UNID, QTD, VL_UNIT,
        VL_ITEM, IND_PROP, COD_PART, CODIGO_ALMOXARIFADO)
VALUES (nextval('korva_fis.sq_inventario_efd'), :empresa, CAST(:data_inicial AS date), CAST(:data_final AS date),
        CAST(:data_base AS date), CAST(:cod_item AS varchar), CAST(:descricao AS varchar), CAST(:unid AS varchar),
        CAST(:qtd AS numeric), CAST(:vl_unit AS numeric), CAST(:vl_item AS numeric), CAST(:ind_prop AS integer),
        CAST(:cod_part AS varchar), CAST(:codigo_almoxarifado AS numeric))
)SQL";

// Every material with its products: materials of type 'M' or 'S' by "M" + their code, the others by their
// product's code.
constexpr auto Q_Itens = R"SQL(SELECT CASE WHEN m.TIPO_MATERIAL IN ('M', 'S') THEN concat('M', m.CODIGO_MATERIAL)
            ELSE p.CODIGO_PRODUTO END AS "Código",
       CASE WHEN m.TIPO_MATERIAL IN ('M', 'S') THEN m.NOME ELSE p.DESCRICAO END AS "Descrição",
       CASE WHEN m.TIPO_MATERIAL IN ('M', 'S') THEN m.CODIGO_UNIDADE_MEDIDA
            ELSE p.CODIGO_UNIDADE_MEDIDA END AS "Unidade Medida"
  FROM KORVA_MAT.MATERIAL m
  LEFT JOIN KORVA_VEN.PRODUTO p ON p.CODIGO_MATERIAL = m.CODIGO_MATERIAL)SQL";

} // namespace sql

const QString perguntaSistema = QStringLiteral(
    "A Opção de Inclusão escolhida irá sobrepor os Valores do Último Processamento feito para esta Empresa e "
    "Período, com os Valores do Sistema. Deseja Continuar?");
const QString perguntaVazio = QStringLiteral(
    "A Opção de Inclusão escolhida irá APAGAR os dados do Último Processamento feito para esta Empresa e Período. "
    "Deseja Continuar?");
const QString perguntaUltimo = QStringLiteral(
    "A Opção de Inclusão escolhida irá trazer os dados do Último Processamento feito para esta Empresa e Período. "
    "Deseja Continuar?");
const QString perguntaExclui = QStringLiteral("Deseja excluir registro?");
// %1 is the inclusion option's label, %2 and %3 its first two choices, as the screen shows them.
const QString avisoEdicoesForaDoArquivo =
    QStringLiteral("Os itens alterados no Inventário (Registro H010) não serão gerados no arquivo: com a %1 "
                   "\"%2\" o Bloco H é gerado com os Valores do Sistema. Para gerar o arquivo com os itens "
                   "alterados, escolha a %1 \"%3\". Deseja Continuar?");

enum OpcaoInclusao { ValoresDoSistema = 0, UltimoProcessamento = 1, Vazio = 2 };

bool emEdicao(const db::Dataset& d) {
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

} // namespace

void TF_ExportacaoEFD::criaEditorInventario() {
    using tela::cria;
    const efd::ConfiguracaoTela& c = configuracao();
    Q_InventarioEFD = tela::consulta(this, "Q_InventarioEFD", "");
    Q_InventarioEFD->sql().setText(sql::Q_InventarioEFD(c.colunasPropriedade));
    Upd_InventarioEFD = new db::UpdateSql(Q_InventarioEFD);
    Upd_InventarioEFD->setObjectName(QStringLiteral("Upd_InventarioEFD"));
    Upd_InventarioEFD->insertSql = QStringList{QString::fromUtf8(sql::Upd_InventarioEFD_Insert)};
    Upd_InventarioEFD->modifySql = QStringList{QString::fromUtf8(sql::Upd_InventarioEFD_Modify)};
    Upd_InventarioEFD->deleteSql = QStringList{QString::fromUtf8(sql::Upd_InventarioEFD_Delete)};
    Q_InventarioEFD->setCachedUpdates(true);
    Q_InventarioEFD->setUpdateObject(Upd_InventarioEFD);
    DS_InventarioEFD = tela::fonte(this, "DS_InventarioEFD", Q_InventarioEFD);
    Q_Inventario = tela::consulta(this, "Q_Inventario", "");
    Q_Inventario->sql().setText(sql::Q_Inventario(c));

    b_AdicionaProduto = cria<ui::SpeedButton>(GroupBox1, "b_AdicionaProduto");
    b_AdicionaProduto->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    b_ExcluiProduto = cria<ui::SpeedButton>(GroupBox1, "b_ExcluiProduto");
    b_ExcluiProduto->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));

    cxGrid1 = cria<ui::GridView>(GroupBox1, "cxGrid1");
    cxGrid1DBTableView1 = cria<ui::GridTableView>(cxGrid1, "cxGrid1DBTableView1");
    cxGrid1->addView(cxGrid1DBTableView1);
    ui::GridTableView* v = cxGrid1DBTableView1;
    v->setDataSource(DS_InventarioEFD);
    v->setColumnSorting(false);
    // With the ownership columns the columns share the grid's width; without them each keeps its own.
    const bool gradePropriedade = c.colunasPropriedade && c.gradePropriedade;
    v->setColumnAutoWidth(gradePropriedade);
    v->setGoToNextCellOnEnter(true);
    v->setEditing(false);
    const auto coluna = [v](const char* nome, const char* campo, const char* titulo) {
        return v->createColumn(QLatin1String(nome), QLatin1String(campo), QString::fromUtf8(titulo));
    };
    cxGrid1DBTableView1COD_ITEM = coluna("cxGrid1DBTableView1COD_ITEM", "COD_ITEM", "Código");
    cxGrid1DBTableView1DESCRICAO = coluna("cxGrid1DBTableView1DESCRICAO", "DESCRICAO", "Descrição Item");
    cxGrid1DBTableView1TipoEstoque = nullptr;
    cxGrid1DBTableView1EntidadeTerceiro = nullptr;
    if (gradePropriedade) {
        cxGrid1DBTableView1TipoEstoque = coluna("cxGrid1DBTableView1TipoEstoque", "TIPO", "Tipo Estoque");
        cxGrid1DBTableView1EntidadeTerceiro =
            coluna("cxGrid1DBTableView1EntidadeTerceiro", "NOME_ENTIDADE_TERCEIRO", "Entidade Terceiro");
        cxGrid1DBTableView1TipoEstoque->setReadOnly(true);
        cxGrid1DBTableView1EntidadeTerceiro->setReadOnly(true);
    }
    cxGrid1DBTableView1UNID = coluna("cxGrid1DBTableView1UNID", "UNID", "Unid");
    cxGrid1DBTableView1QTD = coluna("cxGrid1DBTableView1QTD", "QTD", "Qtde");
    cxGrid1DBTableView1VL_UNIT = coluna("cxGrid1DBTableView1VL_UNIT", "VL_UNIT", "Valor");
    cxGrid1DBTableView1VL_ITEM = coluna("cxGrid1DBTableView1VL_ITEM", "VL_ITEM", "Total Item");
    // Description and unit come with the item; ownership and third party come from processing and are
    // never written back, so they are not edited either.
    for (ui::GridColumn* c : {cxGrid1DBTableView1DESCRICAO, cxGrid1DBTableView1UNID}) {
        c->setReadOnly(true);
        c->setFocusable(false);
    }
    cxGrid1DBTableView1COD_ITEM->setFooterCount(true);
    cxGrid1DBTableView1VL_ITEM->setFooterSum(true);
    cxGrid1DBTableView1COD_ITEM->setButtonKey(Qt::Key_F3);
    cxGrid1DBTableView1COD_ITEM->setOnButtonClick(
        [this](ui::GridColumn* c) { cxGrid1DBTableView1COD_ITEMPropertiesButtonClick(c, 0); });
    cxGrid1DBTableView1COD_ITEM->setOnValidate(
        [this](ui::GridColumn* c, QVariant& valor) { cxGrid1DBTableView1COD_ITEMPropertiesValidate(c, valor); });
    cxGrid1DBTableView1QTD->setOnValidate(
        [this](ui::GridColumn* c, QVariant& valor) { cxGrid1DBTableView1QTDPropertiesValidate(c, valor); });
    cxGrid1DBTableView1VL_UNIT->setOnValidate(
        [this](ui::GridColumn* c, QVariant& valor) { cxGrid1DBTableView1VL_UNITPropertiesValidate(c, valor); });

    PopupMenu4 = cria<QMenu>(this, "PopupMenu4");
    const auto item = [this](const char* nome, const char* texto, const QKeySequence& atalho) {
        auto* a = new ui::MenuItem(QString::fromUtf8(texto), PopupMenu4);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        PopupMenu4->addAction(a);
        return a;
    };
    Adiciona3 = item("Adiciona3", "", QKeySequence(Qt::Key_Insert));
    Modifica3 = item("Modifica3", "", QKeySequence(Qt::ALT | Qt::Key_Return));
    Modifica3->setEnabled(false);
    Exclui3 = item("Exclui3", "", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ui::connectGuarded(v, &QWidget::customContextMenuRequested, this,
                       [this, v](const QPoint& at) { PopupMenu4->popup(v->viewport()->mapToGlobal(at)); });
    // The grid's own keys, where the configuration gives it them: Ins inserts a row whatever the buttons say,
    // Ctrl+Del deletes the focused row after the confirmation of every deletion.
    if (c.teclasGrade == efd::TeclasGrade::Grade) {
        const auto tecla = [this, v](const char* nome, const QKeySequence& atalho, auto acao) {
            auto* a = new QAction(v);
            a->setObjectName(QLatin1String(nome));
            a->setShortcut(atalho);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            ui::connectGuarded(a, &QAction::triggered, this, acao);
            m_teclasGrade.append(a);
        };
        tecla("GradeInsere", QKeySequence(Qt::Key_Insert), [this] { b_AdicionaProdutoClick(cxGrid1DBTableView1); });
        tecla("GradeExclui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
              [this] { b_ExcluiProdutoClick(cxGrid1DBTableView1); });
    }

    // The buttons on a panel at the grid's right edge. The collapsed window hides the group: neither the
    // grid nor the panel asks for a height of its own.
    auto* painelBotoes = cria<QWidget>(GroupBox1, "PanelBotoesInventario");
    auto* botoes = new QVBoxLayout(painelBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addWidget(b_AdicionaProduto);
    botoes->addWidget(b_ExcluiProduto);
    botoes->addStretch(1);
    painelBotoes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    cxGrid1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* grupo = new QHBoxLayout(GroupBox1);
    grupo->addWidget(cxGrid1, 1);
    grupo->addWidget(painelBotoes);

    Q_InventarioEFD->setHandler(db::DatasetEvent::AfterOpen, [this](db::Dataset& d) { Q_InventarioEFDAfterOpen(d); });
    Q_InventarioEFD->setHandler(db::DatasetEvent::AfterInsert,
                                [this](db::Dataset& d) { Q_InventarioEFDAfterInsert(d); });
    Q_InventarioEFD->setHandler(db::DatasetEvent::BeforePost,
                                [this](db::Dataset& d) { Q_InventarioEFDBeforePost(d); });
    Q_InventarioEFD->setHandler(db::DatasetEvent::AfterPost, [this](db::Dataset& d) { Q_InventarioEFDAfterPost(d); });
    Q_InventarioEFD->setHandler(db::DatasetEvent::AfterDelete,
                                [this](db::Dataset& d) { Q_InventarioEFDAfterDelete(d); });
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    ui::connectGuarded(cxRadioGroup3, &ui::RadioGroup::clicked, this, [this] { cxRadioGroup3Click(cxRadioGroup3); });
    ui::connectGuarded(b_AdicionaProduto, &QToolButton::clicked, this,
                       [this] { b_AdicionaProdutoClick(b_AdicionaProduto); });
    ui::connectGuarded(b_ExcluiProduto, &QToolButton::clicked, this, [this] { b_ExcluiProdutoClick(b_ExcluiProduto); });
    ui::connectGuarded(Adiciona3, &QAction::triggered, this, [this] { Adiciona3Click(Adiciona3); });
    ui::connectGuarded(Exclui3, &QAction::triggered, this, [this] { Exclui3Click(Exclui3); });
    // Until the lock check: nothing to edit, add or delete before a list is processed. Without a lock rule the
    // editor is open for good.
    travaEditor(c.trava != efd::TravaEditor::Nenhuma);
    b_AdicionaProduto->setVisible(true);
    b_ExcluiProduto->setVisible(true);
    b_AdicionaProduto->setEnabled(false);
    b_ExcluiProduto->setEnabled(false);
}

void TF_ExportacaoEFD::abreInventario() {
    Q_InventarioEFD->close();
    Q_InventarioEFD->paramByName(QStringLiteral("data_base")).setAsDate(cxdDataBase->date());
    Q_InventarioEFD->paramByName(QStringLiteral("data_inicial")).setAsDate(v_DataInicial);
    Q_InventarioEFD->paramByName(QStringLiteral("data_final")).setAsDate(v_DataFinal);
    Q_InventarioEFD->paramByName(QStringLiteral("empresa")).setAsString(QString::number(v_CodigoEmpresa));
    Q_InventarioEFD->open();
}

// Locked: the stored list read-only, without add and delete and without the grid's menu and keys (the menu's
// shortcuts or the grid's own keys). Open: all of them back.
void TF_ExportacaoEFD::travaEditor(bool travado) {
    b_AdicionaProduto->setVisible(!travado);
    b_ExcluiProduto->setVisible(!travado);
    cxGrid1DBTableView1->setEditing(!travado);
    cxGrid1DBTableView1->setContextMenuPolicy(travado ? Qt::NoContextMenu : Qt::CustomContextMenu);
    for (QAction* a : m_configuracao.teclasGrade == efd::TeclasGrade::Grade ? m_teclasGrade : PopupMenu4->actions()) {
        if (travado)
            cxGrid1DBTableView1->removeAction(a);
        else
            cxGrid1DBTableView1->addAction(a);
    }
    if (travado && CheckBox2->isChecked())
        abreInventario();
}

// The grid's pending row (the cell being edited included) is posted, and so applied, at once.
void TF_ExportacaoEFD::postaInventario() {
    if (!Q_InventarioEFD->isOpen())
        return;
    cxGrid1DBTableView1->commitEditor();
    Q_InventarioEFD->checkBrowseMode();
}

void TF_ExportacaoEFD::AbrirInventario(db::Query& Q, const QString& ultimoProcessamento) {
    Q.close();
    Q.paramByName(QStringLiteral("data_base")).setAsDate(cxdDataBase->date());
    Q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(v_CodigoEmpresa);
    Q.paramByName(QStringLiteral("data_inicial")).setAsDate(v_DataInicial);
    Q.paramByName(QStringLiteral("data_final")).setAsDate(v_DataFinal);
    Q.paramByName(QStringLiteral("custo")).setAsInteger(custo());
    Q.paramByName(QStringLiteral("sequencial_tabela_preco")).setAsFloat(nSeq_TabelaPreco);
    Q.paramByName(QStringLiteral("ultimo_processamento")).setAsString(ultimoProcessamento);
    Q.paramByName(QStringLiteral("empresa")).setAsString(QString::number(v_CodigoEmpresa));
    Q.paramByName(QStringLiteral("situacao")).setValue(situacao());
    Q.paramByName(QStringLiteral("consolidar")).setAsInteger(configuracao().consolidaGrupo ? 1 : 0);
    Q.open();
}

void TF_ExportacaoEFD::SpeedButton1Click(QObject*) {
    cxdDataBase->setEnabled(false);
    efd::pintaFundo(cxdDataBase, QPalette::Window);
    B_Imprime->setEnabled(true);
    const int opcao = cxRadioGroup3->itemIndex();
    const QString& pergunta = opcao == ValoresDoSistema ? perguntaSistema
                              : opcao == Vazio          ? perguntaVazio
                                                        : perguntaUltimo;
    if (ui::messageBox(ui::MessageKind::Confirmation, pergunta, ui::Button::Yes | ui::Button::No) !=
        ui::ModalResult::Yes)
        throw ui::Abort();
    // The user's last edit is stored before the list is made from, or replaces, the stored rows.
    postaInventario();

    LogAuditoriaAtivo = true;
    const QString textoOpcao = opcao == ValoresDoSistema ? QStringLiteral(" Opção de Inclusão: Valores do Sistema")
                               : opcao == Vazio          ? QStringLiteral(" Opção de Inclusão: Vazio")
                                                         : QStringLiteral(" Opção de Inclusão: Último Processamento");
    const QString formato = QStringLiteral("dd/MM/yyyy");
    GravaLogAuditoria(QStringLiteral(" Empresa: ") + QString::number(BuscaEmpresaAtual().toInt()) +
                          QStringLiteral(" Período: ") + v_DataInicial.toString(formato) + QStringLiteral(" a ") +
                          v_DataFinal.toString(formato) + QStringLiteral(" Data Base: ") + cxdDataBase->text() +
                          textoOpcao,
                      QStringLiteral("Insert"), QStringLiteral("F_ExportacaoEFD"));

    // The price table typed on the screen is resolved as the run resolves it.
    if (custo() == 2 && nSeq_TabelaPreco == 0)
        Ed_TabelaPrecoExit(Ed_TabelaPreco);
    const QString empresa = QString::number(v_CodigoEmpresa);
    AbrirInventario(*Q_Inventario, opcao == ValoresDoSistema ? QStringLiteral("N") : QStringLiteral("S"));
    if (opcao != UltimoProcessamento) {
        gera_inventario(empresa);
    } else if (Q_Inventario->isEmpty()) {
        // Nothing stored for the base date: the system's values are stored, as the first option would.
        AbrirInventario(*Q_Inventario, QStringLiteral("N"));
        gera_inventario(empresa);
    }
    Q_Inventario->close();
    m_inventarioEditado = false;

    abreInventario();
    b_AdicionaProduto->setEnabled(true);
    b_ExcluiProduto->setEnabled(true);
    B_Imprime->setEnabled(true);
}

void TF_ExportacaoEFD::gera_inventario(const QString& empresa) {
    db::Database& base = db::Database::byName(QStringLiteral("Data_Base"));
    TF_DetailGrid5::ExecucaoInteira transacao(base);
    // Another session processing the same company and period finishes first.
    db::Query trava(nullptr, QStringLiteral("Data_Base"));
    trava.sql().setText(QString::fromUtf8(sql::Q_TravaInventario));
    trava.paramByName(QStringLiteral("empresa")).setAsString(empresa);
    trava.paramByName(QStringLiteral("data_inicial")).setAsDate(v_DataInicial);
    trava.paramByName(QStringLiteral("data_final")).setAsDate(v_DataFinal);
    trava.open();
    trava.close();
    db::Query apaga(nullptr, QStringLiteral("Data_Base"));
    apaga.sql().setText(sql::Q_ApagaInventario(configuracao().apagaInventario));
    apaga.paramByName(QStringLiteral("empresa")).setAsString(empresa);
    apaga.paramByName(QStringLiteral("data_inicial")).setAsDate(v_DataInicial);
    apaga.paramByName(QStringLiteral("data_final")).setAsDate(v_DataFinal);
    if (configuracao().apagaInventario == efd::EscopoInventario::DataBase)
        apaga.paramByName(QStringLiteral("data_base")).setAsDate(cxdDataBase->date());
    apaga.execSql();
    if (cxRadioGroup3->itemIndex() != Vazio) {
        db::Query grava(nullptr, QStringLiteral("Data_Base"));
        grava.sql().setText(QString::fromUtf8(sql::Q_GravaInventario));
        grava.paramByName(QStringLiteral("empresa")).setAsString(empresa);
        grava.paramByName(QStringLiteral("data_inicial")).setAsDate(v_DataInicial);
        grava.paramByName(QStringLiteral("data_final")).setAsDate(v_DataFinal);
        grava.paramByName(QStringLiteral("data_base")).setAsDate(cxdDataBase->date());
        db::Query& q = *Q_Inventario;
        for (q.first(); !q.eof(); q.next()) {
            for (const char* campo : {"cod_item", "descricao", "unid", "qtd", "vl_unit", "vl_item", "ind_prop"})
                grava.paramByName(QLatin1String(campo)).setValue(q.fieldByName(QLatin1String(campo)).value());
            // The third party and its warehouse only for a row that names one.
            const db::Field& parte = q.fieldByName(QStringLiteral("cod_part"));
            const bool terceiro = !parte.isNull() && parte.asString().trimmed().toDouble() > 0;
            grava.paramByName(QStringLiteral("cod_part"))
                .setValue(terceiro ? QVariant(parte.asString().trimmed()) : QVariant());
            grava.paramByName(QStringLiteral("codigo_almoxarifado"))
                .setValue(terceiro ? q.fieldByName(QStringLiteral("codigo_almoxarifado")).value() : QVariant());
            grava.execSql();
        }
    }
    transacao.conclui();
}

// The grid stays empty until the next processing; a row being edited is stored first, not dropped.
void TF_ExportacaoEFD::cxRadioGroup3Click(QObject*) {
    postaInventario();
    Q_InventarioEFD->close();
}

void TF_ExportacaoEFD::b_AdicionaProdutoClick(QObject*) {
    if (!Q_InventarioEFD->isOpen())
        return;
    Q_InventarioEFD->insert();
    cxGrid1DBTableView1->setFocusedColumn(cxGrid1DBTableView1COD_ITEM);
    cxGrid1DBTableView1->setFocus(Qt::OtherFocusReason);
}

void TF_ExportacaoEFD::b_ExcluiProdutoClick(QObject*) {
    if (ui::messageBox(ui::MessageKind::Confirmation, perguntaExclui, ui::Button::Yes | ui::Button::No) !=
        ui::ModalResult::Yes)
        return;
    if (!Q_InventarioEFD->isOpen() || Q_InventarioEFD->isEmpty())
        return;
    Q_InventarioEFD->deleteRow();
}

void TF_ExportacaoEFD::Adiciona3Click(QObject*) {
    if (b_AdicionaProduto->isEnabled())
        b_AdicionaProdutoClick(b_AdicionaProduto);
}

// By the configuration, the delete button counts while it is there, also when it is disabled, or only while
// it is enabled.
void TF_ExportacaoEFD::Exclui3Click(QObject*) {
    const bool conta = configuracao().exclusaoMenu == efd::ExclusaoMenu::BotaoVisivel ? !b_ExcluiProduto->isHidden()
                                                                                      : b_ExcluiProduto->isEnabled();
    if (conta)
        b_ExcluiProdutoClick(b_ExcluiProduto);
}

void TF_ExportacaoEFD::editaLinha() {
    if (!emEdicao(*Q_InventarioEFD))
        Q_InventarioEFD->edit();
}

std::optional<std::pair<QVariant, QVariant>> TF_ExportacaoEFD::buscaItem(const QString& codigo) const {
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    db::Query busca(nullptr, QStringLiteral("Data_Base"));
    busca.sql().setText(QStringLiteral("SELECT x.\"Descrição\", x.\"Unidade Medida\" FROM (") + QString::fromUtf8(sql::Q_Itens) +
                        QStringLiteral(") AS x WHERE x.\"Código\" = :codigo LIMIT 1"));
    busca.paramByName(QStringLiteral("codigo")).setAsString(codigo);
    busca.open();
    if (busca.isEmpty())
        return std::nullopt;
    return std::pair{busca.field(0).value(), busca.field(1).value()};
}

void TF_ExportacaoEFD::defineItem(const QVariant& codigo) {
    const auto item = buscaItem(codigo.toString());
    // An item the list does not know would be stored and then left out of block H without a word.
    if (!item)
        throw std::runtime_error(QStringLiteral("Item \"%1\" não cadastrado! Por favor, verifique!")
                                     .arg(codigo.toString().trimmed())
                                     .toStdString());
    Q_InventarioEFD->fieldByName(QStringLiteral("COD_ITEM")).setAsString(codigo.toString());
    Q_InventarioEFD->fieldByName(QStringLiteral("DESCRICAO")).setValue(item->first);
    Q_InventarioEFD->fieldByName(QStringLiteral("UNID")).setValue(item->second);
}

void TF_ExportacaoEFD::cxGrid1DBTableView1COD_ITEMPropertiesButtonClick(QObject*, int) {
    const QVariant codigo = F_PesquisaGlobal5->Open(QString::fromUtf8(sql::Q_Itens), 1, 2, 3, pgWordSearch, QString());
    if (codigo.isNull())
        return;
    editaLinha();
    defineItem(codigo);
}

// A code that is no item's is refused as typed.
void TF_ExportacaoEFD::cxGrid1DBTableView1COD_ITEMPropertiesValidate(QObject*, QVariant& DisplayValue) {
    if (emEdicao(*Q_InventarioEFD))
        defineItem(DisplayValue);
}

void TF_ExportacaoEFD::recalculaItem(const char* campo, const QVariant& valor) {
    editaLinha();
    Q_InventarioEFD->fieldByName(QLatin1String(campo)).setAsString(valor.toString());
    const double qtd = Q_InventarioEFD->fieldByName(QStringLiteral("QTD")).asFloat();
    const double unitario = Q_InventarioEFD->fieldByName(QStringLiteral("VL_UNIT")).asFloat();
    Q_InventarioEFD->fieldByName(QStringLiteral("VL_ITEM")).setAsFloat(qtd * unitario);
}

void TF_ExportacaoEFD::cxGrid1DBTableView1QTDPropertiesValidate(QObject*, QVariant& DisplayValue) {
    recalculaItem("QTD", DisplayValue);
}

void TF_ExportacaoEFD::cxGrid1DBTableView1VL_UNITPropertiesValidate(QObject*, QVariant& DisplayValue) {
    recalculaItem("VL_UNIT", DisplayValue);
}

void TF_ExportacaoEFD::Q_InventarioEFDAfterOpen(db::Dataset&) {
    cxGrid1DBTableView1QTD->setDisplayDecimals(3, true);
    cxGrid1DBTableView1VL_UNIT->setDisplayDecimals(6, true);
    cxGrid1DBTableView1VL_ITEM->setMoney();
}

// The identifier is drawn at once, so a cancelled row still uses one up.
void TF_ExportacaoEFD::traduzEditorInventario() {
    b_AdicionaProduto->setToolTip(tr("Inclui Item"));
    b_ExcluiProduto->setToolTip(tr("Exclui Item"));
    cxGrid1DBTableView1COD_ITEM->setCaption(tr("Código"));
    cxGrid1DBTableView1DESCRICAO->setCaption(tr("Descrição Item"));
    if (cxGrid1DBTableView1TipoEstoque) {
        cxGrid1DBTableView1TipoEstoque->setCaption(tr("Tipo Estoque"));
        cxGrid1DBTableView1EntidadeTerceiro->setCaption(tr("Entidade Terceiro"));
    }
    cxGrid1DBTableView1UNID->setCaption(tr("Unid"));
    cxGrid1DBTableView1QTD->setCaption(tr("Qtde"));
    cxGrid1DBTableView1VL_UNIT->setCaption(tr("Valor"));
    cxGrid1DBTableView1VL_ITEM->setCaption(tr("Total Item"));
    Adiciona3->setText(tr("Adiciona"));
    Modifica3->setText(tr("Modifica"));
    Exclui3->setText(tr("Exclui"));
}

void TF_ExportacaoEFD::Q_InventarioEFDAfterInsert(db::Dataset& DataSet) {
    DataSet.fieldByName(QStringLiteral("ID_INVENTARIO_EFD"))
        .setAsFloat(BuscaSequencial(QStringLiteral("korva_fis.sq_inventario_efd")));
    DataSet.fieldByName(QStringLiteral("EMPRESA")).setAsString(QString::number(v_CodigoEmpresa));
    DataSet.fieldByName(QStringLiteral("DATA_INICIAL")).setAsDate(v_DataInicial);
    DataSet.fieldByName(QStringLiteral("DATA_FINAL")).setAsDate(v_DataFinal);
    DataSet.fieldByName(QStringLiteral("DATA_BASE")).setAsDate(cxdDataBase->date());
}

// A row block H could not write whole is refused before it is stored: an unknown item, or one without unit,
// quantity (block H leaves out what is not above 0) or unit value.
void TF_ExportacaoEFD::Q_InventarioEFDBeforePost(db::Dataset& DataSet) {
    const QString codigo = DataSet.fieldByName(QStringLiteral("COD_ITEM")).asString().trimmed();
    if (!buscaItem(codigo))
        throw std::runtime_error(
            QStringLiteral("Item \"%1\" não cadastrado! Por favor, verifique!").arg(codigo).toStdString());
    QStringList faltam;
    if (DataSet.fieldByName(QStringLiteral("UNID")).asString().trimmed().isEmpty())
        faltam << cxGrid1DBTableView1UNID->caption();
    const db::Field& qtd = DataSet.fieldByName(QStringLiteral("QTD"));
    if (qtd.isNull() || !(qtd.asFloat() > 0))
        faltam << cxGrid1DBTableView1QTD->caption();
    if (DataSet.fieldByName(QStringLiteral("VL_UNIT")).isNull())
        faltam << cxGrid1DBTableView1VL_UNIT->caption();
    if (!faltam.isEmpty())
        throw std::runtime_error(QStringLiteral("Item \"%1\": informe %2! Por favor, verifique!")
                                     .arg(codigo, faltam.join(QStringLiteral(", ")))
                                     .toStdString());
}

// Each posted or deleted row is applied at once, in the connection's own commit mode.
void TF_ExportacaoEFD::Q_InventarioEFDAfterPost(db::Dataset& DataSet) {
    DataSet.applyUpdates();
    DataSet.commitUpdates();
    m_inventarioEditado = true;
}

bool TF_ExportacaoEFD::confirmaEdicoesForaDoArquivo() {
    if (!m_inventarioEditado || !CheckBox2->isChecked() || !chkRegistroH010->isChecked() ||
        cxRadioGroup3->itemIndex() != ValoresDoSistema)
        return true;
    const QStringList opcoes = cxRadioGroup3->items();
    const QString aviso = avisoEdicoesForaDoArquivo.arg(Label5->text(), opcoes.value(ValoresDoSistema),
                                                        opcoes.value(UltimoProcessamento));
    return ui::messageBox(ui::MessageKind::Confirmation, aviso, ui::Button::Yes | ui::Button::No) ==
           ui::ModalResult::Yes;
}

void TF_ExportacaoEFD::Q_InventarioEFDAfterDelete(db::Dataset& DataSet) {
    Q_InventarioEFDAfterPost(DataSet);
}
