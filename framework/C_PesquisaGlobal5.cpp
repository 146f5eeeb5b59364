#include "framework/C_PesquisaGlobal5.h"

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

ui::SpeedButton* addButton(ui::ToolBar* bar, const char* name, const QString& text) {
    auto* button = new ui::SpeedButton(text, bar);
    button->setObjectName(QLatin1String(name));
    bar->addWidget(button);
    return button;
}

ui::MenuItem* addItem(QMenu* menu, const char* name, const QString& text) {
    auto* item = new ui::MenuItem(text, menu);
    item->setObjectName(QLatin1String(name));
    menu->addAction(item);
    return item;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    ToolBar1 = new ui::ToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = addButton(ToolBar1, "B_OK", QStringLiteral("&OK"));
    B_Cancela = addButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"));
    B_Localiza = addButton(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Tabela = addButton(ToolBar1, "B_Tabela", QStringLiteral("&Tabela"));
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
    ComboBox2->setItems(OperadoresPesquisa5());
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    panel->addWidget(Word_Search, 1);
    panel->addWidget(ComboBox1);
    panel->addWidget(ComboBox2);
    panel->addWidget(RadioMaiuscula);
    panel->addWidget(RadioMinuscula);
    panel->addWidget(RadioIdentico);
    root->addWidget(Panel1);

    Query = new db::Query(this, QStringLiteral("Data_Base"));
    Query->setObjectName(QStringLiteral("Query"));
    Query->setHandler(db::DatasetEvent::AfterOpen, [this](db::Dataset&) { QueryAfterOpen(); });
    DataSource1 = new ui::DataSource(this, Query);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DataSource1);
    root->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = addItem(PopupMenu1, "Pesquisar1", QStringLiteral("&Localizar"));
    PopupMenu1->addSeparator();
    OK1 = addItem(PopupMenu1, "OK1", QStringLiteral("OK"));
    Cancela1 = addItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = addItem(PopupMenu2, "Localizar1", QStringLiteral("Localizar"));
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        ui::connectGuarded(w, &QWidget::customContextMenuRequested, this,
                           [this, w](const QPoint& at) { PopupMenu1->popup(w->mapToGlobal(at)); });
    }
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::connectGuarded(Word_Search, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });

    ui::connectGuarded(B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_OKClick);
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_CancelaClick);
    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::dblClick, this, &TF_PesquisaGlobal5::DBGrid1DblClick);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::titleClick, this, &TF_PesquisaGlobal5::DBGrid1TitleClick);
    ui::connectGuarded(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal5::Word_SearchChange);
    ui::connectGuarded(Word_Search, &ui::CustomEdit::keyDown, this, &TF_PesquisaGlobal5::Word_SearchKeyDown);
    ui::connectGuarded(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Pesquisar1Click);
    ui::connectGuarded(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Localizar1Click);
    ui::connectGuarded(OK1, &QAction::triggered, this, &TF_PesquisaGlobal5::OK1Click);
    ui::connectGuarded(Cancela1, &QAction::triggered, this, &TF_PesquisaGlobal5::Cancela1Click);
    setShowHandler([this](QObject* sender) { FormShow(sender); });
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    Query->close();
    // The caller's statement is a sub-select of its own, so the markers can follow it.
    QStringList lines{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") PESQUISA"), ClausulaWhere,
                      ClausulaOrderBy};
    if (!OrderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + NomeCampoSQL(OrderField.trimmed());
    Query->sql().setLines(lines);
    const auto fechaQuery = qScopeGuard([this] { Query->close(); });
    Query->open();

    if (Style == pgWordSearch) {
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->setItems(Query->fieldNames());
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // DefaultField counted the ROWID column; the entry goes, the chosen column stays chosen.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) {
                ComboBox1->removeItem(i);
                break;
            }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        Tag = 1;
    } else {
        B_Localiza->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
        Tag = 0;
    }

    if (ui::showModal(this) != ui::ModalResult::Ok || !Query->isOpen() || Query->isEmpty())
        return QVariant();
    if (ResultField < 1 || ResultField > Query->fieldCount())
        throw std::out_of_range("ResultField " + std::to_string(ResultField) +
                                " is not a column of the lookup");
    return Query->field(ResultField - 1).value();
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) {
    const PredicadoPesquisa predicado = MontaPredicado(operador, valor);
    valorPredicado_ = predicado.valor;
    return predicado.condicao;
}

CaixaPesquisa TF_PesquisaGlobal5::caixa() const {
    if (RadioMinuscula->isChecked())
        return CaixaPesquisa::Minusculas;
    if (RadioIdentico->isChecked())
        return CaixaPesquisa::Identico;
    return CaixaPesquisa::Maiusculas;
}

void TF_PesquisaGlobal5::B_OKClick() {
    done(ui::ModalResult::Ok);
}

void TF_PesquisaGlobal5::B_CancelaClick() {
    done(ui::ModalResult::Cancel);
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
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
    if (Query->isEmpty())
        return;
    Query->first();
    if (Query->hasExactlyOneRow())
        B_OKClick();
}

void TF_PesquisaGlobal5::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::DataGridColumn* Column) {
    ui::BusyCursor busy;
    OrdenaPesquisa(*Query, Column->fieldName());
}

void TF_PesquisaGlobal5::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(QKeyEvent* event, bool* handled) {
    // Enter searches whatever the button's state, so an empty text is searched too.
    if (ui::isEnterKey(event)) {
        *handled = true;
        B_LocalizaClick();
    }
}

void TF_PesquisaGlobal5::FormShow(QObject*) {
    if (Tag == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    colunas_ = ColunasPesquisa(*Query);
    for (ui::DataGridColumn* column : DBGrid1->columns())
        if (column->fieldName().toUpper() == QLatin1String("ROWID"))
            column->setVisible(false);
}

void TF_PesquisaGlobal5::Pesquisar1Click() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5::Localizar1Click() {
    B_LocalizaClick();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal5::OK1Click() {
    B_OKClick();
}

void TF_PesquisaGlobal5::Cancela1Click() {
    B_CancelaClick();
}

void TF_PesquisaGlobal5::DBGrid3D1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal5::B_SairClick() {
    close();
}

void TF_PesquisaGlobal5::B_SairClick2() {
    close();
}
