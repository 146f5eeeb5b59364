/*
 * Drives the lookup dialogs against a small table of people and checks what Open returns, what the
 * grid lists and how the SQL text is rewritten. A test queues a step in ui::TestScript and then
 * calls Open; the step runs while the dialog is up, types and clicks like a user, and has to end
 * the dialog so that Open can return. Statements come from the caller, either as an argument, in
 * the dialog's Query or in parametrosPesquisa. The result is compared after Open, while lists,
 * focus and SQL are mostly read inside the step, when the query is open.
 */
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using ui::ModalResult;

namespace {

const QString Pessoas = QStringLiteral("SELECT codigo AS \"Código\", nome AS \"Nome\", valor AS \"Valor\", "
                                       "nascimento AS \"Nascimento\" FROM teste_pessoa");

// The rows differ in what the searches probe: an apostrophe and an accent in Bruno's name,
// decimals in two values, Carla alone inactive, and Daniel with neither value nor birth date.
// Tests rely on these exact four rows, so a new row changes many expected lists.
class Lookups : public ::testing::Test {
protected:
    // Declared before database and so destroyed after it, because database works on the connection
    // this object supplies.
    TestDatabase testDb;
    std::unique_ptr<db::Database> database;

    void SetUp() override {
        pgExec(testDb.conn(), "CREATE TABLE teste_pessoa (codigo integer PRIMARY KEY, nome varchar(40), "
                              "valor numeric(15,2), nascimento date, ativo integer)");
        pgExec(testDb.conn(),
               "INSERT INTO teste_pessoa VALUES "
               "(1, 'Ana Souza', 10, '2000-01-31', 1), (2, 'Bruno D''Ávila', 2.5, '1999-12-01', 1), "
               "(3, 'Carla Lima', 7.25, '2001-02-28', 0), (4, 'Daniel Alves', NULL, NULL, 1)");
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(testDb.conn());
    }
    // The connection was taken from testDb with adoptHandle, so database lets go of it here,
    // before the members are destroyed.
    void TearDown() override { database->dropHandle(); }
};

// The word search as a user runs it: case button, text, Enter in the search box.
template <typename Dialog> void pesquisa(Dialog& d, QRadioButton* caixa, const QString& texto) {
    caixa->setChecked(true);
    d.Word_Search->setText(texto);
    // Enter comes last because it searches with the button and text as they stand. In a dialog
    // that confirms a single match, this key press also ends the dialog, so a caller must not
    // assume it is still visible afterwards.
    QTest::keyClick(d.Word_Search, Qt::Key_Return);
}

// Keeps the order of the query's rows, so a caller can check the sort as well as the filter; no
// rows give an empty list. One caller's statement names its column plain nome, which works because
// fieldByName finds it under "Nome" too.
QStringList nomes(db::Query& q) {
    QStringList list;
    for (int row = 0; row < q.recordCount(); ++row)
        list << db::valueToText(q.valueAt(row, q.fieldByName(QStringLiteral("Nome")).index()));
    return list;
}

} // namespace

TEST_F(Lookups, ReturnsTheColumnOfTheConfirmedRowOrNull) {
    struct Case {
        const char* name;
        pgStyle style;
        const char* orderField;
        // Counts columns from 1 in the order of the SELECT: in Pessoas 1 is the code, 2 the name
        // and 3 the value.
        int resultField;
        std::function<void(TF_PesquisaGlobal5&)> step;
        QVariant expected;
    };
    // In the double-click row the list is sorted by value, so the dialog opens on Bruno with 2.5,
    // the smallest, and column 1 gives his code, 2.
    const Case cases[] = {
        {"plain list, second row confirmed", pgSingle, "Nome", 2,
         [](TF_PesquisaGlobal5& d) {
             EXPECT_TRUE(d.Panel1->isHidden());
             EXPECT_TRUE(d.B_Localiza->isHidden());
             EXPECT_EQ(d.focusWidget(), d.DBGrid1) << "a plain list puts the focus in the grid";
             // Rows count from 0: sorted by name, row 1 is Bruno, after Ana.
             d.Query->moveTo(1);
             d.B_OK->click();
         },
         QStringLiteral("Bruno D'Ávila")},
        {"ordered by another column, double click", pgSingle, "Valor", 1,
         [](TF_PesquisaGlobal5& d) { emit d.DBGrid1->dblClick(); }, 2},
        {"Cancel", pgWordSearch, "", 1, [](TF_PesquisaGlobal5& d) { d.B_Cancela->click(); }, QVariant()},
        {"close box", pgWordSearch, "", 1, [](TF_PesquisaGlobal5& d) { d.close(); }, QVariant()},
        {"a Null cell", pgSingle, "Código", 3,
         [](TF_PesquisaGlobal5& d) {
             // Sorted by code, the last row is Daniel, whose value is NULL. Confirming him gives a
             // result equal to that of Cancel, so the returned QVariant alone does not tell a
             // caller which of the two happened.
             d.Query->last();
             d.OK1Click();
         },
         QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_PesquisaGlobal5 dialog;
        ui::TestScript script;
        // Queued before Open, which does not return until the dialog is ended; the step can use c
        // and dialog by reference because both outlive that call.
        script.answer([&](QWidget*) { c.step(dialog); });
        const QVariant result =
            dialog.Open(Pessoas, c.resultField, 2, 3, c.style, QString::fromUtf8(c.orderField));
        EXPECT_EQ(result, c.expected);
        EXPECT_FALSE(dialog.Query->isOpen()) << "closed between uses";
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

TEST_F(Lookups, WordSearchBindsTheTypedValueAndComparesEveryColumnAsShown) {
    struct Case {
        const char* name;
        int column;   // DefaultField
        int operador; // DefaultOperator: 1 Iniciado, 2 Finalizado, 3 Contendo, 4 "="
        const char* caixa;
        const char* typed;
        QVariant confirmed; // the code returned when exactly one row matched
        QStringList listed; // the rows left in the open dialog otherwise
    };
    // Numbers and dates are matched in their displayed form: "5" is contained in 2,5 and 7,25 but
    // not in 10, and "31/01" begins Ana's birth date written day first. An empty text under
    // Contendo still leaves Daniel out, since his value is NULL and matches no pattern. The
    // apostrophe and the OR text reach the database as plain characters of a bound value.
    const Case cases[] = {
        {"a quote in the value", 2, 3, "RadioMaiuscula", "o d'", 2, {}},
        {"number equal, as shown", 3, 4, "RadioIdentico", "2,5", 2, {}},
        {"number containing", 3, 3, "RadioIdentico", "5", {}, {"Bruno D'Ávila", "Carla Lima"}},
        {"date beginning", 4, 1, "RadioIdentico", "31/01", 1, {}},
        {"lower case ending", 2, 2, "RadioMinuscula", "LIMA", 3, {}},
        {"empty text containing: every non-null value",
         3,
         3,
         "RadioMaiuscula",
         "",
         {},
         {"Ana Souza", "Bruno D'Ávila", "Carla Lima"}},
        {"empty text equal: nothing", 2, 4, "RadioMaiuscula", "", {}, {}},
        {"SQL in the value is only a value", 2, 3, "RadioIdentico", "' OR 1=1 --", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_PesquisaGlobal5 dialog;
        ui::TestScript script;
        QStringList listed;
        bool stayedOpen = false;
        script.answer([&](QWidget*) {
            EXPECT_EQ(dialog.focusWidget(), dialog.Word_Search);
            pesquisa(dialog, dialog.findChild<QRadioButton*>(QString::fromLatin1(c.caixa)),
                     QString::fromUtf8(c.typed));
            // A search that leaves one row confirms it during the key press, so visibility is read
            // right after. The list is copied here because the query is closed again by the time
            // Open returns.
            stayedOpen = dialog.isVisible();
            if (stayedOpen) {
                listed = nomes(*dialog.Query);
                // An empty result has no current row, which shows as -1; otherwise the search
                // leaves the first row current.
                EXPECT_EQ(dialog.Query->currentIndex(), listed.isEmpty() ? -1 : 0);
                dialog.B_Cancela->click();
            }
        });
        // The result column is fixed at 1, the code, whatever column is searched, so confirmed
        // holds a code even when a name or a date was typed.
        const QVariant result =
            dialog.Open(Pessoas, 1, c.column, c.operador, pgWordSearch, QStringLiteral("Código"));
        // A null confirmed stands for a search that found no row or several: the dialog has to
        // stay open, and the step then cancels it.
        EXPECT_EQ(stayedOpen, c.confirmed.isNull());
        EXPECT_EQ(result, c.confirmed);
        EXPECT_EQ(listed, c.listed);
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

TEST_F(Lookups, SearchAndTitleSortKeepEachOther) {
    TF_PesquisaGlobal5 dialog;
    ui::TestScript script;
    script.answer([&](QWidget*) {
        // All four names contain an "a", counting the last letter of Bruno's, so several rows
        // remain and the dialog stays open for the title click.
        pesquisa(dialog, dialog.RadioMaiuscula, QStringLiteral("a"));
        // Header sections count from 0. Ascending by value gives 2.5, 7.25, 10 and then Daniel's
        // NULL, which PostgreSQL sorts last.
        emit dialog.DBGrid1->horizontalHeader()->sectionClicked(2); // "Valor"
        EXPECT_EQ(nomes(*dialog.Query),
                  (QStringList{"Bruno D'Ávila", "Carla Lima", "Ana Souza", "Daniel Alves"}));
        dialog.ComboBox2->setCurrentText(QStringLiteral("Finalizado"));
        pesquisa(dialog, dialog.RadioMaiuscula, QStringLiteral("s"));
        // The dialog has confirmed by now, but Open cannot return while this step runs, so the
        // query can still be read.
        EXPECT_EQ(nomes(*dialog.Query), (QStringList{"Daniel Alves"})) << "still sorted, the new search only";
        // Skips the first three lines of the statement and compares the rest. One condition is
        // left, the second search's, with a parameter in place of the typed text, and the title's
        // "Valor" has replaced the "Código" order that Open was given.
        EXPECT_EQ(dialog.Query->sql().lines().mid(3),
                  (QStringList{"/* Clausula WHERE */", "WHERE UPPER(\"Nome\") LIKE :VALOR_PESQUISA",
                               "/* Clausula ORDER BY */", "ORDER BY \"Valor\""}));
    });
    // Only "Daniel Alves" ends with S: the second search confirms at once.
    EXPECT_EQ(dialog.Open(Pessoas, 2, 2, 3, pgWordSearch, QStringLiteral("Código")),
              QStringLiteral("Daniel Alves"));
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(Lookups, ARowidColumnCountsButOnlyTheSecondDialogOffersIt) {
    // ctid is PostgreSQL's physical position of a row, so the first column plays the part of a row
    // identifier. Counted from 1, ROWID is column 1, "Código" 2 and "Nome" 3, which gives the
    // field numbers passed to both dialogs.
    const QString sql = QStringLiteral("SELECT CAST(ctid AS text) AS \"ROWID\", codigo AS \"Código\", "
                                       "nome AS \"Nome\" FROM teste_pessoa");
    {
        TF_PesquisaGlobal5 dialog;
        ui::TestScript script;
        script.answer([&](QWidget*) {
            EXPECT_EQ(dialog.ComboBox1->items(), (QStringList{"Código", "Nome"}));
            EXPECT_EQ(dialog.ComboBox1->currentText(), "Nome") << "DefaultField 3 counts ROWID";
            EXPECT_FALSE(dialog.DBGrid1->columnByFieldName(QStringLiteral("ROWID"))->visible());
            dialog.B_OK->click();
        });
        // Result field 2 is the code because ROWID counts here as well; sorted by code, the first
        // row gives 1.
        EXPECT_EQ(dialog.Open(sql, 2, 3, 3, pgWordSearch, QStringLiteral("Código")), 1);
    }
    {
        TF_PesquisaGlobal2 dialog;
        ui::TestScript script;
        script.answer([&](QWidget*) {
            EXPECT_EQ(dialog.ComboBox1->items(), (QStringList{"ROWID", "Código", "Nome"}));
            EXPECT_EQ(dialog.ComboBox1->currentText(), "Nome");
            EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");
            EXPECT_TRUE(dialog.DBGrid1->columnByFieldName(QStringLiteral("ROWID"))->visible());
            pesquisa(dialog, dialog.RadioMaiuscula, QStringLiteral("lima"));
            EXPECT_TRUE(dialog.isVisible()) << "a search never confirms by itself";
            dialog.DBGrid1->setFocus();
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Return); // Enter in the grid confirms
        });
        // Operator 1 selects Contendo in this dialog, while in TF_PesquisaGlobal5 it means
        // Iniciado and Contendo is 3. The numbers cannot be carried over from one dialog to the
        // other.
        EXPECT_EQ(dialog.Open(sql, 2, 3, 1, pgWordSearch), 3);
    }
}

TEST_F(Lookups, CallersQueryWithAWordSearchParameterAndItsTitleSort) {
    TF_PesquisaGlobal dialog;
    // This dialog takes its statement straight from the caller. With WordSearch set, the typed
    // text arrives through the :WordSearch parameter that the caller's own condition names.
    dialog.Query->sql().setText(
        QStringLiteral("SELECT codigo, nome FROM teste_pessoa WHERE UPPER(nome) LIKE :WordSearch"));
    dialog.ResultField = 2;
    dialog.WordSearch = true;
    ui::TestScript script;
    script.answer([&](QWidget*) {
        EXPECT_EQ(dialog.Query->recordCount(), 4) << "the emptied box lists every row";
        dialog.RadioButton3->setChecked(true);
        // As typed this matches nobody: LIMA ends Carla's name with no space after it, and the
        // statement compares against upper case. Finding one row shows that both the outer spaces
        // and the case are dealt with before the parameter is set.
        dialog.Word_Search->setText(QStringLiteral(" lima "));
        dialog.B_Pesquisa->click();
        EXPECT_EQ(dialog.Query->recordCount(), 1);

        // The title sort rewrites the statement as one line and alternates the direction.
        dialog.RadioButton1->setChecked(true);
        dialog.Word_Search->setText(QStringLiteral("A"));
        dialog.B_Pesquisa->click();
        ui::DataGridColumn* nome = dialog.DBGrid1->columnByFieldName(QStringLiteral("nome"));
        OrdenaTitulo(dialog.DBGrid1, nome);
        EXPECT_EQ(dialog.Query->sql().count(), 1);
        // The statement's WHERE comes back in lower case, while the condition and :WordSearch keep
        // their spelling. The direction appears twice, in the clause and in the comment at the
        // end.
        EXPECT_TRUE(dialog.Query->sql().text().endsWith(
            QLatin1String(" where UPPER(nome) LIKE :WordSearch order by \"nome\" ASC /* ORDER ASC */")));
        EXPECT_EQ(nomes(*dialog.Query).first(), "Ana Souza") << "the parameter kept its value";
        OrdenaTitulo(dialog.DBGrid1, nome);
        EXPECT_EQ(nomes(*dialog.Query).first(), "Daniel Alves");
        OrdenaTitulo(dialog.DBGrid1, nome);
        EXPECT_EQ(nomes(*dialog.Query).first(), "Ana Souza");
        // The third sort is ascending again: Ana, Bruno, Carla, Daniel. Row 2, counted from 0, is
        // Carla.
        dialog.Query->moveTo(2);
        dialog.B_OK->click();
    });
    EXPECT_EQ(dialog.Open(), QStringLiteral("Carla Lima"));
    // The confirmed row's other columns can still be read after Open has returned. Columns count
    // from 1, so 1 is codigo, which is 3 for Carla.
    EXPECT_EQ(dialog.GetResults(1), 3);

    // The statement's own WHERE and ORDER BY are the ones outside parentheses: a window function's ORDER BY
    // and a sub-select's WHERE stay where they are.
    dialog.Query->sql().setText(QStringLiteral(
        "SELECT codigo, nome, row_number() OVER (ORDER BY codigo DESC) AS n FROM teste_pessoa "
        "WHERE codigo IN (SELECT codigo FROM teste_pessoa WHERE codigo > 1) AND codigo < 4 ORDER BY codigo"));
    dialog.Query->open();
    OrdenaTitulo(dialog.DBGrid1, dialog.DBGrid1->columnByFieldName(QStringLiteral("nome")));
    // Codes above 1 are 2, 3 and 4, and the outer condition takes away 4, so two rows must remain
    // after the sort.
    EXPECT_EQ(dialog.Query->recordCount(), 2) << dialog.Query->sql().text().toStdString();

    // A statement the rewrite breaks gets its text back.
    dialog.Query->sql().setText(QStringLiteral("SELECT codigo, 'where' AS nome FROM teste_pessoa"));
    dialog.Query->open();
    const QString before = dialog.Query->sql().text();
    // Answers the error message that OrdenaTitulo shows before it throws ui::Abort. It has to be
    // queued before the call, because the message comes up inside it.
    script.answer(ModalResult::Ok);
    EXPECT_THROW(OrdenaTitulo(dialog.DBGrid1, dialog.DBGrid1->column(0)), ui::Abort);
    EXPECT_EQ(script.shown().last().text, "Erro no filtro!");
    EXPECT_EQ(dialog.Query->sql().text(), before);
    // The failed sort gives back more than the text: the query is open again, so the grid keeps a
    // list to show.
    EXPECT_TRUE(dialog.Query->isOpen());
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(Lookups, MultiSelectReturnsTheMarkedRowsOrTheOnlyOne) {
    struct Case {
        const char* name;
        std::function<void(TF_PesquisaGlobal5Report&)> step;
        // A missing list stands for Cancel, an empty one for OK with nothing marked. Callers must
        // keep the two apart.
        std::optional<QStringList> expected;
    };
    const auto marca = [](TF_PesquisaGlobal5Report& d, int displayRow, bool on) {
        QAbstractItemModel* m = d.cxGrid1DBTableView1->model();
        // Sets the check state in column 0, where the statement puts SEL. Rows count from 0 as
        // displayed, so with the three active people rows 0, 1 and 2 hold codes 1, 2 and 4.
        m->setData(m->index(displayRow, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    };
    const Case cases[] = {
        {"several rows, none marked", [](TF_PesquisaGlobal5Report& d) { d.B_OK->click(); }, QStringList()},
        {"all marked, one unmarked",
         [&](TF_PesquisaGlobal5Report& d) {
             d.b_SelecionarTodos->click();
             // Row 1 holds code 2, so codes 1 and 4 stay marked.
             marca(d, 1, false);
             d.B_OK->click();
         },
         QStringList{"1", "4"}},
        {"inverted after one mark",
         [&](TF_PesquisaGlobal5Report& d) {
             marca(d, 0, true);
             // Code 1 was the one marked, so inverting leaves 2 and 4.
             d.b_InverterSelecao->click();
             d.B_OK->click();
         },
         QStringList{"2", "4"}},
        {"a search left one row: it is returned unmarked",
         [](TF_PesquisaGlobal5Report& d) { pesquisa(d, d.RadioMaiuscula, QStringLiteral("souza")); },
         QStringList{"1"}},
        {"only the inactive ones",
         [](TF_PesquisaGlobal5Report& d) {
             // A click on either box searches at once. Turning the inactive ones on first lists
             // all four people; turning the active ones off then leaves Carla alone, and a single
             // row is returned without OK. In the reverse order neither situation would be chosen
             // after the first click.
             d.chkInativos->click();
             d.chkAtivos->click();
         },
         QStringList{"3"}},
        {"Cancel", [](TF_PesquisaGlobal5Report& d) { d.B_Cancela->click(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql =
            QStringLiteral("SELECT 0 AS SEL, codigo AS \"Código\", nome AS \"Nome\", "
                           "ativo AS \"ATIVO\" FROM teste_pessoa ORDER BY codigo");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        // SEL stays out of this count, unlike ROWID in TF_PesquisaGlobal5: 2 is the name, which
        // the search for "souza" depends on. ResultField is left at its default of 1, so the lists
        // returned hold codes.
        dialog.parametrosPesquisa.DefaultField = 2;
        ui::TestScript script;
        script.answer([&](QWidget*) {
            EXPECT_FALSE(dialog.pnlAtivo->isHidden()) << "ATIVO in the statement turns the filter on";
            EXPECT_EQ(dialog.ComboBox1->items(), (QStringList{"Código", "Nome"}));
            EXPECT_EQ(dialog.Query->recordCount(), 3) << "the active rows";
            c.step(dialog);
        });
        EXPECT_EQ(dialog.Open(), c.expected);
        // Open clears the parameters, so a caller has to fill them in again before using the same
        // dialog once more.
        EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty()) << "reset after every use";
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

TEST_F(Lookups, MultiSelectPaintsInactiveRowsRedAndRefusesAnEmptySituation) {
    TF_PesquisaGlobal5Report dialog;
    dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT codigo AS \"Código\", nome AS \"Nome\", ativo AS "
                                                   "\"ATIVO\" FROM teste_pessoa ORDER BY codigo");
    ui::TestScript script;
    script.answer([&](QWidget*) {
        dialog.chkInativos->click(); // both situations: every row
        ui::GridTableView* view = dialog.cxGrid1DBTableView1;
        ASSERT_EQ(dialog.Query->recordCount(), 4);
        dialog.Query->moveTo(0);
        // Column 1 is checked on three rows: the current one is white on dark blue, the next,
        // active, is black, and row 2 is Carla, inactive and therefore red.
        EXPECT_EQ(view->cellStyle(0, 1).background, QColor(10, 36, 106));
        EXPECT_EQ(view->cellStyle(0, 1).text, QColor(Qt::white));
        EXPECT_EQ(view->cellStyle(1, 1).text, QColor(Qt::black));
        EXPECT_EQ(view->cellStyle(2, 1).text, QColor(Qt::red));
        // setChecked does not start a search as a click does, so both boxes can be cleared before
        // the search is asked for. The count of four below depends on that.
        dialog.chkAtivos->setChecked(false);
        dialog.chkInativos->setChecked(false);
        dialog.B_LocalizaClick(); // neither situation: refused
        EXPECT_EQ(dialog.Query->recordCount(), 4) << "the list stays as it was";
        dialog.B_OK->click();
    });
    // Used by the message box that opens while the step above is still running. The dialog is the
    // first thing shown and the message the second, hence at(1) below.
    script.answer(ModalResult::Ok);
    // Without multi-select the current row is returned as a list of one; row 0 is still current
    // after the refused search.
    EXPECT_EQ(dialog.Open(), QStringList{"1"});
    EXPECT_EQ(script.shown().at(1).text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(Lookups, MultiSelectFailuresReachTheCallerInsteadOfPassingForACancel) {
    struct Case {
        const char* name;
        QString sql;
    };
    const Case cases[] = {
        {"eleven columns without multi-select",
         QStringLiteral(
             "SELECT 1 AS a, 2 AS b, 3 AS c, 4 AS d, 5 AS e, 6 AS f, 7 AS g, 8 AS h, 9 AS i, 10 AS j, "
             "11 AS k")},
        {"a statement the database refuses", QStringLiteral("SELECT nada FROM korva.nao_existe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql = c.sql;
        dialog.parametrosPesquisa.ResultField = 2;
        // No answer is queued, because both statements must fail before a dialog comes up.
        ui::TestScript script;
        EXPECT_THROW(dialog.Open(), std::exception);
        // The parameters are reset even when Open throws: ResultField goes from the 2 set above
        // back to 1, so a failed call leaves nothing behind for the next one.
        EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
        EXPECT_EQ(dialog.parametrosPesquisa.ResultField, 1);
        EXPECT_TRUE(script.shown().isEmpty()) << "no dialog shown";
    }
}

namespace {

QStringList botoesDaBarra(ui::ToolBar* bar) {
    QList<ui::SpeedButton*> botoes = bar->findChildren<ui::SpeedButton*>();
    // findChildren follows the object tree, not the layout. Sorting by position in the bar makes
    // the names come out as the user sees them, so a button in the wrong place fails the
    // comparison.
    std::sort(botoes.begin(), botoes.end(),
              [bar](ui::SpeedButton* a, ui::SpeedButton* b) { return bar->indexOf(a) < bar->indexOf(b); });
    QStringList names;
    for (ui::SpeedButton* b : botoes)
        names << b->objectName();
    return names;
}

// For results whose row order is not under test; the expected list must itself be sorted.
QStringList ordenados(QStringList list) {
    list.sort();
    return list;
}

// Inside a shown dialog: each context-menu entry runs the dialog's own search on what the box holds, then
// Cancela1 ends the dialog like the button.
template <typename Dialog>
void pesquisaPelosMenus(Dialog& d, QLineEdit* caixa, std::initializer_list<QAction*> entradas) {
    // Both texts match two names, since a single match would confirm and end some of these
    // dialogs. The two lists differ, so an entry that did nothing would leave the previous rows in
    // place and fail.
    const struct {
        const char* texto;
        QStringList linhas;
    } buscas[] = {{"an", {"Ana Souza", "Daniel Alves"}}, {"o", {"Ana Souza", "Bruno D'Ávila"}}};
    int i = 0;
    for (QAction* entrada : entradas) {
        // Alternates between the two searches: entries 0, 2, 4 look for "an" and entries 1, 3, 5
        // for "o".
        const auto& busca = buscas[i++ % 2];
        caixa->setText(QString::fromUtf8(busca.texto));
        entrada->trigger();
        EXPECT_EQ(ordenados(nomes(*d.Query)), busca.linhas) << entrada->objectName().toStdString();
        EXPECT_TRUE(d.isVisible()) << entrada->objectName().toStdString();
    }
    d.Cancela1->trigger();
}

} // namespace

TEST_F(Lookups, ToolBarsAndContextMenusRunEachDialogsOwnHandlers) {
    ui::TestScript script;
    {
        TF_PesquisaGlobal5 dialog;
        EXPECT_EQ(botoesDaBarra(dialog.ToolBar1),
                  (QStringList{"B_OK", "B_Cancela", "B_Localiza", "B_Tabela"}));
        script.answer([&](QWidget*) {
            pesquisaPelosMenus(dialog, dialog.Word_Search, {dialog.Pesquisar1, dialog.Localizar1});
        });
        EXPECT_EQ(dialog.Open(Pessoas, 2, 2, 3, pgWordSearch, QString()), QVariant());
    }
    {
        TF_PesquisaGlobal2 dialog;
        EXPECT_EQ(botoesDaBarra(dialog.ToolBar1), (QStringList{"B_OK", "B_Cancela", "B_Tabela"}));
        script.answer([&](QWidget*) {
            pesquisaPelosMenus(dialog, dialog.Word_Search, {dialog.Pesquisar1, dialog.Localizar1});
        });
        EXPECT_EQ(dialog.Open(Pessoas, 2, 2, 1, pgWordSearch), QVariant());
    }
    {
        TF_PesquisaGlobal5Report dialog;
        EXPECT_EQ(botoesDaBarra(dialog.ToolBar1),
                  (QStringList{"B_OK", "B_Cancela", "B_Localiza", "B_Tabela"}));
        dialog.parametrosPesquisa.Sql = Pessoas;
        script.answer([&](QWidget*) {
            pesquisaPelosMenus(dialog, dialog.Word_Search, {dialog.Pesquisar1, dialog.Localizar1});
        });
        // Cancel gives an empty optional here, because this dialog returns a list; the other three
        // return a null QVariant.
        EXPECT_EQ(dialog.Open(), std::nullopt);
    }
    {
        TF_PesquisaGlobal dialog;
        EXPECT_EQ(botoesDaBarra(dialog.ToolBar1), (QStringList{"B_OK", "B_Cancela"}));
        dialog.Query->sql().setText(
            QStringLiteral("SELECT nome AS \"Nome\" FROM teste_pessoa WHERE UPPER(nome) LIKE :WordSearch"));
        dialog.WordSearch = true;
        script.answer([&](QWidget*) {
            pesquisaPelosMenus(dialog, dialog.Word_Search, {dialog.Pesquisar1, dialog.Pesquisar2});
        });
        EXPECT_EQ(dialog.Open(), QVariant());
    }
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(Lookups, EachOpeningStartsAfreshOverItsCallerWithColumnsThatShowTheirText) {
    // A name of 37 characters, within the column's 40, gives the width check below something long
    // to fit.
    pgExec(testDb.conn(), "UPDATE teste_pessoa SET nome = 'Distribuidora de Bebidas do Vale Ltda' "
                          "WHERE codigo = 4");
    QWidget chamador;
    chamador.setGeometry(420, 260, 500, 300);
    chamador.show();
    chamador.activateWindow();
    // The dialog is built without a parent and must come up centred over the window that opened
    // it, so this one has to be active before Open is called.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chamador));

    TF_PesquisaGlobal5 dialog;
    ui::TestScript script;
    script.answer([&](QWidget*) {
        EXPECT_TRUE(dialog.Word_Search->text().isEmpty());
        EXPECT_FALSE(dialog.lblNadaEncontrado->isVisibleTo(&dialog));
        const int nome = dialog.DBGrid1->columnByFieldName(QStringLiteral("Nome"))->index();
        EXPECT_GE(dialog.DBGrid1->columnWidth(nome),
                  dialog.DBGrid1->fontMetrics().horizontalAdvance(
                      QStringLiteral("Distribuidora de Bebidas do Vale Ltda")))
            << "the longest name is whole";
        EXPECT_LE(dialog.DBGrid1->columnWidth(nome), dialog.width());
        EXPECT_LE((dialog.frameGeometry().center() - chamador.frameGeometry().center()).manhattanLength(), 4)
            << "centred over the window that opened it (frame margins aside)";

        pesquisa(dialog, dialog.RadioMaiuscula, QStringLiteral("xyz"));
        EXPECT_TRUE(dialog.lblNadaEncontrado->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.lblNadaEncontrado->text(), "Nenhum registro encontrado.");
        pesquisa(dialog, dialog.RadioMaiuscula, QStringLiteral("a"));
        EXPECT_FALSE(dialog.lblNadaEncontrado->isVisibleTo(&dialog)) << "rows found: the note goes";
        // Leaves a typed text, an empty list and the note behind, which is the state the second
        // opening must not show.
        pesquisa(dialog, dialog.RadioMaiuscula, QStringLiteral("xyz"));
        dialog.B_Cancela->click();
    });
    EXPECT_EQ(dialog.Open(Pessoas, 1, 2, 3, pgWordSearch, QStringLiteral("Código")), QVariant());
    // The next opening, from another field, neither filters by nor shows the last search.
    script.answer([&](QWidget*) {
        EXPECT_TRUE(dialog.Word_Search->text().isEmpty());
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        EXPECT_FALSE(dialog.lblNadaEncontrado->isVisibleTo(&dialog));
        dialog.B_OK->click();
    });
    // The first row by code is confirmed. Had the search for "xyz" survived, there would be no row
    // to return.
    EXPECT_EQ(dialog.Open(Pessoas, 1, 2, 3, pgWordSearch, QStringLiteral("Código")), 1);
    EXPECT_TRUE(script.failures().isEmpty());
}
