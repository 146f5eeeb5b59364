/*
 * Drives the list-screen and edit-screen base classes against a real PostgreSQL table, with
 * simulated typing and scripted answers standing in for the user. A list screen opens a query, an
 * edit screen is bound to the same data source, and both therefore work on one current row. Where
 * a case opens a modal screen or a question, it queues its answers in a TestScript first, because
 * the call under test returns only after they have been played. Results are then read on two
 * sides: the state of the query in memory and the rows in the table. The cases near the end cover
 * captions, grid texts and transaction ownership.
 */
#include "entry/DataModule_Library.h"
#include "entry/ModuleMain.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "framework/C_Single_Form5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/ScreenRef.h"
#include "platform/ui/TestScript.h"
#include "routines/Rotinas.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using ui::ModalResult;

namespace {

// Shows a window and makes it the active one, as a modal showing does, so that focus changes and the
// activation (the rights lock) take place.
void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    // Delivers the pending show and activation events before the caller goes on; a check of the
    // focus or of the locked buttons made earlier could still see the old state.
    QApplication::processEvents();
}

// The list of a small table of the test's own, built on the list-screen base.
class ListaItens : public TF_EntryGrid5 {
public:
    ui::DataGrid* DBGrid1;
    // Bound to no field. This box and the memo only give the Enter cases a place to start from and
    // to move to.
    ui::Edit* edtBusca;
    ui::Memo* memObservacao;

    explicit ListaItens(QWidget* parent = nullptr) : TF_EntryGrid5(parent) {
        setObjectName(QStringLiteral("F_ListaItens"));
        setWindowTitle(QStringLiteral("Itens"));
        // Kept free of WHERE and ORDER BY so that a case can append one of them as a further line
        // before the screen is shown.
        MainTable->sql().setText(QStringLiteral("SELECT codigo, nome, valor FROM teste_item"));
        UPD_MainTable->insertSql = {
            QStringLiteral("INSERT INTO teste_item (codigo, nome, valor) VALUES (:CODIGO, :NOME, :VALOR)")};
        // The row is looked up by :OLD_CODIGO, the key before the edit, while :CODIGO carries the
        // new one, so a change of the code itself still finds its row.
        UPD_MainTable->modifySql = {QStringLiteral("UPDATE teste_item SET codigo = :CODIGO, nome = "
                                                   ":NOME, valor = :VALOR WHERE codigo = :OLD_CODIGO")};
        UPD_MainTable->deleteSql = {QStringLiteral("DELETE FROM teste_item WHERE codigo = :OLD_CODIGO")};
        auto* layout = new QVBoxLayout(clientArea());
        // Creation order matters: Qt chains the focus in the order widgets are made, so it runs
        // edit box, memo, grid although the layout puts the grid in the middle. The Enter cases
        // expect to go from the edit box to the memo.
        edtBusca = new ui::Edit(clientArea());
        memObservacao = new ui::Memo(clientArea());
        DBGrid1 = new ui::DataGrid(clientArea());
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setDataSource(DS_MainTable);
        layout->addWidget(edtBusca);
        layout->addWidget(DBGrid1);
        layout->addWidget(memObservacao);
        Grid = DBGrid1;
    }
};

// A speed button of a class of its own: the lock leaves it alone.
class BotaoDerivado : public ui::SpeedButton {
public:
    using ui::SpeedButton::SpeedButton;
};

// The edit screen of that list, built on the edit-screen base.
class ItemDetalhe : public TF_DetailGrid5 {
public:
    ui::DBEdit* edtCodigo;
    ui::DBEdit* edtNome;
    ui::DBEdit* edtValor;
    ui::Memo* memObservacao;
    ui::DataGrid* grdItens;
    ui::SpeedButton* btnRecalcula;
    BotaoDerivado* btnDerivado;
    ui::MenuItem* Recalcula1;
    // Counts the runs of FormShow, so a case can tell that each showing of the screen reached the
    // handler.
    int shows = 0;

    // The source is the list's own, so typing here changes the list's current row directly and
    // there is no second query to keep in step.
    explicit ItemDetalhe(ui::DataSource* source, QWidget* parent = nullptr) : TF_DetailGrid5(parent) {
        setObjectName(QStringLiteral("F_ItemDetalhe"));
        // A plain speed button, a derived one and a popup menu item are added to what the base
        // brings, so that the rights case can tell which classes the lock disables.
        btnRecalcula = new ui::SpeedButton(QStringLiteral("Recalcula"), ToolBar1);
        btnRecalcula->setObjectName(QStringLiteral("btnRecalcula"));
        ToolBar1->insertWidget(2, btnRecalcula);
        btnDerivado = new BotaoDerivado(QStringLiteral("Outro"), ToolBar1);
        ToolBar1->insertWidget(3, btnDerivado);
        Recalcula1 = new ui::MenuItem(QStringLiteral("Recalcula"), PopupMenu1);
        PopupMenu1->addAction(Recalcula1);
        auto* layout = new QVBoxLayout(clientArea());
        // The order of creation again gives the focus chain: code, name, value, memo, grid. The
        // value box is thus the one directly before the memo.
        edtCodigo = new ui::DBEdit(clientArea());
        edtNome = new ui::DBEdit(clientArea());
        edtValor = new ui::DBEdit(clientArea());
        memObservacao = new ui::Memo(clientArea());
        grdItens = new ui::DataGrid(clientArea());
        for (ui::DBEdit* e : {edtCodigo, edtNome, edtValor})
            e->setDataSource(source);
        // Field names are in upper case here and in lower case in the SELECT. The cases look
        // fields up both ways, so they rely on a lookup that ignores case.
        edtCodigo->setDataField(QStringLiteral("CODIGO"));
        edtNome->setDataField(QStringLiteral("NOME"));
        edtValor->setDataField(QStringLiteral("VALOR"));
        grdItens->setDataSource(source);
        for (QWidget* w :
             std::initializer_list<QWidget*>{edtCodigo, edtNome, edtValor, memObservacao, grdItens})
            layout->addWidget(w);
        // A change of a row is expected to start in the name box, not in the code box that comes
        // first in the focus chain.
        FirstTabField = edtNome;
    }

    // The base handler runs before the count goes up, so a showing counts only if the base part
    // finished without throwing.
    void FormShow(QObject* Sender) override {
        TF_DetailGrid5::FormShow(Sender);
        ++shows;
    }
};

// Gives each case a table with three known rows and a Database object working on the same
// connection as the helper functions.
class Bases : public ::testing::Test {
protected:
    TestDatabase testDb;
    std::unique_ptr<db::Database> database;

    void SetUp() override {
        // The NOT NULL on nome is used by the failing-save case, where an emptied name has to be
        // refused by the server. The value may stay null, as it does in the row the first case
        // inserts.
        pgExec(testDb.conn(), "CREATE TABLE teste_item (codigo integer PRIMARY KEY, "
                              "nome varchar(40) NOT NULL, valor numeric(15,2))");
        reiniciaItens();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(testDb.conn());
    }
    // Detaches the connection that testDb supplied before the Database object goes away. Members
    // are destroyed in reverse order, so database goes first, while testDb still exists.
    void TearDown() override { database->dropHandle(); }

    // The table's three rows as each case starts from them.
    void reiniciaItens() {
        // Emptying the table first lets a case call this again in a loop; otherwise the primary
        // key would refuse the second insert of codes 1 to 3.
        pgExec(testDb.conn(), "DELETE FROM teste_item");
        pgExec(testDb.conn(), "INSERT INTO teste_item VALUES (1, 'Caneta', 2.5), (2, 'Borracha', 10), "
                              "(3, 'Apontador', 7.25)");
    }
    // Each argument withholds a right when it is 1 and grants it when it is 0, so direitos(0, 1,
    // 0) takes away only the right to update. It has to run before the screen that is to follow
    // the new rights is shown.
    void direitos(int noInsert, int noUpdate, int noDelete) {
        pgExec(testDb.conn(), QStringLiteral("SELECT pkg_korva.set_direitos(%1, %2, %3)")
                                  .arg(noInsert)
                                  .arg(noUpdate)
                                  .arg(noDelete)
                                  .toUtf8());
    }
    // Asks the table itself, so a change still held in the query does not show. It shares the
    // connection with the Database object, however, so uncommitted changes of an open transaction
    // do show; that is why cases also check inTransaction(). A row that does not exist gives an
    // empty text.
    QString nomeNoBanco(int codigo) {
        return pgScalar(testDb.conn(),
                        QStringLiteral("SELECT nome FROM teste_item WHERE codigo = %1").arg(codigo).toUtf8());
    }
};

// The list's query, open on its rows ordered by code.
struct Lista {
    ListaItens lista;
    // Must stay below lista, whose data source it takes when it is initialised. Being destroyed
    // first, it also takes itself out of its parent lista, which would otherwise delete a member
    // object.
    ItemDetalhe detalhe{lista.DS_MainTable, &lista};
    // The ORDER BY line goes in before the showing, since showing the list is what opens the
    // query. Hiding it again leaves the query open on code 1, 'Caneta', which is why later checks
    // look at row 1.
    Lista() {
        lista.MainTable->sql().add(QStringLiteral("ORDER BY codigo"));
        lista.show();
        lista.hide();
    }
    db::Query& q() { return *lista.MainTable; }
};

} // namespace

// Takes one pair of screens through insert, update and delete in turn, so each step also starts
// from what the step before left behind.
TEST_F(Bases, ListAndEditScreensCreateChangeAndDeleteARow) {
    Lista l;
    EXPECT_TRUE(LogAuditoriaAtivo) << "creating a list screen switches the audit log on";
    ASSERT_EQ(l.q().recordCount(), 3);

    ui::TestScript script;
    // Queued before NovoRegistro, which shows the screen and runs this as the user's part. When
    // NovoRegistro returns, the row has already been saved or given up.
    script.answer([&](QWidget*) {
        activate(&l.detalhe);
        EXPECT_EQ(l.q().state(), db::DatasetState::Insert);
        l.detalhe.edtCodigo->setFocus();
        QTest::keyClicks(l.detalhe.edtCodigo, QStringLiteral("4"));
        l.detalhe.edtNome->setFocus();
        QTest::keyClicks(l.detalhe.edtNome, QStringLiteral("Regua"));
        l.detalhe.B_Grava->click();
    });
    l.detalhe.NovoRegistro(l.q());
    EXPECT_EQ(nomeNoBanco(4), "Regua");

    // Reading the rows again puts the cursor back on code 1. Without this the change below would
    // not be sure to start from that row, as the insert has just worked on code 4.
    l.q().close();
    l.q().open();
    script.answer([&](QWidget*) {
        activate(&l.detalhe);
        EXPECT_EQ(QApplication::focusWidget(), l.detalhe.edtNome) << "the first field takes the focus";
        // Selecting the old name makes the typed text replace it instead of being added to it.
        l.detalhe.edtNome->selectAll();
        QTest::keyClicks(l.detalhe.edtNome, QStringLiteral("Lapis"));
        l.detalhe.B_Grava->click();
    });
    l.detalhe.AlteraRegistro(l.q());
    EXPECT_EQ(nomeNoBanco(1), "Lapis");
    // The save has to clear the query's list of held changes as well as write to the table;
    // otherwise a later save could send the same change again.
    EXPECT_FALSE(l.q().updatesPending());

    // With false no question is asked and the given Yes counts as the answer, so nothing is queued
    // in the script for this call.
    l.detalhe.ExcluiRegistro(l.q(), false, ModalResult::Yes);
    EXPECT_EQ(nomeNoBanco(1), "");
    // Three rows at the start, plus code 4, minus code 1.
    EXPECT_EQ(l.q().recordCount(), 3);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(Bases, ListButtonsFollowTheRightsAndTheCurrentRow) {
    // New depends only on the insert right, Change and Print only on there being a row, and Delete
    // on both a row and the delete right. An empty list with every right therefore leaves just New
    // enabled. The update right is granted throughout.
    struct Case {
        const char* name;
        bool empty;
        int noInsert, noDelete;
        bool novo, altera, exclui, print;
    };
    const Case cases[] = {
        {"rows and every right", false, 0, 0, true, true, true, true},
        {"no delete right", false, 0, 1, true, true, false, true},
        {"no insert right", false, 1, 0, false, true, true, true},
        {"empty list", true, 0, 0, true, false, false, false},
        {"empty list without insert right", true, 1, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        direitos(c.noInsert, 0, c.noDelete);
        // A new list for each case, created after the rights are set, so no button state is
        // carried over from the case before.
        ListaItens lista;
        if (c.empty)
            lista.MainTable->sql().add(QStringLiteral("WHERE codigo < 0"));
        lista.show();
        EXPECT_EQ(lista.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(lista.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(lista.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(lista.B_Print->isEnabled(), c.print);
        EXPECT_EQ(lista.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(lista.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(lista.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(lista.Imprime1->isEnabled(), c.print);
    }

    // A hidden button is never touched, and deleting the last row disables Change and Delete.
    direitos(0, 0, 0);
    // The filter leaves a single row, so one deletion is enough to empty the list.
    ListaItens lista;
    lista.MainTable->sql().add(QStringLiteral("WHERE codigo = 1"));
    lista.B_Print->hide();
    // With a row present and every right granted, the list would enable a visible Print button.
    // Finding it still disabled after the showing proves that it was passed over.
    lista.B_Print->setEnabled(false);
    lista.show();
    EXPECT_TRUE(lista.B_Print->isHidden());
    EXPECT_FALSE(lista.B_Print->isEnabled());
    EXPECT_TRUE(lista.B_Exclui->isEnabled());
    // The row is deleted through the query and not through a button, so the buttons must follow
    // the change of the data by themselves, with no new showing.
    lista.MainTable->deleteRow();
    EXPECT_FALSE(lista.B_Exclui->isEnabled());
    EXPECT_FALSE(lista.B_Altera->isEnabled());
}

TEST_F(Bases, AChangeWithoutUpdateRightIsLockedUntilTheNextNewRow) {
    Lista l;
    // The list is already open at this point; the edit screen takes the rights into account when
    // it is shown and activated.
    direitos(0, 1, 0);
    ui::TestScript script;
    script.answer([&](QWidget*) {
        activate(&l.detalhe);
        ItemDetalhe& d = l.detalhe;
        EXPECT_FALSE(d.B_Novo->isEnabled());
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.btnRecalcula->isEnabled());
        EXPECT_TRUE(d.B_Sair->isEnabled());
        EXPECT_TRUE(d.btnDerivado->isEnabled()) << "a derived class is not locked";
        EXPECT_FALSE(d.Novo1->isEnabled());
        EXPECT_FALSE(d.Grava1->isEnabled());
        EXPECT_FALSE(d.Recalcula1->isEnabled());
        EXPECT_FALSE(d.Adiciona1->isEnabled());
        EXPECT_TRUE(d.Sair1->isEnabled());
        EXPECT_TRUE(d.grdItens->readOnly());
        EXPECT_FALSE(d.edtNome->isReadOnly()) << "edit boxes stay as they are";
        // The edit box still accepts text, so the X really alters the row in memory. Leaving must
        // then drop that change without asking, and no answer to a question is queued. The checks
        // after AlteraRegistro expect 'Caneta' again.
        d.edtNome->setFocus();
        QTest::keyClicks(d.edtNome, QStringLiteral("X"));
        d.B_Sair->click(); // no question without update rights
    });
    l.detalhe.AlteraRegistro(l.q());
    EXPECT_EQ(l.q().state(), db::DatasetState::Browse) << "the row's change is cancelled";
    EXPECT_EQ(l.q().fieldByName(QStringLiteral("NOME")).asString(), "Caneta");
    EXPECT_FALSE(l.q().updatesPending());
    EXPECT_EQ(l.detalhe.shows, 1);

    // Locked again by a second change while still locked: the next new row still gets everything back.
    script.answer([&](QWidget*) {
        activate(&l.detalhe);
        EXPECT_FALSE(l.detalhe.B_Novo->isEnabled());
        l.detalhe.B_Sair->click();
    });
    l.detalhe.AlteraRegistro(l.q());
    EXPECT_EQ(l.detalhe.shows, 2) << "the show handler is given back before each change";

    // Granting the rights does not unlock the screen by itself here; the checks look at it after
    // NovoRegistro has shown it with a new row.
    direitos(0, 0, 0);
    script.answer([&](QWidget*) {
        activate(&l.detalhe);
        ItemDetalhe& d = l.detalhe;
        EXPECT_TRUE(d.B_Novo->isEnabled());
        EXPECT_TRUE(d.B_Grava->isEnabled());
        EXPECT_TRUE(d.btnRecalcula->isEnabled());
        EXPECT_TRUE(d.Novo1->isEnabled());
        EXPECT_TRUE(d.Recalcula1->isEnabled());
        EXPECT_FALSE(d.grdItens->readOnly());
        // Nothing was typed into the new row, so leaving raises no question and needs no further
        // answer in the script.
        d.B_Sair->click();
    });
    l.detalhe.NovoRegistro(l.q());
    EXPECT_EQ(l.detalhe.shows, 3);
    EXPECT_EQ(l.q().recordCount(), 3) << "the new row left unsaved is cancelled";
    EXPECT_TRUE(script.failures().isEmpty());
}

// The screen is closed by its window and not by a button. The name typed decides whether a
// question comes, and the answer decides between saving, discarding and staying open.
TEST_F(Bases, ClosingAfterAChangeAsksWhetherToSave) {
    struct Case {
        const char* name;
        const char* typed;        // replaces the name
        QList<int> answers;       // to "Dados alterados. Deseja gravar o registro?"
        bool openAfterFirstClose; // the screen stayed open after the first answer
        const char* nameInDatabase;
    };
    const Case cases[] = {
        {"Yes saves", "Lapis", {ModalResult::Yes}, false, "Lapis"},
        {"No discards", "Lapis", {ModalResult::No}, false, "Caneta"},
        {"Cancel keeps the screen open with the change",
         "Lapis",
         {ModalResult::Cancel, ModalResult::Yes},
         true,
         "Lapis"},
        {"the same value again asks nothing", "Caneta", {}, false, "Caneta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases save 'Lapis', so the rows are put back before the next list reads them.
        reiniciaItens();
        Lista l;
        ui::TestScript script;
        bool openAfterFirstClose = false;
        // The screen comes first in the script and the answers to its questions after it, in the
        // order in which they are raised.
        script.answer([&](QWidget*) {
            activate(&l.detalhe);
            l.detalhe.edtNome->setFocus();
            l.detalhe.edtNome->selectAll();
            QTest::keyClicks(l.detalhe.edtNome, QString::fromLatin1(c.typed));
            l.detalhe.close();
            // close() has the question answered before it returns, so visibility right afterwards
            // tells whether the answer kept the screen open.
            openAfterFirstClose = l.detalhe.isVisible();
            // Only Cancel gets here. The typed text must have survived, and the second close
            // raises the question again and uses up the second answer, Yes, which saves.
            if (openAfterFirstClose) {
                EXPECT_EQ(l.detalhe.edtNome->text(), QString::fromLatin1(c.typed));
                l.detalhe.close();
            }
        });
        for (int answer : c.answers)
            script.answer(answer);
        l.detalhe.AlteraRegistro(l.q());
        EXPECT_EQ(openAfterFirstClose, c.openAfterFirstClose);
        EXPECT_EQ(nomeNoBanco(1), QString::fromLatin1(c.nameInDatabase));
        EXPECT_FALSE(l.q().updatesPending());
        // The edit screen itself is the first entry, followed by one entry per question: 1 + 2 = 3
        // for Cancel then Yes, and just 1 when the same name is typed again. Stopping here on a
        // mismatch keeps the loop below from judging the wrong entries.
        ASSERT_EQ(script.shown().size(), 1 + c.answers.size());
        for (qsizetype i = 1; i < script.shown().size(); ++i)
            EXPECT_EQ(script.shown().at(i).text, "Dados alterados. Deseja gravar o registro?");
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

// Covers a failure in the update itself and one raised after the update has run. In both the
// screen must stay usable, with the typed text kept and no transaction left open.
TEST_F(Bases, AFailingSaveRollsBackAndLeavesTheRowInEdit) {
    struct Case {
        const char* name;
        const char* typed;
        bool commitHookFails;
        QString error;
    };
    const Case cases[] = {
        {"the database refuses the row", "", false, QString()},
        {"the commit hook fails after the update ran", "Lapis", true, QStringLiteral("Saldo bloqueado")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reiniciaItens();
        Lista l;
        // Throwing from the hook makes the save fail at a point where the row is already updated
        // in the transaction, so only a rollback can bring 'Caneta' back.
        if (c.commitHookFails)
            l.detalhe.OnCommit = [](bool) { throw std::runtime_error("Saldo bloqueado"); };
        ui::TestScript script;
        script.answer(
            [&](QWidget*) {
                activate(&l.detalhe);
                l.detalhe.edtNome->setFocus();
                l.detalhe.edtNome->selectAll();
                // Needed for the case with an empty name: keyClicks with an empty text sends no
                // keys, so the selected name would stay and the save would succeed.
                QTest::keyClick(l.detalhe.edtNome, Qt::Key_Delete);
                QTest::keyClicks(l.detalhe.edtNome, QString::fromLatin1(c.typed));
                // The error box opens inside this click and takes the next queued answer, Ok, so
                // the checks below see the screen after the error was dismissed.
                l.detalhe.B_Grava->click();
                EXPECT_TRUE(l.detalhe.isVisible()) << "the screen stays open";
                EXPECT_EQ(l.q().state(), db::DatasetState::Edit);
                EXPECT_EQ(l.q().fieldByName(QStringLiteral("NOME")).asString(), QString::fromLatin1(c.typed));
                EXPECT_FALSE(database->inTransaction());
                // The row is still changed, so ending the screen raises the question about saving,
                // answered by the No queued last.
                l.detalhe.done(ModalResult::Cancel);
            },
            ModalResult::None);
        script.answer(ModalResult::Ok); // the error box
        script.answer(ModalResult::No); // the close prompt: discard
        l.detalhe.AlteraRegistro(l.q());
        EXPECT_EQ(nomeNoBanco(1), "Caneta") << "rolled back";
        // Entry 0 is the edit screen and entry 1 the error box. The hook's text must arrive
        // unchanged, while the server's longer message is matched by a fragment.
        const QString error = script.shown().at(1).text;
        EXPECT_TRUE(c.error.isEmpty() ? error.contains(QLatin1String("null value")) : error == c.error)
            << error.toStdString();
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

// Without a question the result passed in decides, and only Yes deletes, not even Ok. With a
// question the user's answer replaces it: Yes passed in but No answered keeps the row.
TEST_F(Bases, ExcluiRegistroDeletesOnlyOnYes) {
    struct Case {
        const char* name;
        bool pergunta;
        int retorno;
        QList<int> answers;
        bool deleted;
    };
    const Case cases[] = {
        {"no question, Yes given", false, ModalResult::Yes, {}, true},
        {"no question, No given", false, ModalResult::No, {}, false},
        {"no question, OK given", false, ModalResult::Ok, {}, false},
        {"asked, No answered", true, ModalResult::Yes, {ModalResult::No}, false},
        {"asked, Yes answered", true, ModalResult::No, {ModalResult::Yes}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reiniciaItens();
        Lista l;
        ui::TestScript script;
        for (int answer : c.answers)
            script.answer(answer);
        // Works on the current row, which is code 1 in a freshly opened list.
        l.detalhe.ExcluiRegistro(l.q(), c.pergunta, c.retorno);
        EXPECT_EQ(nomeNoBanco(1).isEmpty(), c.deleted);
        EXPECT_EQ(l.q().recordCount(), c.deleted ? 2 : 3);
        if (c.pergunta) {
            EXPECT_EQ(script.shown().front().text, "Deseja excluir registro?");
        }
        EXPECT_TRUE(script.failures().isEmpty());
    }

    // A delete the database refuses is rolled back and the row comes back into the list.
    reiniciaItens();
    Lista l;
    l.lista.UPD_MainTable->deleteSql = {
        QStringLiteral("DELETE FROM korva.nao_existe WHERE codigo = :OLD_CODIGO")};
    // The failure reaches the caller as an exception, where a failing save from the button ends in
    // an error box. The row removed in memory must be restored as well, hence the count of 3 and
    // no held changes.
    EXPECT_THROW(l.detalhe.ExcluiRegistro(l.q(), false, ModalResult::Yes), std::exception);
    EXPECT_EQ(l.q().recordCount(), 3);
    EXPECT_FALSE(l.q().updatesPending());
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(nomeNoBanco(1), "Caneta");
}

TEST_F(Bases, ExecutaOnExitWritesThePendingTextAndRunsTheExitHandlerOnce) {
    Lista l;
    QList<QObject*> senders;
    l.detalhe.edtNome->setOnExit([&](QObject* sender) { senders << sender; });
    ui::TestScript script;
    script.answer([&](QWidget*) {
        activate(&l.detalhe);
        l.detalhe.edtNome->setFocus();
        l.detalhe.edtNome->selectAll();
        QTest::keyClicks(l.detalhe.edtNome, QStringLiteral("Lapis"));
        // The cursor is still in the name box, so 'Lapis' has not been carried to the field by a
        // normal exit. The call has to do that and run the handler once, although the focus ends
        // up where it was.
        l.detalhe.ExecutaOnExit();
        EXPECT_EQ(senders, QList<QObject*>{l.detalhe.edtNome});
        EXPECT_EQ(l.q().fieldByName(QStringLiteral("NOME")).asString(), "Lapis");
        EXPECT_EQ(QApplication::focusWidget(), l.detalhe.edtNome) << "the focus comes back";
        EXPECT_TRUE(l.detalhe.edtNome->onExit()) << "the handler is attached again";
        // A real change of focus, to show that the handler is not just attached but also fires:
        // one run from the call above plus one from this makes 2.
        l.detalhe.edtValor->setFocus();
        EXPECT_EQ(senders.size(), 2) << "and runs on the next exit";
        l.detalhe.done(ModalResult::Cancel);
    });
    // The name was changed, so ending the screen asks about saving; No discards it.
    script.answer(ModalResult::No);
    l.detalhe.AlteraRegistro(l.q());
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(Bases, EnterMovesOnExceptInAMemoOfAnEditScreenOrInADataGrid) {
    struct Case {
        const char* name;
        bool listScreen;
        const char* start; // "edit", "memo", "grid"
        const char* focusedAfter;
        // -1 means that the column is not checked. Otherwise it is the column expected after
        // Enter, 0 meaning that the grid went from its last column back to the first.
        int gridColumnAfter;
        bool lineBroken;
    };
    const Case cases[] = {
        {"edit screen, edit box", false, "edit", "memo", -1, false},
        {"edit screen, memo", false, "memo", "memo", -1, true},
        {"edit screen, last grid column", false, "grid", "grid", 0, false},
        {"list screen, edit box", true, "edit", "memo", -1, false},
        {"list screen, memo: it takes Enter itself", true, "memo", "memo", -1, true},
        {"list screen, last grid column", true, "grid", "grid", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lista l;
        QWidget* screen = c.listScreen ? static_cast<QWidget*>(&l.lista) : static_cast<QWidget*>(&l.detalhe);
        ui::DataGrid* grid = c.listScreen ? l.lista.DBGrid1 : l.detalhe.grdItens;
        // On the edit screen "edit" stands for the value box, since that is the one directly
        // before the memo; from the name box Enter would not reach the memo in one step.
        const QMap<QString, QWidget*> widgets{
            {"edit", c.listScreen ? static_cast<QWidget*>(l.lista.edtBusca) : l.detalhe.edtValor},
            {"memo", c.listScreen ? l.lista.memObservacao : l.detalhe.memObservacao},
            {"grid", grid}};
        activate(screen);
        // The grids show codigo, nome and valor, so this selects index 2, and Enter has to wrap to
        // 0 while the focus stays in the grid.
        grid->setSelectedIndex(grid->columnCount() - 1);
        QWidget* start = widgets.value(QString::fromLatin1(c.start));
        start->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), widgets.value(QString::fromLatin1(c.focusedAfter)));
        if (c.gridColumnAfter >= 0) {
            EXPECT_EQ(grid->selectedIndex(), c.gridColumnAfter);
        }
        // Checked in every case, so the ones that start elsewhere also prove that Enter left no
        // line break in the memo.
        auto* memo = static_cast<ui::Memo*>(widgets.value("memo"));
        EXPECT_EQ(memo->toPlainText().contains(QLatin1Char('\n')), c.lineBroken);
        screen->hide();
    }
}

// Lines after the ORDER BY marker are replaced, and lines between the two markers are kept. Where
// a marker is absent it is added, WHERE before ORDER BY: a text with only the ORDER BY marker gets
// the other one in front of it.
TEST_F(Bases, TitleSortsRewriteOnlyWhatFollowsTheOrderByMarker) {
    struct Case {
        const char* name;
        QStringList sql;
        std::function<void(Lista&, ui::DataGridColumn*)> sort;
        QStringList expected;
    };
    const QString from = QStringLiteral("SELECT codigo, nome, valor FROM teste_item");
    const QString where = QStringLiteral("/* Clausula WHERE */");
    const QString orderBy = QStringLiteral("/* Clausula ORDER BY */");
    const auto lista = [](Lista& l, ui::DataGridColumn* col) { l.lista.CliqueTitulo(col); };
    const auto detalhe = [](Lista& l, ui::DataGridColumn* col) { l.detalhe.CliqueTitulo(col); };
    const Case cases[] = {
        {"list, no markers", {from}, lista, {from, where, orderBy, "ORDER BY \"nome\""}},
        {"list, sorted before",
         {from, where, "WHERE codigo > 1", orderBy, "ORDER BY \"valor\""},
         lista,
         {from, where, "WHERE codigo > 1", orderBy, "ORDER BY \"nome\""}},
        {"list, only the ORDER BY marker",
         {from, orderBy},
         lista,
         {from, where, orderBy, "ORDER BY \"nome\""}},
        {"edit, no markers", {from}, detalhe, {from, where, orderBy, "ORDER BY \"nome\""}},
        {"edit, filter kept",
         {from, where, "WHERE codigo > 1", orderBy, "ORDER BY \"valor\""},
         detalhe,
         {from, where, "WHERE codigo > 1", orderBy, "ORDER BY \"nome\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lista l;
        // Replaces the whole text, including the ORDER BY codigo that Lista appended, which would
        // otherwise stand before the new sort line.
        l.q().sql().setLines(c.sql);
        l.q().open();
        // The edit screen is also given a column of the list's grid; this works because both
        // screens sort the one query they share.
        c.sort(l, l.lista.DBGrid1->columnByFieldName(QStringLiteral("nome")));
        EXPECT_EQ(l.q().sql().lines(), c.expected);
        EXPECT_TRUE(l.q().isOpen());
        // 'Apontador' has code 3, so it is first by name both among all three rows and among those
        // with codigo > 1. One expected value thus serves filtered and unfiltered cases.
        EXPECT_EQ(l.q().fieldByName(QStringLiteral("nome")).asString(), "Apontador");
    }
}

// The new direction depends on the column's present one: ascending turns to DESC, which puts
// 'Caneta' first, while descending and unsorted both give ASC, with 'Apontador' first.
TEST_F(Bases, SuiteGridSortGoesDescendingOnlyAfterAscending) {
    struct Case {
        ui::SortOrder current;
        const char* expectedLine;
        const char* first;
    };
    const Case cases[] = {{ui::SortOrder::Ascending, "ORDER BY \"nome\" DESC", "Caneta"},
                          {ui::SortOrder::Descending, "ORDER BY \"nome\" ASC", "Apontador"},
                          {ui::SortOrder::None, "ORDER BY \"nome\" ASC", "Apontador"}};
    for (const Case& c : cases) {
        ListaItens lista;
        auto* view = new ui::GridTableView(lista.clientArea());
        view->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        view->setDataSource(lista.DS_MainTable);
        view->createColumn(QStringLiteral("colCodigo"), QStringLiteral("codigo"));
        ui::GridColumn* nome = view->createColumn(QStringLiteral("colNome"), QStringLiteral("nome"));
        lista.show();
        // No column is passed to the sort call below. In the unsorted case the focused column is
        // all that points to nome.
        view->setFocusedColumn(nome);
        nome->setSortOrder(c.current);
        lista.CliqueTituloCxGrid(view, nullptr);
        EXPECT_EQ(lista.MainTable->sql().lines().last(), QString::fromLatin1(c.expectedLine));
        // Going to the first row explicitly makes the check depend on the order of the rows and
        // not on where sorting leaves the cursor.
        lista.MainTable->first();
        EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("nome")).asString(),
                  QString::fromLatin1(c.first));
    }
}

TEST(Translations, BaseScreensFollowTheLanguageOfTheModule) {
    struct Case {
        ui::Language language;
        const char* novo;
        const char* altera;
        const char* sair;
        const char* grava;
        const char* prompt;
    };
    const Case cases[] = {
        {ui::Language::Spanish, "&Nuevo", "&Edita", "&Salir", "&Graba", "Desea borrar el registro?"},
        {ui::Language::English, "&New", "&Edit", "E&xit", "&Save", "Do you delete record?"},
        {ui::Language::Portuguese, "&Novo", "&Altera", "&Sair", "&Grava", "Deseja excluir registro?"},
    };
    // Created before the screens and kept through the loop. The screens are built once, so each
    // language change has to reach screens that already exist.
    ui::ModuleApplication app;
    TF_DetailGrid5 detalhe;
    TF_EntryGrid5 lista;
    TF_Single_Form5 simples;
    for (const Case& c : cases) {
        app.languageDispatcher().setLanguage(c.language);
        EXPECT_EQ(detalhe.B_Novo->text(), c.novo);
        EXPECT_EQ(lista.B_Altera->text(), c.altera);
        EXPECT_EQ(simples.B_Sair->text(), c.sair);
        EXPECT_EQ(detalhe.B_Grava->text(), c.grava);
        ui::TestScript script;
        script.answer(ModalResult::No);
        // This query is never opened. The queued No replaces the Yes passed in, so the question
        // can be checked without a table or a connection.
        db::Query unused;
        detalhe.ExcluiRegistro(unused, true, ModalResult::Yes);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().front().text, c.prompt);
    }
}

TEST(GridTexts, ComeFromTheModulesLocalizerWhileItHoldsATranslationFile) {
    // The module must be loaded before DataModule_Library is used below. Until a translation file
    // is read, the grid shows its built-in text.
    entry::load();
    EXPECT_EQ(ui::GridTableView::emptyText(), "<Nenhum dado para exibir>");
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The two sections hold different texts, so getting <Sem dados> shows that the Portuguese one
    // was taken.
    ini.write("[English]\nscxGridNoDataInfoText=<No data to display>\n"
              "[Portuguese]\nscxGridNoDataInfoText=<Sem dados>\n");
    // Closing flushes the text to disk; the localizer opens the file by its name and could
    // otherwise read it incomplete.
    ini.close();
    ASSERT_TRUE(DataModule_Library->cxLocalizer->loadFromFile(ini.fileName(), 1));
    EXPECT_EQ(ui::GridTableView::emptyText(), "<Sem dados>");
    // Once the module has been shut down and unloaded, the grid must fall back to its built-in
    // text instead of keeping the one from the file.
    entry::LibExit();
    entry::unload();
    EXPECT_EQ(ui::GridTableView::emptyText(), "<Nenhum dado para exibir>");
}

TEST_F(Bases, ASaveLimitedToItsOwnTransactionLeavesTheCallersOneToTheCaller) {
    struct Case {
        const char* name;
        bool callerTransaction;
        bool complementFails;
        // Inside the caller's transaction even a successful save ends as 'Caneta', because the
        // caller rolls back afterwards. This shows that the save did not commit on the caller's
        // behalf.
        QString nameAfterwards; // once the caller, if any, has rolled back
    };
    const Case cases[] = {
        {"alone, saved", false, false, QStringLiteral("Lapis")},
        {"alone, failing", false, true, QStringLiteral("Caneta")},
        {"inside the caller's transaction, saved", true, false, QStringLiteral("Caneta")},
        {"inside the caller's transaction, failing", true, true, QStringLiteral("Caneta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reiniciaItens();
        Lista l;
        // GravaEmTransacao is called directly and takes no query, so the screen is told here which
        // one to save.
        l.detalhe.MainTable = &l.q();
        int commits = 0;
        l.detalhe.OnCommit = [&commits](bool excluindo) {
            EXPECT_FALSE(excluindo);
            ++commits;
        };
        l.q().first();
        l.q().edit();
        // Changes the row in memory only, before any transaction is started; writing it is left to
        // the save under test.
        l.q().fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Lapis"));
        if (c.callerTransaction)
            database->startTransaction();
        bool undone = false;
        TF_DetailGrid5::TGravacao gravacao;
        gravacao.SoTransacaoPropria = true;
        gravacao.ContinuaEditando = true;
        gravacao.Complementa = [&c] {
            if (c.complementFails)
                throw std::runtime_error("Saldo bloqueado");
        };
        // Must run exactly when the save fails, so the flag is compared with complementFails
        // below.
        gravacao.Desfaz = [&undone] { undone = true; };
        bool failed = false;
        try {
            // The exception has to come out with its text intact, so that a caller with a
            // transaction of its own can decide what to do with it.
            l.detalhe.GravaEmTransacao(gravacao);
        } catch (const std::runtime_error& e) {
            failed = true;
            EXPECT_STREQ(e.what(), "Saldo bloqueado");
        }
        EXPECT_EQ(failed, c.complementFails);
        EXPECT_EQ(undone, c.complementFails);
        // The hook runs once in every case, also when Complementa throws and when the caller still
        // holds the transaction, so its run alone does not mean that the row is committed.
        EXPECT_EQ(commits, 1);
        // Holds for success, because ContinuaEditando was set, and for failure, so that the user
        // can go on with the row.
        EXPECT_EQ(l.q().state(), db::DatasetState::Edit);
        EXPECT_EQ(database->inTransaction(), c.callerTransaction) << "the caller's transaction stays open";
        if (c.callerTransaction)
            database->rollback();
        EXPECT_EQ(nomeNoBanco(1), c.nameAfterwards);
        // Ends the edit that every case leaves open, so the screens are not destroyed with a row
        // still being changed.
        l.q().cancel();
    }
}
