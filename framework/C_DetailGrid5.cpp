/*
 * Edits, shows or deletes the current row of a query that the caller passes in, and saves it
 * inside a database transaction. An entry method stores the query in MainTable, which the save and
 * cancel methods need, and all but the delete then show the screen modally. The save buttons and
 * the question asked on closing go through Grava() to GravaEmTransacao(), which decides who
 * commits. When the user may not update, AlteraRegistro() only raises a flag; the next activation
 * locks the controls and records their earlier states in SavedObjects, from which a later new row
 * or lock restores them.
 */
#include "framework/C_DetailGrid5.h"

#include "routines/Rotinas.h"
#include "framework/ClausulasSQL.h"
#include "framework/DireitosUsuario.h"
#include "framework/ToolBarPanel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <typeinfo>

namespace {

// The classes the rights lock acts on; descendants of them are left alone.
const char* const ClasseSpeedButton = "ui::SpeedButton";
const char* const ClasseMenuItem = "ui::MenuItem";
const char* const ClasseDataGrid = "ui::DataGrid";

// Compares the dynamic type, so a subclass gives false where qobject_cast would accept it. The
// object must not be null.
template <typename T> bool isExactly(const QObject* object) {
    return typeid(*object) == typeid(T);
}

// The components of a screen in the order they were made, without those of the screens it owns.
void componentsOf(const QObject* owner, QList<QObject*>& out) {
    for (QObject* child : owner->children()) {
        // A dialog is skipped with its whole subtree, so locking this screen leaves the controls
        // of a screen it owns as they are.
        if (qobject_cast<QDialog*>(child))
            continue;
        out.append(child);
        componentsOf(child, out);
    }
}

// A null query counts as not being edited, so the callers need no test of their own.
bool emEdicao(const db::Query* q) {
    return q && (q->state() == db::DatasetState::Edit || q->state() == db::DatasetState::Insert);
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : ui::Screen(parent) {
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    QVBoxLayout* root = layOutWithToolBarPanel(this);

    B_Novo = new ui::SpeedButton(ToolBar1);
    B_Novo->setObjectName(QStringLiteral("B_Novo"));
    ToolBar1->addWidget(B_Novo);
    B_Grava = new ui::SpeedButton(ToolBar1);
    B_Grava->setObjectName(QStringLiteral("B_Grava"));
    ToolBar1->addWidget(B_Grava);
    ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Sair = new ui::SpeedButton(ToolBar1);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    ToolBar1->addWidget(B_Sair);

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    root->addWidget(clientArea_, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = new ui::MenuItem(PopupMenu1);
    Novo1->setObjectName(QStringLiteral("Novo1"));
    Grava1 = new ui::MenuItem(PopupMenu1);
    Grava1->setObjectName(QStringLiteral("Grava1"));
    Sair1 = new ui::MenuItem(PopupMenu1);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    PopupMenu1->addAction(Novo1);
    PopupMenu1->addAction(Grava1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a point relative to this widget, while a popup menu needs screen
    // coordinates.
    ui::connectGuarded(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = new ui::MenuItem(PopupMenu2);
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Modifica1 = new ui::MenuItem(PopupMenu2);
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Exclui1 = new ui::MenuItem(PopupMenu2);
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    PopupMenu2->addAction(Adiciona1);
    PopupMenu2->addAction(Modifica1);
    PopupMenu2->addAction(Exclui1);

    ui::connectGuarded(B_Novo, &QToolButton::clicked, this, &TF_DetailGrid5::B_NovoClick);
    ui::connectGuarded(B_Grava, &QToolButton::clicked, this, &TF_DetailGrid5::B_GravaClick);
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_DetailGrid5::B_SairClick);
    ui::connectGuarded(Novo1, &QAction::triggered, this, &TF_DetailGrid5::Novo1Click);
    ui::connectGuarded(Grava1, &QAction::triggered, this, &TF_DetailGrid5::Grava1Click);
    ui::connectGuarded(Sair1, &QAction::triggered, this, &TF_DetailGrid5::Sair1Click);
    setShowHandler([this](QObject* sender) { FormShow(sender); });
    setActivateHandler([this] { FormActivate(); });

    // Both calls run before a descendant's constructor body, so its own texts and callbacks must
    // be set there and then replace these.
    TF_DetailGrid5::retranslateUi();
    FormCreate();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::retranslateUi() {
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid5::changeEvent(QEvent* event) {
    ui::Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// ---------------------------------------------------------------- entry methods

void TF_DetailGrid5::leDireitos() {
    const DireitosUsuario direitos = LeDireitosUsuario();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

// Called once the modal screen has closed, so a row still in edit or insert is dropped and the
// caller does not get its query back half edited.
void TF_DetailGrid5::cancelaEdicao() {
    if (emEdicao(MainTable))
        MainTable->cancel();
}

void TF_DetailGrid5::restauraControles() {
    // Starts at 1 because slot 0 is the screen itself, whose show handler the entry methods give
    // back separately.
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& saved = SavedObjects[size_t(i)];
        if (!saved.SavedObject)
            continue;
        // The recorded class name chooses the static cast, so it must match the object's exact
        // type. Buttons and menu items get back their enabled state, grids their read-only state.
        if (saved.SavedClass == QLatin1String(ClasseSpeedButton))
            static_cast<QWidget*>(saved.SavedObject.data())->setEnabled(saved.Enabled);
        else if (saved.SavedClass == QLatin1String(ClasseMenuItem))
            static_cast<QAction*>(saved.SavedObject.data())->setEnabled(saved.Enabled);
        else if (saved.SavedClass == QLatin1String(ClasseDataGrid))
            static_cast<ui::DataGrid*>(saved.SavedObject.data())->setReadOnly(saved.ReadOnly);
    }
}

void TF_DetailGrid5::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    leDireitos();
    // A new row is never locked: what the last lock recorded comes back.
    if (SavedObjectsCount > 0)
        setShowHandler(SavedObjects.front().OnShow);
    restauraControles();
    // The record is emptied once used; otherwise a later restore would overwrite states set in the
    // meantime.
    SavedObjectsCount = 0;
    SavedObjects.clear();
    SaveObjectsNow = false;
    // The row is inserted before the screen is shown, so a failed insert leaves by exception
    // without opening it.
    Novo();
    ui::showModal(this);
    cancelaEdicao();
}

void TF_DetailGrid5::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    leDireitos();
    // A lock takes the show handler away. Before a second lock it has to be put back, or that lock
    // would record an empty handler and a later new row would lose the real one. A handler set
    // since then is kept.
    if (!showHandler() && SavedObjectsCount > 0)
        setShowHandler(SavedObjects.front().OnShow);
    // This only requests the lock; FormActivate() carries it out while the screen is being shown
    // modally.
    SaveObjectsNow = NO_Update;
    Altera();
    ui::showModal(this);
    cancelaEdicao();
}

// Shows the row without starting an edit. The save and new commands are disabled for the duration,
// and their previous states, not simply "enabled", come back afterwards, since an earlier lock may
// have left them off.
void TF_DetailGrid5::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // The guard also restores the states when showModal() ends with an exception.
    const auto restore = qScopeGuard([&] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Grava1->setEnabled(grava1);
        Novo1->setEnabled(novo1);
    });
    ui::showModal(this);
}

// Without Pergunta, Retorno serves as the answer: passing Yes deletes at once and any other value
// does nothing. With Pergunta, the user's reply replaces whatever was passed.
void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    if (Pergunta)
        Retorno = ui::messageBox(ui::MessageKind::Confirmation, tr("Deseja excluir registro?"),
                                 ui::Button::Yes | ui::Button::No);
    if (Retorno != ui::ModalResult::Yes)
        return;
    MainTable = &MTable;
    TGravacao gravacao;
    gravacao.Excluindo = true;
    GravaEmTransacao(gravacao);
}

// ---------------------------------------------------------------- for descendants

void TF_DetailGrid5::Novo() {
    MainTable->insert();
}

void TF_DetailGrid5::Altera() {
    MainTable->edit();
}

void TF_DetailGrid5::Grava() {
    GravaEmTransacao(TGravacao());
}

namespace {
// Whole runs under way (ExecucaoInteira): their saves commit nothing of theirs.
int execucoesInteiras = 0;
const QString savepointExecucao = QStringLiteral("execucao_inteira");
} // namespace

// Groups several saves so that they succeed or fail together. With no transaction open it starts
// one; inside an existing one it sets a savepoint, so that a failure undoes only this run's work
// and not what came before.
TF_DetailGrid5::ExecucaoInteira::ExecucaoInteira(db::Database& base)
    : base_(base), propria_(!base.inTransaction()) {
    if (propria_)
        base_.startTransaction();
    else
        base_.run(QStringLiteral("SAVEPOINT ") + savepointExecucao);
    // Counted only after the statement succeeded: if it throws, the destructor never runs and
    // could not lower the count again.
    ++execucoesInteiras;
}

// Leaving the scope without conclui() undoes the run. Exceptions must not escape, because the
// destructor may be running while another one is already unwinding.
TF_DetailGrid5::ExecucaoInteira::~ExecucaoInteira() {
    if (!ativa_)
        return;
    --execucoesInteiras;
    try {
        if (!propria_)
            base_.rollbackToSavepoint(savepointExecucao);
        else if (base_.inTransaction())
            base_.rollback();
    } catch (...) {
        // The failure that ended the run is the one to report.
    }
}

// Count and flag are settled before the commit, so if the commit throws, the destructor does
// nothing and the count is not lowered twice.
void TF_DetailGrid5::ExecucaoInteira::conclui() {
    --execucoesInteiras;
    ativa_ = false;
    if (propria_)
        base_.commit();
    else
        base_.run(QStringLiteral("RELEASE SAVEPOINT ") + savepointExecucao);
}

// Runs preparation, the delete or post, the sending of updates and both callbacks in one
// transaction, so an exception from any of them reaches the rollback decision below.
void TF_DetailGrid5::GravaEmTransacao(const TGravacao& Gravacao) {
    db::Database& database = MainTable->database();
    const bool propria = !database.inTransaction();
    if (propria)
        database.startTransaction();
    // With no transaction open beforehand, this save commits its own. With one already open, it
    // commits that one too, unless SoTransacaoPropria is set or a whole run is under way. For
    // example, inside an ExecucaoInteira the count is at least 1, so the result is false and
    // conclui() commits later.
    const bool transacaoMinha = propria || (!Gravacao.SoTransacaoPropria && execucoesInteiras == 0);
    try {
        if (Gravacao.Prepara)
            Gravacao.Prepara();
        if (Gravacao.Excluindo) {
            MainTable->deleteRow();
        } else {
            // What the bound controls hold but have not written yet goes into the row first, as a post needs.
            ui::DataSource::updateRecord(MainTable);
            MainTable->post();
        }
        MainTable->applyUpdates();
        if (Gravacao.ChamaOnCommit && OnCommit)
            OnCommit(Gravacao.Excluindo);
        if (Gravacao.Complementa)
            Gravacao.Complementa();
        // Asked again because a callback may already have ended the transaction.
        if (transacaoMinha && database.inTransaction())
            database.commit();
    } catch (...) {
        try {
            // The rollback comes first, then the local row: a failed delete is cancelled, while a
            // failed save goes back to edit so the user can correct it and try again. Desfaz runs
            // last.
            if (transacaoMinha && database.inTransaction())
                database.rollback();
            if (Gravacao.Excluindo)
                Cancela();
            else if (MainTable->isOpen() && !MainTable->isEmpty())
                MainTable->edit();
            if (Gravacao.Desfaz)
                Gravacao.Desfaz();
        } catch (...) {
            // The save's own failure is the one to report.
        }
        // Rethrowing stops the button handlers before Novo() or close(), so the screen stays open
        // on the failed row.
        throw;
    }
    // Reached only on success, so after a failure the updates are not marked as saved.
    MainTable->commitUpdates();
    if (Gravacao.ContinuaEditando)
        MainTable->edit();
}

void TF_DetailGrid5::Cancela() {
    MainTable->cancelUpdates();
}

// Makes the focused control finish its exit work before a save or a close check, then gives it the
// focus back.
void TF_DetailGrid5::ExecutaOnExit() {
    // The exit handler may destroy the control; the QPointer then turns null and the guard below
    // leaves it alone.
    const QPointer<QWidget> control = ui::activeControl(this);
    if (!control)
        return;
    ui::ExitAware* aware = ui::exitAwareOf(control);
    // Only a data-bound edit box runs its exit handler here, and only once: detached from the focus change,
    // then called explicitly.
    ui::ExitAware::Handler detached;
    const bool dataBound = aware && qobject_cast<ui::DBEdit*>(control.data());
    if (dataBound)
        detached = aware->takeOnExit();
    // Runs even when the handler throws. The handler is put back before the focus, and the focus
    // returns only to a control that can still take it.
    const auto restore = qScopeGuard([&] {
        if (!control)
            return;
        if (dataBound)
            aware->setOnExit(detached);
        if (control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
            control->setFocus(Qt::OtherFocusReason);
    });
    ui::clearActiveControl(this);
    // Called directly, so an exception from it reaches the button handler and prevents the save.
    if (detached)
        detached(control);
}

void TF_DetailGrid5::CliqueTitulo(ui::DataGridColumn* Column) {
    auto* query = Column ? qobject_cast<db::Query*>(Column->grid()->dataset()) : nullptr;
    if (!query)
        return;
    ui::BusyCursor busy;
    OrdenaConsulta(*query, Column->fieldName(), QString(), MarcadorWhere::SemOrderBy);
}

// ---------------------------------------------------------------- handlers

void TF_DetailGrid5::FormCreate() {
    OnCommit = [](bool) {};
    OnCancel = [] {};
}

void TF_DetailGrid5::FormShow(QObject*) {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate() {
    // Activation happens many times while a screen is open; the flag, cleared at the end, makes
    // the lock run once per request.
    if (!SaveObjectsNow)
        return;
    show();
    raise();
    // A screen still locked by an earlier change gets its controls back first: the new record must hold
    // their unlocked states, or a later new row would give them back locked.
    restauraControles();
    SavedObjects.clear();
    TSavedObject screen;
    screen.SavedObject = this;
    screen.SavedClass = QString::fromLatin1(metaObject()->className());
    // Taking the handler stops it from running on a locked screen; slot 0 keeps it for the entry
    // methods to give back.
    screen.OnShow = takeShowHandler();
    SavedObjects.push_back(std::move(screen));
    SavedObjectsCount = 1;
    QList<QObject*> components;
    componentsOf(this, components);
    for (QObject* component : components) {
        TSavedObject saved;
        saved.SavedObject = component;
        saved.SavedClass = QString::fromLatin1(component->metaObject()->className());
        // The exit button, like Sair1 below, stays enabled so that a locked screen can still be
        // closed. Of the items made in the constructor, seven are locked: B_Novo, B_Grava, Novo1,
        // Grava1, Adiciona1, Modifica1 and Exclui1.
        if (isExactly<ui::SpeedButton>(component) && component->objectName() != QLatin1String("B_Sair")) {
            auto* button = static_cast<ui::SpeedButton*>(component);
            saved.Enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (isExactly<ui::MenuItem>(component) && component->objectName() != QLatin1String("Sair1")) {
            auto* item = static_cast<ui::MenuItem*>(component);
            saved.Enabled = item->isEnabled();
            item->setEnabled(false);
        } else if (isExactly<ui::DataGrid>(component)) {
            auto* grid = static_cast<ui::DataGrid*>(component);
            saved.ReadOnly = grid->readOnly();
            grid->setReadOnly(true);
        } else {
            // Other components are neither changed nor recorded, which keeps the count equal to
            // the length of the list.
            continue;
        }
        SavedObjects.push_back(std::move(saved));
        ++SavedObjectsCount;
    }
    SaveObjectsNow = false;
}

// Returns whether the screen may close. With no query, or without the update right, it closes
// without asking.
bool TF_DetailGrid5::FormClose() {
    if (!MainTable || NO_Update)
        return true;
    // The exit handler runs before the check, so that what it changes in the row is taken into
    // account.
    if (emEdicao(MainTable))
        ExecutaOnExit();
    // Only a query with cached updates brings up the question, either for updates already posted
    // but not applied or for a change in the current row.
    if (MainTable->cachedUpdates() && (MainTable->updatesPending() || RegistroModificado(MainTable))) {
        switch (ui::messageBox(ui::MessageKind::Confirmation,
                               tr("Dados alterados. Deseja gravar o registro?"),
                               ui::Button::Yes | ui::Button::No | ui::Button::Cancel)) {
        case ui::ModalResult::Yes:
            // A failed save throws here, so the method does not answer that the screen may close.
            Grava();
            break;
        case ui::ModalResult::No:
            Cancela();
            break;
        // Cancel, or any reply other than Yes or No, keeps the screen open with the row untouched.
        default:
            return false;
        }
    }
    return true;
}

bool TF_DetailGrid5::closeQuery(int) {
    return FormClose();
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent* event) {
    return ui::previewEnterRule(event, QApplication::focusWidget());
}

bool TF_DetailGrid5::previewKey(QKeyEvent* event) {
    return FormKeyPress(event);
}

// The order matters: the row is saved before a new one is inserted, and a failure in either of the
// first two steps leaves the user on the current row.
void TF_DetailGrid5::B_NovoClick() {
    ExecutaOnExit();
    Grava();
    Novo();
    // Repeats the show handler for the new row; the default one puts the focus back on the first
    // field.
    runShowHandler(B_Novo);
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick() {
    close();
}

void TF_DetailGrid5::Novo1Click() {
    // Clicks the button instead of calling its handler: Qt ignores click() on a disabled button,
    // so a locked or consulted screen blocks the menu command as well.
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click() {
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click() {
    B_Sair->click();
}
