/*
 * Turns the company-list screen into one where the user picks the items of block H. The
 * constructor rebuilds the inherited inventory group around a query whose rows carry a SELECIONA
 * flag of 1 or 0; SpeedButton1 fills it, and the grid and three buttons change the flags in the
 * query's cache. When a run starts, verificaParametros copies the codes of the flagged rows to key
 * 20, and valoresDaExecucao passes on whether that selection counts. The list keeps the company
 * and dates it was loaded with until SpeedButton1 loads it again.
 */
#include "efd/U_ExportacaoEFD202.h"

#include "efd/Leiautes.h"
#include "efd/U_ExportacaoEFD.h"
#include "framework/CriaControles.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "routines/Rotinas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

ui::ScreenRef<TF_ExportacaoEFD202> F_ExportacaoEFD202;

namespace {

// The items block H would write at the base date (its own rows of the stock of the listed company), one row
// per code, description and unit, each with the load option's selection value.
constexpr auto Q_ItensDoInventario = R"SQL(
SELECT x.cod_item AS COD_ITEM, x.descricao AS DESCRICAO, x.unid AS UNID, CAST(:seleciona AS integer) AS SELECIONA
  FROM (%1) x
 GROUP BY x.cod_item, x.descricao, x.unid
HAVING sum(x.quantidade) > 0
 ORDER BY x.cod_item, x.descricao, x.unid
)SQL";

// The key list of the items chosen for block H (read by the catalogue of layout 002).
constexpr int chaveSelecao = 20;

} // namespace

TF_ExportacaoEFD202::TF_ExportacaoEFD202(QWidget* AOwner)
    : TelaEmpresasEFD(configuracao002(), empresas002(), AOwner) {
    setObjectName(QStringLiteral("F_ExportacaoEFD202"));
    CheckBox1 = chkRegistroH010;
    montaSelecao();
    // Virtual calls made while the base constructors run stop at the base versions, so the texts
    // of this screen's own controls are set here, after montaSelecao has created them.
    TF_ExportacaoEFD202::retranslateUi();
    // Set last: an exception in the steps above would skip the destructor, and with it the clear()
    // that takes the reference back.
    F_ExportacaoEFD202.set(this);
}

TF_ExportacaoEFD202::~TF_ExportacaoEFD202() {
    F_ExportacaoEFD202.clear();
}

// The screen of layout "003" with the caption and catalogue of "002"; the item selection in the place of the
// editor, whose settings go back to the screen base's (generating still waits for the list while the
// selection is ticked).
const efd::ConfiguracaoTela& TF_ExportacaoEFD202::configuracao002() {
    static const efd::ConfiguracaoTela c = [] {
        efd::ConfiguracaoTela t = U_ExportacaoEFD::TF_ExportacaoEFD::configuracao003();
        t.titulo = QStringLiteral("Escrituração Fiscal Digital  - V. 2.0.2");
        t.catalogo = &efd::leiaute002;
        // The copy brought along the inventory settings of the 003 screen. A default-constructed
        // configuration supplies the base's values for these three fields, so a change of those
        // defaults reaches this screen as well.
        const efd::ConfiguracaoTela base{};
        t.apagaInventario = base.apagaInventario;
        t.exclusaoMenu = base.exclusaoMenu;
        t.sqlInventario = base.sqlInventario;
        return t;
    }();
    return c;
}

const efd::ConfiguracaoEmpresas& TF_ExportacaoEFD202::empresas002() {
    // Both dates of the window stay invalid, which sets no limit on the period, and F3 stays off
    // in the company list and the path edit.
    static const efd::ConfiguracaoEmpresas c{};
    return c;
}

void TF_ExportacaoEFD202::montaSelecao() {
    using tela::cria;
    // The load option in the place of the editor's inclusion option, which this screen does not have.
    cxRadioGroup2 = cria<ui::RadioGroup>(cxRadioGroup3->parentWidget(), "cxRadioGroup2");
    cxRadioGroup2->setGeometry(cxRadioGroup3->geometry());
    cxRadioGroup2->setColumns(2);
    cxRadioGroup2->setItems({QStringLiteral("Marcar Todos"), QStringLiteral("Desmarcar Todos")});
    cxRadioGroup2->setItemIndex(0);
    cxRadioGroup2->setVisible(false);
    cxRadioGroup3->setVisible(false);

    Q_RegistroH005_H010 = tela::consulta(this, "Q_RegistroH005_H010", "");
    // The inventory rows become the subquery x in place of %1, so the list follows the same SQL as
    // block H. HAVING then works on the sum for each code, description and unit: rows of 5 and -5
    // give no item, rows of 5 and -2 give one.
    Q_RegistroH005_H010->sql().setText(QString::fromUtf8(Q_ItensDoInventario).arg(efd::sqlLinhasInventario()));
    // The selection stays in the list's cache: the update object has no statement and is never applied.
    Upd_RegistroH005_H010 = new db::UpdateSql(Q_RegistroH005_H010);
    Upd_RegistroH005_H010->setObjectName(QStringLiteral("Upd_RegistroH005_H010"));
    Q_RegistroH005_H010->setCachedUpdates(true);
    Q_RegistroH005_H010->setUpdateObject(Upd_RegistroH005_H010);
    DS_RegistroH005_H010 = tela::fonte(this, "DS_RegistroH005_H010", Q_RegistroH005_H010);

    // The editor's grid shows the list: code, description and unit, read-only, and the selection.
    ui::GridTableView* v = cxGrid1DBTableView1;
    v->setDataSource(DS_RegistroH005_H010);
    // The query returns only code, description, unit and SELECIONA, so the quantity and value
    // columns have nothing to show and the footer nothing to add up.
    for (ui::GridColumn* c : {cxGrid1DBTableView1QTD, cxGrid1DBTableView1VL_UNIT, cxGrid1DBTableView1VL_ITEM})
        c->setVisible(false);
    cxGrid1DBTableView1VL_ITEM->setFooterSum(false);
    for (ui::GridColumn* c : {cxGrid1DBTableView1COD_ITEM, cxGrid1DBTableView1DESCRICAO, cxGrid1DBTableView1UNID}) {
        c->setReadOnly(true);
        c->setHeaderAlignment(Qt::AlignCenter);
    }
    cxGrid1DBTableView1SELECIONA =
        v->createColumn(QStringLiteral("cxGrid1DBTableView1SELECIONA"), QStringLiteral("SELECIONA"), QString());
    cxGrid1DBTableView1SELECIONA->setCheckBox(true);
    v->setEditing(true);
    b_AdicionaProduto->setVisible(false);
    b_ExcluiProduto->setVisible(false);
    if (auto* botoesEditor = GroupBox1->findChild<QWidget*>(QStringLiteral("PanelBotoesInventario")))
        botoesEditor->setVisible(false);

    // The selection buttons on a panel below the grid.
    Panel6 = cria<QWidget>(GroupBox1, "Panel6");
    auto* botoes = new QHBoxLayout(Panel6);
    botoes->setContentsMargins(0, 0, 0, 0);
    const auto botao = [this, botoes](const char* nome, QStyle::StandardPixmap icone) {
        auto* b = cria<ui::SpeedButton>(Panel6, nome);
        b->setIcon(style()->standardIcon(icone));
        botoes->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", QStyle::SP_DialogYesButton);
    b_DesmarcarTodos = botao("b_DesmarcarTodos", QStyle::SP_DialogNoButton);
    b_InverterSelecao = botao("b_InverterSelecao", QStyle::SP_BrowserReload);
    botoes->addStretch(1);
    // A widget holds one layout at a time, so the old one must go before the new one is installed.
    // Deleting a layout leaves its widgets alive as children of the group, which is why cxGrid1
    // can be added again.
    delete GroupBox1->layout();
    auto* grupo = new QVBoxLayout(GroupBox1);
    grupo->addWidget(cxGrid1, 1);
    grupo->addWidget(Panel6);

    // SpeedButton1 loads the list instead of processing the editor's.
    QObject::disconnect(SpeedButton1, nullptr, this, nullptr);
    // The disconnect above drops every connection from the button to this screen, whatever the
    // signal. This connection has the same receiver and would be lost if it were made first.
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    ui::connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this,
                       [this] { b_SelecionarTodosClick(b_SelecionarTodos); });
    ui::connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this,
                       [this] { b_DesmarcarTodosClick(b_DesmarcarTodos); });
    ui::connectGuarded(b_InverterSelecao, &QToolButton::clicked, this,
                       [this] { b_InverterSelecaoClick(b_InverterSelecao); });
}

void TF_ExportacaoEFD202::retranslateUi() {
    TelaEmpresasEFD::retranslateUi();
    // Panel6 is null until montaSelecao reaches it, and the three buttons are created after it. A
    // call before that point may set the base's texts only.
    if (!Panel6)
        return;
    chkRegistroH010->setText(QStringLiteral("Selecionar Itens do Inventário - RegistroH010"));
    b_SelecionarTodos->setToolTip(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(QStringLiteral("Inverter Seleção"));
}

void TF_ExportacaoEFD202::FormShow(QObject* Sender) {
    TelaEmpresasEFD::FormShow(Sender);
    cxRadioGroup2->setVisible(false);
}

void TF_ExportacaoEFD202::chkRegistroH010Click(QObject* Sender) {
    TelaEmpresasEFD::chkRegistroH010Click(Sender);
    // The base handler runs first, so whatever it does to the visibility of cxRadioGroup3 is
    // overruled here and the load option alone follows the box.
    cxRadioGroup3->setVisible(false);
    cxRadioGroup2->setVisible(chkRegistroH010->isChecked());
}

void TF_ExportacaoEFD202::abreInventario() {}

void TF_ExportacaoEFD202::travaEditor(bool) {}

void TF_ExportacaoEFD202::postaInventario() {
    if (Q_RegistroH005_H010->isOpen())
        Q_RegistroH005_H010->checkBrowseMode();
}

void TF_ExportacaoEFD202::aposArquivo() {}

void TF_ExportacaoEFD202::SpeedButton1Click(QObject*) {
    db::Query& q = *Q_RegistroH005_H010;
    // Closing first lets the open below run with the new parameters; ticks made in the earlier
    // list are dropped with it.
    q.close();
    // The stock of the company handed over (the list's first without a hand-off), as block H reads it.
    const QVariantMap valores = TelaEmpresasEFD::valoresDaExecucao();
    // Only values whose name is a parameter of the query are taken, the rest are passed over. The
    // four parameters set after this loop win over entries of the same name.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (db::Param* p = q.params().find(it.key()))
            p->setValue(it.value());
    q.paramByName(QStringLiteral("data_base")).setAsDate(cxdDataBase->date());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(v_CodigoEmpresa);
    q.paramByName(QStringLiteral("data_final")).setAsDate(Edit_Data_Final->date());
    q.paramByName(QStringLiteral("seleciona")).setAsInteger(cxRadioGroup2->itemIndex() == 0 ? 1 : 0);
    q.open();
    // Reached only when open() did not throw. A list without rows enables the button too.
    B_Imprime->setEnabled(true);
}

void TF_ExportacaoEFD202::marcaPrimeiraComCodigo(const QString& codigo, int valor) {
    db::Query& q = *Q_RegistroH005_H010;
    const int campo = q.fieldByName(QStringLiteral("COD_ITEM")).index();
    // Searches through valueAt, which takes the row number, and moves the cursor only to the row
    // it is going to edit. A code that is not in the list changes nothing.
    for (int linha = 0; linha < q.recordCount(); ++linha) {
        if (q.valueAt(linha, campo).toString() != codigo)
            continue;
        q.moveTo(linha);
        q.edit();
        q.fieldByName(QStringLiteral("SELECIONA")).setAsInteger(valor);
        q.post();
        return;
    }
}

void TF_ExportacaoEFD202::marcaLinhas(int valor) {
    db::Query& q = *Q_RegistroH005_H010;
    if (!q.isOpen())
        return;
    q.checkBrowseMode();
    const int campo = q.fieldByName(QStringLiteral("COD_ITEM")).index();
    const QList<int> linhas = cxGrid1DBTableView1->exportRows();
    // The codes are collected before the first write, so the cursor moves and posts that follow
    // have no influence on which rows are visited.
    QStringList codigos;
    for (int linha : linhas)
        codigos << q.valueAt(linha, campo).toString();
    for (const QString& codigo : std::as_const(codigos))
        marcaPrimeiraComCodigo(codigo, valor);
}

void TF_ExportacaoEFD202::b_SelecionarTodosClick(QObject*) {
    marcaLinhas(1);
}

void TF_ExportacaoEFD202::b_DesmarcarTodosClick(QObject*) {
    marcaLinhas(0);
}

void TF_ExportacaoEFD202::b_InverterSelecaoClick(QObject*) {
    db::Query& q = *Q_RegistroH005_H010;
    if (!q.isOpen())
        return;
    q.checkBrowseMode();
    const int campo = q.fieldByName(QStringLiteral("COD_ITEM")).index();
    const int selecao = q.fieldByName(QStringLiteral("SELECIONA")).index();
    QStringList codigos;
    for (int linha : cxGrid1DBTableView1->exportRows())
        codigos << q.valueAt(linha, campo).toString();
    QString ultimo;
    // Equal codes stand next to each other in the query's order. With A, A, B shown and the flags
    // of the first A at 1 and of B at 0, A goes to 0, the second A is skipped and B goes to 1.
    for (const QString& codigo : std::as_const(codigos)) {
        if (codigo == ultimo)
            continue;
        for (int linha = 0; linha < q.recordCount(); ++linha) {
            if (q.valueAt(linha, campo).toString() != codigo)
                continue;
            // Read before the edit starts. Anything but 1, a null flag included, counts as not
            // selected and becomes 1.
            const int atual = q.valueAt(linha, selecao).toInt();
            q.moveTo(linha);
            q.edit();
            q.fieldByName(QStringLiteral("SELECIONA")).setAsInteger(atual == 1 ? 0 : 1);
            q.post();
            break;
        }
        ultimo = codigo;
    }
}

bool TF_ExportacaoEFD202::selecionaItens() const {
    return CheckBox2->isChecked() && chkRegistroH010->isChecked();
}

void TF_ExportacaoEFD202::verificaParametros() {
    TelaEmpresasEFD::verificaParametros();
    // The base's checks come first, so a refused run leaves key 20 untouched. After them the key
    // is emptied even when no selection applies, otherwise codes of an earlier run would remain;
    // the companies in key 1 are not affected.
    LimpaClausulaIN(chaveSelecao);
    if (!selecionaItens() || !Q_RegistroH005_H010->isOpen())
        return;
    db::Query& q = *Q_RegistroH005_H010;
    q.checkBrowseMode();
    const int campo = q.fieldByName(QStringLiteral("COD_ITEM")).index();
    const int selecao = q.fieldByName(QStringLiteral("SELECIONA")).index();
    QStringList escolhidos;
    // Goes through the rows of the query, not those of the grid view, so a ticked item counts
    // whether or not the grid shows it.
    for (int linha = 0; linha < q.recordCount(); ++linha)
        if (q.valueAt(linha, selecao).toInt() == 1)
            escolhidos << q.valueAt(linha, campo).toString();
    // The key holds codes only, without description or unit, so one ticked row is enough to choose
    // its code. Rows A/UN 1, A/CX 1 and B/UN 0 store a single A.
    escolhidos.removeDuplicates();
    for (const QString& codigo : std::as_const(escolhidos))
        InsereClausulaIN(chaveSelecao, codigo);
}

QVariantMap TF_ExportacaoEFD202::valoresDaExecucao() const {
    QVariantMap v = TelaEmpresasEFD::valoresDaExecucao();
    // The entry is present in both cases, with 0 when the selection does not apply, because an
    // empty key 20 alone would not tell "no selection wanted" from "nothing ticked".
    v.insert(QStringLiteral("selecao_itens"), selecionaItens() ? 1 : 0);
    return v;
}
