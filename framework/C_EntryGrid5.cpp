/*
 * Builds the common frame of a list screen: tool bar, context menu, main query with cached updates
 * and an in-memory set of filter criteria, leaving the SQL, the grid and the edit actions to the
 * descendant. Showing the screen opens the criteria, reads the user's rights and then opens
 * MainTable. The query's open, post and delete events all lead back to Ativa_Desativa_Botoes,
 * which derives the button states from the rights and the presence of a row. Menu entries click
 * the matching tool bar button, so an action has a single path. The filter lends the saved
 * criteria to a dialog and takes them back only when it was accepted.
 */
#include "framework/C_EntryGrid5.h"

#include "routines/Rotinas.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/ClausulasSQL.h"
#include "framework/DireitosUsuario.h"
#include "framework/ToolBarPanel.h"
#include "framework/U_Listagem5.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Events.h"
#include "platform/ui/Focus.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The saved criteria: no row, five blank columns of the criteria's sizes.
constexpr auto Q_Criterio_Filtro2_SQL = R"SQL(SELECT CAST(rpad(' ', 2) AS varchar(2)) AS CONECTOR,
       CAST(rpad(' ', 30) AS varchar(30)) AS CAMPO,
       CAST(rpad(' ', 15) AS varchar(15)) AS OPERADOR,
       CAST(rpad(' ', 40) AS varchar(40)) AS VALOR1,
       CAST(rpad(' ', 40) AS varchar(40)) AS VALOR2
 WHERE 1 = 0)SQL";

// The bar is the Qt parent, so it frees the button, and buttons appear in the order of the calls.
// Captions are left to retranslateUi.
ui::SpeedButton* addButton(ui::ToolBar* bar, const char* name) {
    auto* button = new ui::SpeedButton(bar);
    button->setObjectName(QLatin1String(name));
    bar->addWidget(button);
    return button;
}

ui::MenuItem* addItem(QMenu* menu, const char* name) {
    auto* item = new ui::MenuItem(menu);
    item->setObjectName(QLatin1String(name));
    menu->addAction(item);
    return item;
}

} // namespace

// Hands out a reference to one static shared by all lists, so assigning to it changes the dialog
// for every screen from then on. Being created on first use, it does not depend on the
// initialisation order of other translation units.
TF_EntryGrid5::FiltroFactory& TF_EntryGrid5::criaFiltroGlobal2() {
    static FiltroFactory factory = CriaFiltroGlobal2;
    return factory;
}

// Replaceable in the same way as criaFiltroGlobal2; with an empty handler B_PrintClick does
// nothing.
TF_EntryGrid5::ListagemHandler& TF_EntryGrid5::imprimeListagem() {
    static ListagemHandler handler = ImprimeListagem;
    return handler;
}

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowTitle(QStringLiteral("EntryGrid5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    Template_Panel1 = new QFrame(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    auto* templateLayout = new QVBoxLayout(Template_Panel1);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    const ToolBarPanel panel = makeToolBarPanel(Template_Panel1, templateLayout);
    root->addWidget(Template_Panel1);
    Panel_ToolBar = panel.Panel_ToolBar;
    Panel_TopToolBar = panel.Panel_TopToolBar;
    ToolBar1 = panel.ToolBar1;
    Bevel_Panel = panel.Bevel_Panel;

    B_Novo = addButton(ToolBar1, "B_Novo");
    B_Altera = addButton(ToolBar1, "B_Altera");
    B_Exclui = addButton(ToolBar1, "B_Exclui");
    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Localiza = addButton(ToolBar1, "B_Localiza");
    B_Pesquisa_Principal = addButton(ToolBar1, "B_Pesquisa_Principal");
    // Ativa_Desativa_Botoes does not touch this button, so a descendant that shows it also has to
    // manage its enabled state.
    B_Pesquisa_Principal->hide();
    B_Filtro = addButton(ToolBar1, "B_Filtro");
    B_Print = addButton(ToolBar1, "B_Print");
    ToolButton2 = ToolBar1->addDivider(QStringLiteral("ToolButton2"));
    B_Sair = addButton(ToolBar1, "B_Sair");

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    root->addWidget(clientArea_, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addItem(PopupMenu1, "Novo1");
    Altera1 = addItem(PopupMenu1, "Altera1");
    Exclui1 = addItem(PopupMenu1, "Exclui1");
    PopupMenu1->addSeparator();
    Filtro1 = addItem(PopupMenu1, "Filtro1");
    Imprime1 = addItem(PopupMenu1, "Imprime1");
    PopupMenu1->addSeparator();
    Sair1 = addItem(PopupMenu1, "Sair1");
    // With this policy Qt emits a signal instead of showing a menu itself. The position arrives in
    // widget coordinates, hence the mapping to the screen.
    setContextMenuPolicy(Qt::CustomContextMenu);
    ui::connectGuarded(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    MainTable = new db::Query(this, QStringLiteral("Data_Base"));
    MainTable->setObjectName(QStringLiteral("MainTable"));
    UPD_MainTable = new db::UpdateSql(this);
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(UPD_MainTable);
    // Each of these three events can change whether there is a current row, so each re-evaluates
    // the buttons.
    MainTable->setHandler(db::DatasetEvent::AfterOpen, [this](db::Dataset& ds) { MainTableAfterOpen(ds); });
    MainTable->setHandler(db::DatasetEvent::AfterPost, [this](db::Dataset& ds) { MainTableAfterPost(ds); });
    MainTable->setHandler(db::DatasetEvent::AfterDelete,
                          [this](db::Dataset& ds) { MainTableAfterDelete(ds); });
    DS_MainTable = new ui::DataSource(this, MainTable);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));

    Q_Criterio_Filtro2 = new db::Query(this, QStringLiteral("Data_base"));
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->sql().setText(QString::fromUtf8(Q_Criterio_Filtro2_SQL));
    Upd_Criterio = new db::UpdateSql(this);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    // Comments only: the rows stay in the cache and never reach the database.
    Upd_Criterio->insertSql = QStringList{QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio->modifySql = QStringList{QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio->deleteSql = QStringList{QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio_Filtro2->setCachedUpdates(true);
    Q_Criterio_Filtro2->setUpdateObject(Upd_Criterio);

    // B_Novo and B_Pesquisa_Principal get no click handler in this constructor; a screen that uses
    // them connects its own.
    ui::connectGuarded(B_Altera, &QToolButton::clicked, this, &TF_EntryGrid5::B_AlteraClick);
    ui::connectGuarded(B_Exclui, &QToolButton::clicked, this, &TF_EntryGrid5::B_ExcluiClick);
    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, &TF_EntryGrid5::B_LocalizaClick);
    ui::connectGuarded(B_Filtro, &QToolButton::clicked, this, &TF_EntryGrid5::B_FiltroClick);
    ui::connectGuarded(B_Print, &QToolButton::clicked, this, &TF_EntryGrid5::B_PrintClick);
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_EntryGrid5::B_SairClick);
    ui::connectGuarded(Novo1, &QAction::triggered, this, &TF_EntryGrid5::Novo1Click);
    ui::connectGuarded(Altera1, &QAction::triggered, this, &TF_EntryGrid5::Altera1Click);
    ui::connectGuarded(Exclui1, &QAction::triggered, this, &TF_EntryGrid5::Exclui1Click);
    ui::connectGuarded(Filtro1, &QAction::triggered, this, &TF_EntryGrid5::Filtro1Click);
    ui::connectGuarded(Imprime1, &QAction::triggered, this, &TF_EntryGrid5::Imprime1Click);
    ui::connectGuarded(Sair1, &QAction::triggered, this, &TF_EntryGrid5::Sair1Click);
    setShowHandler([this](QObject* sender) { FormShow(sender); });

    // During construction a virtual call stops at this class, which the qualifier makes visible. A
    // descendant therefore sets its own texts once its widgets exist.
    TF_EntryGrid5::retranslateUi();
    FormCreate();
}

// MainTable is still alive here: Qt deletes the screen's children in the QObject base destructor,
// after this body.
TF_EntryGrid5::~TF_EntryGrid5() {
    FormDestroy();
}

void TF_EntryGrid5::retranslateUi() {
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setText(tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Pesquisa_Principal->setText(QStringLiteral("&Pesquisa"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

// Outside the constructor retranslateUi is dispatched virtually, so a descendant's override renews
// its texts as well.
void TF_EntryGrid5::changeEvent(QEvent* event) {
    ui::Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// ---------------------------------------------------------------- handlers

void TF_EntryGrid5::FormCreate() {
    // Nothing in this class clears the flag again, so it outlives the list.
    LogAuditoriaAtivo = true;
}

// The rights have to be read before MainTable opens, because its AfterOpen handler already
// evaluates the buttons with NO_Insert and NO_Delete.
void TF_EntryGrid5::FormShow(QObject*) {
    Q_Criterio_Filtro2->open();
    ui::processPendingMessages();
    const DireitosUsuario direitos = LeDireitosUsuario();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    MainTable->open();
    // Evaluated once more so that the rights just read count even when a descendant has put its
    // own handler on AfterOpen.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose() {
    // The saved criteria are forgotten with the screen.
    Q_Criterio_Filtro2->close();
}

// The base never refuses the close and ignores the result code. Only the criteria are closed at
// this point; FormDestroy closes MainTable.
bool TF_EntryGrid5::closeQuery(int) {
    FormClose();
    return true;
}

void TF_EntryGrid5::FormDestroy() {
    MainTable->close();
}

void TF_EntryGrid5::FormKeyPress(QKeyEvent* event) {
    ui::listEnterRule(event, QApplication::focusWidget());
}

// This is the hook the Screen calls; FormKeyPress, which differs only in the case of its first
// letter, is the step descendants can call themselves.
void TF_EntryGrid5::formKeyPress(QKeyEvent* event) {
    FormKeyPress(event);
}

// New depends on the insert right alone, the others on a current row too. With NO_Delete set and
// three rows, Change and Print are enabled and Delete is not; with no rows all three are off while
// New keeps its state. NO_Update does not disable Change, since the edit screen shows the row
// locked in that case.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    // The open test comes first so that isEmpty is not asked of a closed query.
    const bool hasRow = MainTable->isOpen() && !MainTable->isEmpty();
    // A hidden button is never touched.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(hasRow);
    if (!B_Print->isHidden())
        B_Print->setEnabled(hasRow);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(hasRow && !NO_Delete);
    // The menu entries copy the buttons instead of repeating the conditions, so a hidden button's
    // last state also decides its entry.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

// Does nothing in the base. The connection in the constructor goes through a pointer to a virtual
// member, so a descendant's override is what the click reaches.
void TF_EntryGrid5::B_AlteraClick() {}

void TF_EntryGrid5::B_ExcluiClick() {}

void TF_EntryGrid5::B_LocalizaClick() {
    ui::clearActiveControl(this);
}

// The criteria statement returns no rows, so reopening Destino leaves it empty, and a closed
// Origem therefore yields an empty target. Origem is left positioned after its last row.
void CopiaCriterios(db::Dataset& Origem, db::Dataset& Destino) {
    Destino.close();
    Destino.open();
    if (!Origem.isOpen())
        return;
    Origem.first();
    while (!Origem.eof()) {
        Destino.append();
        // The smaller column count sets the limit and names are not compared. When the target is
        // the dialog's query, append has just fired its AfterInsert defaults, which these values
        // overwrite.
        for (int i = 0; i < Origem.fieldCount() && i < Destino.fieldCount(); ++i)
            Destino.field(i).setValue(Origem.field(i).value());
        Origem.next();
        Destino.post();
    }
}

void TF_EntryGrid5::B_FiltroClick() {
    if (!criaFiltroGlobal2())
        return;
    // The list is also the dialog's Qt parent, but the pointer deletes the dialog at the end of
    // this call, also when Filtro throws.
    const std::unique_ptr<FiltroDaLista> F_FiltroGlobal2(criaFiltroGlobal2()(*this));
    if (!F_FiltroGlobal2)
        return;
    // Has to come before Filtro, which shows the rows it finds in the dialog's criteria.
    CopiaCriterios(*Q_Criterio_Filtro2, F_FiltroGlobal2->criterios());
    F_FiltroGlobal2->Filtro(*MainTable);
    // After a cancel or a refused filter the saved criteria stay as they were, so they still
    // describe the last accepted one.
    if (F_FiltroGlobal2->OK())
        CopiaCriterios(F_FiltroGlobal2->criterios(), *Q_Criterio_Filtro2);
}

// If several grids are set the first in the order Grid, cxGridTV, cxGridBandTV wins and the others
// are passed as null. A window titled "Clientes" gives the title "Listagem Clientes".
void TF_EntryGrid5::B_PrintClick() {
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    if (!imprimeListagem())
        return;
    const QString titulo = tr("Listagem ") + windowTitle();
    if (Grid)
        imprimeListagem()(titulo, Grid, nullptr, nullptr);
    else if (cxGridTV)
        imprimeListagem()(titulo, nullptr, cxGridTV, nullptr);
    else
        imprimeListagem()(titulo, nullptr, nullptr, cxGridBandTV);
}

void TF_EntryGrid5::B_SairClick() {
    close();
}

// Clicking the button instead of calling a handler runs whatever a descendant connected to it, and
// Qt ignores the click while the button is disabled. The entries below work the same way.
void TF_EntryGrid5::Novo1Click() {
    B_Novo->click();
}
void TF_EntryGrid5::Altera1Click() {
    B_Altera->click();
}
void TF_EntryGrid5::Exclui1Click() {
    B_Exclui->click();
}
void TF_EntryGrid5::Filtro1Click() {
    B_Filtro->click();
}
void TF_EntryGrid5::Imprime1Click() {
    B_Print->click();
}
void TF_EntryGrid5::Sair1Click() {
    B_Sair->click();
}

void TF_EntryGrid5::MainTableAfterOpen(db::Dataset&) {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterPost(db::Dataset&) {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterDelete(db::Dataset&) {
    Ativa_Desativa_Botoes();
}

// ---------------------------------------------------------------- sorting

void TF_EntryGrid5::CliqueTitulo(ui::DataGridColumn* Column) {
    // A null column, a grid without a dataset and a dataset that is no db::Query all end in a null
    // pointer, and the click is ignored.
    auto* query = Column ? qobject_cast<db::Query*>(Column->grid()->dataset()) : nullptr;
    if (!query)
        return;
    ui::BusyCursor busy;
    OrdenaConsulta(*query, Column->fieldName(), QString(), MarcadorWhere::Ausente);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::GridTableView* pGrid, ui::GridColumn*) {
    if (!pGrid)
        return;
    // The view the screen owns under that name; the column is its focused one.
    auto* view = findChild<ui::GridTableView*>(pGrid->objectName());
    ui::GridColumn* column = pGrid->focusedColumn();
    auto* query = view ? qobject_cast<db::Query*>(view->dataset()) : nullptr;
    if (!column || !query)
        return;
    ui::BusyCursor busy;
    // Only an ascending column turns to DESC; an unsorted or descending one gets ASC.
    const QString direcao =
        column->sortOrder() == ui::SortOrder::Ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    OrdenaConsulta(*query, column->fieldName(), direcao, MarcadorWhere::Ausente);
}
