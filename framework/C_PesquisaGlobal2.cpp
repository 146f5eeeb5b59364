#include "framework/C_PesquisaGlobal2.h"

#include "framework/ClausulasSQL.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

ui::SpeedButton* addButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new ui::SpeedButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

ui::MenuItem* addItem(QMenu* menu, const char* name, const QString& text) {
    auto* item = new ui::MenuItem(text, menu);
    item->setObjectName(QLatin1String(name));
    menu->addAction(item);
    return item;
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    ToolBar1 = new ui::ToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = addButton(ToolBar1, "B_OK", QStringLiteral("&OK"));
    ToolBar1->addWidget(B_OK);
    B_Cancela = addButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"));
    ToolBar1->addWidget(B_Cancela);
    B_Tabela = addButton(ToolBar1, "B_Tabela", QStringLiteral("&Tabela"));
    ToolBar1->addWidget(B_Tabela);
    B_Tabela->hide();
    root->addWidget(ToolBar1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new ui::ComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new ui::ComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setItems(OperadoresPesquisa2());
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    B_Pesquisa = addButton(Panel1, "B_Pesquisa", QStringLiteral("&Pesquisar"));
    panel->addWidget(Word_Search, 1);
    panel->addWidget(ComboBox1);
    panel->addWidget(ComboBox2);
    panel->addWidget(RadioMaiuscula);
    panel->addWidget(RadioMinuscula);
    panel->addWidget(RadioIdentico);
    panel->addWidget(B_Pesquisa);
    root->addWidget(Panel1);

    Query = new db::Query(this, QStringLiteral("Data_Base"));
    Query->setObjectName(QStringLiteral("Query"));
    Query->setHandler(db::DatasetEvent::AfterOpen,
                      [this](db::Dataset&) { colunas_ = ColunasPesquisa(*Query); });
    DataSource1 = new ui::DataSource(this, Query);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DataSource1);
    root->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = addItem(PopupMenu1, "Pesquisar1", QStringLiteral("&Pesquisar"));
    PopupMenu1->addSeparator();
    OK1 = addItem(PopupMenu1, "OK1", QStringLiteral("OK"));
    Cancela1 = addItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = addItem(PopupMenu2, "Localizar1", QStringLiteral("&Localizar"));
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        ui::connectGuarded(w, &QWidget::customContextMenuRequested, this,
                           [this, w](const QPoint& at) { PopupMenu1->popup(w->mapToGlobal(at)); });
    }
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::connectGuarded(Word_Search, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });

    ui::connectGuarded(B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_OKClick);
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_CancelaClick);
    ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::dblClick, this, &TF_PesquisaGlobal2::DBGrid1DblClick);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::titleClick, this, &TF_PesquisaGlobal2::DBGrid1TitleClick);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::keyDown, this, &TF_PesquisaGlobal2::DBGrid1KeyDown);
    ui::connectGuarded(Word_Search, &ui::CustomEdit::keyDown, this, &TF_PesquisaGlobal2::Word_SearchKeyDown);
    ui::connectGuarded(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Pesquisar1Click);
    ui::connectGuarded(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Localizar1Click);
    ui::connectGuarded(OK1, &QAction::triggered, this, &TF_PesquisaGlobal2::OK1Click);
    ui::connectGuarded(Cancela1, &QAction::triggered, this, &TF_PesquisaGlobal2::Cancela1Click);
    setShowHandler([this](QObject* sender) { FormShow(sender); });
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    Query->close();
    Query->sql().setLines({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") PESQUISA"),
                           ClausulaWhere, ClausulaOrderBy});
    const auto fechaQuery = qScopeGuard([this] { Query->close(); });
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        ComboBox1->setItems(Query->fieldNames());
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    if (ui::showModal(this) != ui::ModalResult::Ok || !Query->isOpen() || Query->isEmpty())
        return QVariant();
    if (ResultField < 1 || ResultField > Query->fieldCount())
        throw std::out_of_range("ResultField " + std::to_string(ResultField) +
                                " is not a column of the lookup");
    return Query->field(ResultField - 1).value();
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) {
    const PredicadoPesquisa predicado = MontaPredicado(operador, valor);
    valorPredicado_ = predicado.valor;
    return predicado.condicao;
}

CaixaPesquisa TF_PesquisaGlobal2::caixa() const {
    if (RadioMinuscula->isChecked())
        return CaixaPesquisa::Minusculas;
    if (RadioIdentico->isChecked())
        return CaixaPesquisa::Identico;
    return CaixaPesquisa::Maiusculas;
}

void TF_PesquisaGlobal2::B_OKClick() {
    done(ui::ModalResult::Ok);
}

void TF_PesquisaGlobal2::B_CancelaClick() {
    done(ui::ModalResult::Cancel);
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    ui::BusyCursor busy;
    const QString nome = ComboBox1->currentText();
    const auto coluna = std::find_if(colunas_.begin(), colunas_.end(),
                                     [&](const ColunaPesquisa& c) { return c.nome == nome; });
    if (coluna == colunas_.end())
        return;
    const CaixaPesquisa c = caixa();
    const QString condicao = Predicado(ComboBox2->currentText(), TextoNaCaixa(Word_Search->text(), c));
    AplicaPesquisa(*Query, ExpressaoColuna(*coluna, c), {condicao, valorPredicado_});
    Query->open();
}

void TF_PesquisaGlobal2::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(ui::DataGridColumn* Column) {
    ui::BusyCursor busy;
    OrdenaPesquisa(*Query, Column->fieldName());
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QKeyEvent* event, bool* handled) {
    if (ui::isEnterKey(event)) {
        *handled = true;
        B_OKClick();
    }
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(QKeyEvent* event, bool* handled) {
    if (ui::isEnterKey(event)) {
        *handled = true;
        B_PesquisaClick();
    }
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal2::Pesquisar1Click() {
    B_PesquisaClick();
}

void TF_PesquisaGlobal2::Localizar1Click() {
    B_PesquisaClick();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal2::OK1Click() {
    B_OKClick();
}

void TF_PesquisaGlobal2::Cancela1Click() {
    B_CancelaClick();
}

void TF_PesquisaGlobal2::DBGrid3D1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal2::B_SairClick() {
    close();
}

void TF_PesquisaGlobal2::B_SairClick2() {
    close();
}
