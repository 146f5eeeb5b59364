/*
 * Builds the lookup dialogs in three layers: the common frame with its query and menus, the
 * word-search panel, and the grid that shows the result. A search starts from the context menus or
 * the Enter key and runs the concrete dialog's pesquisar, which can use the helpers here to load
 * the statement, add the condition and confirm a single hit. Confirming ends the modal run, and
 * valorConfirmado then reads the chosen column from the query's current row. The column list is
 * refilled whenever the query opens, so a search condition can be built only after a first open.
 */
#include "framework/PesquisaDialogo.h"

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
#include <QVBoxLayout>
#include <stdexcept>

TF_PesquisaBase::TF_PesquisaBase(QWidget* parent, const QString& nome, QSize tamanho,
                                 const QString& textoPesquisar1)
    : ui::Screen(parent) {
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(tamanho);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(2);

    ToolBar1 = new ui::ToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = addButton(ToolBar1, "B_OK", QStringLiteral("&OK"));
    ToolBar1->addWidget(B_OK);
    B_Cancela = addButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"));
    ToolBar1->addWidget(B_Cancela);
    root_->addWidget(ToolBar1);

    Query = new db::Query(this, QStringLiteral("Data_Base"));
    Query->setObjectName(QStringLiteral("Query"));
    DataSource1 = new ui::DataSource(this, Query);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    // Has to exist before criaGrade runs, because the grid shares this menu with the form.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = addItem(PopupMenu1, "Pesquisar1", textoPesquisar1);
    PopupMenu1->addSeparator();
    OK1 = addItem(PopupMenu1, "OK1", QStringLiteral("OK"));
    Cancela1 = addItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"));
    menuDeContexto(this, PopupMenu1);

    ui::connectGuarded(B_OK, &QToolButton::clicked, this, &TF_PesquisaBase::B_OKClick);
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, &TF_PesquisaBase::B_CancelaClick);
    ui::connectGuarded(Pesquisar1, &QAction::triggered, this, &TF_PesquisaBase::Pesquisar1Click);
    ui::connectGuarded(OK1, &QAction::triggered, this, &TF_PesquisaBase::OK1Click);
    ui::connectGuarded(Cancela1, &QAction::triggered, this, &TF_PesquisaBase::Cancela1Click);
    // FormShow is pure virtual here and cannot run during construction. The lambda defers the call
    // to the moment of showing, when the concrete dialog is complete.
    setShowHandler([this](QObject* sender) { FormShow(sender); });
}

TF_PesquisaBase::~TF_PesquisaBase() = default;

ui::SpeedButton* TF_PesquisaBase::addButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new ui::SpeedButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

ui::MenuItem* TF_PesquisaBase::addItem(QMenu* menu, const char* name, const QString& text) {
    auto* item = new ui::MenuItem(text, menu);
    item->setObjectName(QLatin1String(name));
    menu->addAction(item);
    return item;
}

void TF_PesquisaBase::menuDeContexto(QWidget* w, QMenu* menu) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal reports the point in the widget's own coordinates, while popup expects screen
    // coordinates. The widget and the menu are captured as plain pointers, so both must live as
    // long as the connection.
    ui::connectGuarded(w, &QWidget::customContextMenuRequested, this,
                       [w, menu](const QPoint& at) { menu->popup(w->mapToGlobal(at)); });
}

ui::DataGrid* TF_PesquisaBase::criaGrade() {
    auto* grade = new ui::DataGrid(this);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setReadOnly(true);
    grade->setDataSource(DataSource1);
    // Stretch 1 gives the grid the spare height. It is appended at the end of the layout, so a
    // panel meant to stand above it must be added earlier.
    root_->addWidget(grade, 1);
    menuDeContexto(grade, PopupMenu1);
    return grade;
}

bool TF_PesquisaBase::confirmado() {
    // The order matters: the query is asked for rows only once it is known to be open. OK on a
    // closed or empty result counts as not confirmed.
    return ui::showModal(this) == ui::ModalResult::Ok && Query->isOpen() && !Query->isEmpty();
}

void TF_PesquisaBase::B_OKClick() {
    // The button, the menu entry, a double click on the grid and a single search hit all confirm
    // through here.
    done(ui::ModalResult::Ok);
}

void TF_PesquisaBase::B_CancelaClick() {
    done(ui::ModalResult::Cancel);
}

void TF_PesquisaBase::OK1Click() {
    B_OKClick();
}

void TF_PesquisaBase::Cancela1Click() {
    B_CancelaClick();
}

void TF_PesquisaBase::Pesquisar1Click() {
    pesquisar();
}

TF_PesquisaPalavrasBase::TF_PesquisaPalavrasBase(QWidget* parent, const QString& nome, QSize tamanho,
                                                 const QString& textoPesquisar1,
                                                 const QStringList& operadores,
                                                 const QString& textoLocalizar1)
    : TF_PesquisaBase(parent, nome, tamanho, textoPesquisar1) {
    B_Tabela = addButton(ToolBar1, "B_Tabela", QStringLiteral("&Tabela"));
    // Although hidden, the button keeps its place in the tool bar, and criaLocaliza uses that
    // place as its anchor.
    ToolBar1->addWidget(B_Tabela);
    B_Tabela->hide();

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    panel_ = new QHBoxLayout(Panel1);
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new ui::ComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new ui::ComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setItems(operadores);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // The three buttons share Panel1 as parent, which makes them exclude one another. This start
    // value agrees with the fallback in caixa.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    panel_->addWidget(Word_Search, 1);
    panel_->addWidget(ComboBox1);
    panel_->addWidget(ComboBox2);
    panel_->addWidget(RadioMaiuscula);
    panel_->addWidget(RadioMinuscula);
    panel_->addWidget(RadioIdentico);
    root_->addWidget(Panel1);

    // Each open rebuilds the list, so the names a search is checked against are those of the
    // present result.
    Query->setHandler(db::DatasetEvent::AfterOpen,
                      [this](db::Dataset&) { colunas_ = ColunasPesquisa(*Query); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = addItem(PopupMenu2, "Localizar1", textoLocalizar1);
    menuDeContexto(Word_Search, PopupMenu2);

    ui::connectGuarded(Word_Search, &ui::CustomEdit::keyDown, this,
                       &TF_PesquisaPalavrasBase::Word_SearchKeyDown);
    ui::connectGuarded(Localizar1, &QAction::triggered, this, &TF_PesquisaPalavrasBase::Localizar1Click);
}

TF_PesquisaPalavrasBase::~TF_PesquisaPalavrasBase() = default;

void TF_PesquisaPalavrasBase::montaSentenca(const QString& inicio, const QString& sql, const QString& fim,
                                            const QStringList& extra) {
    // The query is closed before its text changes. With "SELECT * FROM (" as inicio and ")" as
    // fim, the caller's statement becomes an inner select, and a condition at the WHERE marker can
    // name its result columns, aliases included. The markers stay on lines of their own, after fim
    // and before the extra lines.
    Query->close();
    Query->sql().setLines(QStringList{inicio, sql, fim, ClausulaWhere, ClausulaOrderBy} + extra);
}

// The return value is just half of the result. The value to bind is left in valorPredicado_, and
// the next call overwrites it.
QString TF_PesquisaPalavrasBase::Predicado(const QString& operador, const QString& valor) {
    const PredicadoPesquisa predicado = MontaPredicado(operador, valor);
    valorPredicado_ = predicado.valor;
    return predicado.condicao;
}

CaixaPesquisa TF_PesquisaPalavrasBase::caixa() const {
    if (RadioMinuscula->isChecked())
        return CaixaPesquisa::Minusculas;
    if (RadioIdentico->isChecked())
        return CaixaPesquisa::Identico;
    // Upper case is the answer when neither of the other two buttons is checked.
    return CaixaPesquisa::Maiusculas;
}

bool TF_PesquisaPalavrasBase::aplicaPesquisa() {
    const QString nome = ComboBox1->currentText();
    const auto coluna = std::find_if(colunas_.begin(), colunas_.end(),
                                     [&](const ColunaPesquisa& c) { return c.nome == nome; });
    // The comparison is exact, so an empty choice, a name from elsewhere or a query that was never
    // opened ends here.
    if (coluna == colunas_.end())
        return false;
    // The same case choice goes to the typed text and to the column expression; otherwise the two
    // sides would be compared in different forms.
    const CaixaPesquisa c = caixa();
    // Must stay a statement of its own before the next one, which reads the valorPredicado_ it
    // sets.
    const QString condicao = Predicado(ComboBox2->currentText(), TextoNaCaixa(Word_Search->text(), c));
    AplicaPesquisa(*Query, ExpressaoColuna(*coluna, c), {condicao, valorPredicado_});
    return true;
}

// With no hit or several, the dialog stays open so that the user can choose a row or try another
// text.
void TF_PesquisaPalavrasBase::confirmaLinhaUnica() {
    if (Query->isEmpty())
        return;
    Query->first();
    if (Query->hasExactlyOneRow())
        B_OKClick();
}

// Cancelling, or confirming without a row, gives a null QVariant. The column number is checked
// only after a row is confirmed, so a wrong one goes unnoticed while the user cancels.
QVariant TF_PesquisaPalavrasBase::valorConfirmado(int ResultField) {
    if (!confirmado())
        return QVariant();
    if (ResultField < 1 || ResultField > Query->fieldCount())
        throw std::out_of_range("ResultField " + std::to_string(ResultField) +
                                " is not a column of the lookup");
    // Callers count columns from 1 and the query from 0, so ResultField 1 reads field 0.
    return Query->field(ResultField - 1).value();
}

ui::SpeedButton* TF_PesquisaPalavrasBase::criaLocaliza() {
    ui::SpeedButton* botao = addButton(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"));
    botao->setToolTip(QStringLiteral("Localiza um registro"));
    botao->setEnabled(false);
    // Inserting at B_Tabela's index pushes that button one place to the right. B_Tabela must
    // already be in the tool bar, as the constructor ensures.
    ToolBar1->insertWidget(ToolBar1->indexOf(B_Tabela), botao);
    return botao;
}

void TF_PesquisaPalavrasBase::Word_SearchKeyDown(QKeyEvent* event, bool* handled) {
    if (ui::isEnterKey(event)) {
        *handled = true;
        // The key is marked as handled before the search runs, so it counts as handled even if the
        // search throws.
        pesquisar();
    }
}

void TF_PesquisaPalavrasBase::Localizar1Click() {
    // The focus moves after the search, so if the search throws, it stays where it was.
    pesquisar();
    gradeDaPesquisa()->setFocus(Qt::OtherFocusReason);
}

TF_PesquisaGradeBase::TF_PesquisaGradeBase(QWidget* parent, const QString& nome, QSize tamanho,
                                           const QString& textoPesquisar1, const QStringList& operadores,
                                           const QString& textoLocalizar1)
    : TF_PesquisaPalavrasBase(parent, nome, tamanho, textoPesquisar1, operadores, textoLocalizar1) {
    // The base constructor has already added the search panel, so the grid lands below it.
    DBGrid1 = criaGrade();
    ui::connectGuarded(DBGrid1, &ui::DataGrid::dblClick, this, &TF_PesquisaGradeBase::DBGrid1DblClick);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::titleClick, this, &TF_PesquisaGradeBase::DBGrid1TitleClick);
}

TF_PesquisaGradeBase::~TF_PesquisaGradeBase() = default;

// Tells the word-search layer, which creates no grid itself, where Localizar1Click puts the focus.
QWidget* TF_PesquisaGradeBase::gradeDaPesquisa() const {
    return DBGrid1;
}

void TF_PesquisaGradeBase::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGradeBase::DBGrid1TitleClick(ui::DataGridColumn* Column) {
    ui::BusyCursor busy;
    // Sorting goes by the column's field name, not by the title the user clicked, since the two
    // may differ. The busy cursor lasts until the handler returns.
    OrdenaPesquisa(*Query, Column->fieldName());
}

void TF_PesquisaGradeBase::DBGrid3D1DblClick() {
    B_OKClick();
}

void TF_PesquisaGradeBase::B_SairClick() {
    close();
}

void TF_PesquisaGradeBase::B_SairClick2() {
    close();
}
