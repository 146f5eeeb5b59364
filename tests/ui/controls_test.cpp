/*
 * Drives the data-bound boxes, grids and screens with real widgets over a small in-memory dataset.
 * Controls reach the rows through a ui::DataSource: text boxes keep what is typed until they are
 * left, check boxes, radio buttons and lookup combos write at once, and changes of the dataset
 * come back to the controls bound to it. Leaving a box is a focus change, so tests that depend on
 * it first make their window active. Message boxes are answered through a ui::TestScript, which
 * must have its answer before the step that opens the box.
 */
#include "platform/db/Dataset.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Focus.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollPage.h"
#include "platform/ui/TestScript.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TextosMostrados.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using ui::ModalResult;

namespace {

// Shows a window and makes it the active one: only then do focus changes send their events.
void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    // The events processed above let the activation arrive first. A failure returns from this
    // helper only, so the calling test goes on with an inactive window and its focus checks then
    // fail as well.
    ASSERT_EQ(QApplication::activeWindow(), window);
}

// Types a text into a widget as key presses (any characters, not only those of the keyboard map).
void typeText(QWidget* widget, const QString& text) {
    // The character travels as the text of the event, with no key code, so "á" works as well as
    // "a". The events go straight to the widget, whether or not it has the focus, and no releases
    // are sent.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

// Rows of their own: code, name, amount, date, active flag.
std::unique_ptr<db::Dataset> itens() {
    // The three rows are the numbers behind the expected values of the tests. Fields are also read
    // by position there: valueAt(row, 2) is VALOR and valueAt(row, 4) is ATIVO, so a new field
    // belongs at the end.
    auto ds = std::make_unique<db::Dataset>();
    ds->addField(QStringLiteral("CODIGO"), db::FieldCategory::Integer);
    ds->addField(QStringLiteral("NOME"), db::FieldCategory::String, 40);
    ds->addField(QStringLiteral("VALOR"), db::FieldCategory::Float);
    ds->addField(QStringLiteral("DATA"), db::FieldCategory::Date);
    ds->addField(QStringLiteral("ATIVO"), db::FieldCategory::Integer);
    ds->open();
    const struct {
        int codigo;
        const char* nome;
        double valor;
        QDate data;
        int ativo;
    } rows[] = {{1, "Caneta", 2.5, QDate(2024, 1, 31), 1},
                {2, "Borracha", 10, QDate(2023, 12, 1), 0},
                {3, "Apontador", 7.25, QDate(2024, 2, 29), 1}};
    for (const auto& r : rows) {
        // Each row is posted before the next is appended, which leaves the dataset in the Browse
        // state that the tests start from.
        ds->append();
        ds->field(0).setAsInteger(r.codigo);
        ds->field(1).setAsString(QString::fromUtf8(r.nome));
        ds->field(2).setAsFloat(r.valor);
        ds->field(3).setAsDate(r.data);
        ds->field(4).setAsInteger(r.ativo);
        ds->post();
    }
    // Appending leaves the last row current; the tests expect to start on row 0, Caneta.
    ds->first();
    return ds;
}

// A screen with a data-bound box over the rows of `ds` and a plain box after it, to leave the first one to;
// bind() ties the box to its field, after whatever a test sets on the box before.
template <class Box>
struct BoundBoxScreen {
    // The order of the members matters: they are destroyed in reverse, so the screen and its boxes
    // go before the data source they are bound to. The dataset is not owned and must outlive the
    // whole object.
    ui::DataSource source;
    ui::Screen screen;
    Box* box = new Box(&screen);
    ui::Edit* other = new ui::Edit(&screen);

    explicit BoundBoxScreen(db::Dataset* ds) : source(nullptr, ds) {
        auto* layout = new QVBoxLayout(&screen);
        layout->addWidget(box);
        layout->addWidget(other);
    }
    void bind(const QString& field) {
        box->setDataSource(&source);
        box->setDataField(field);
    }
};

// Replaces a focused line box's text by typing it, from its start.
void retype(QLineEdit* box, const QString& text) {
    // In a box with an input mask the separators stay after the deletion, so the cursor is put
    // back to 0 for the first character to land in the first place of the mask.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    box->setCursorPosition(0);
    QTest::keyClicks(box, text);
}

// An edit box that refuses to be left while told so, as a numeric box out of its range does.
class RefusingEdit : public ui::Edit {
public:
    using ui::Edit::Edit;
    // Public, so that a case can lift the refusal halfway and try to leave again.
    bool refuse = true;
    bool exitAllowed() override { return !refuse; }
};

// The handlers capture the address of this object, so it must stay where it was built and not be
// copied or moved.
struct ExitScreen {
    ui::Screen screen;
    ui::Edit* a = new ui::Edit(&screen);
    ui::Edit* b = new ui::Edit(&screen);
    RefusingEdit* refusing = new RefusingEdit(&screen);
    QList<QObject*> exits; // senders of every OnExit, in order
    int entersOfB = 0;

    ExitScreen() {
        auto* layout = new QVBoxLayout(&screen);
        for (QWidget* w :
             {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(refusing)})
            layout->addWidget(w);
        // Shared by a and refusing, so exits holds the senders of both in the order they happened;
        // b reports only that it was entered.
        const auto record = [this](QObject* sender) { exits << sender; };
        a->setOnExit(record);
        refusing->setOnExit(record);
        b->setOnEnter([this](QObject*) { ++entersOfB; });
    }
};

} // namespace

TEST(ExitHooks, RunOnceOnAnExitAndNeverOnARefusedOne) {
    struct Case {
        const char* name;
        std::function<void(ExitScreen&)> act;
        int exitsOfA;
        int exitsOfRefusing;
        const char* focusedAfter; // "a", "b", "refusing" or "" (nothing)
        int entersOfB;
    };
    // Each case gives the exits of a and of refusing, the control focused afterwards, and how
    // often b was entered.
    const Case cases[] = {
        {"focus moves to another control",
         [](ExitScreen& s) {
             s.a->setFocus();
             s.b->setFocus();
         },
         1, 0, "b", 1},
        {"a refused exit keeps the focus and the next control is not entered",
         [](ExitScreen& s) {
             // Qt has no veto on a focus change, so two things are checked after this attempt:
             // that the focus is back on the refusing box and that b's enter handler did not run.
             s.refusing->setFocus();
             s.b->setFocus();
         },
         0, 0, "refusing", 0},
        {"code takes the focus off",
         [](ExitScreen& s) {
             s.a->setFocus();
             EXPECT_TRUE(ui::clearActiveControl(&s.screen));
         },
         1, 0, "", 0},
        {"code cannot take the focus off a control that refuses",
         [](ExitScreen& s) {
             s.refusing->setFocus();
             EXPECT_FALSE(ui::clearActiveControl(&s.screen));
         },
         0, 0, "refusing", 0},
        {"the refusal ends: the exit happens",
         [](ExitScreen& s) {
             // The first attempt is refused and the second succeeds. One recorded exit and one
             // entry into b show that the refused attempt left no trace.
             s.refusing->setFocus();
             s.b->setFocus();
             s.refusing->refuse = false;
             s.b->setFocus();
         },
         0, 1, "b", 1},
        {"leaving the window is no exit",
         [](ExitScreen& s) {
             // Showing another window takes the active state from the screen, but the screen still
             // remembers a as its focused child, so no exit is recorded.
             s.a->setFocus();
             QWidget other;
             showActive(&other);
         },
         0, 0, "a", 0},
        {"a detached exit handler does not run",
         [](ExitScreen& s) {
             s.a->setFocus();
             // takeOnExit hands the handler over and leaves the control without one, so code can
             // move the focus silently and put the handler back afterwards.
             const ui::ExitAware::Handler detached = s.a->takeOnExit();
             s.b->setFocus();
             s.a->setOnExit(detached);
         },
         0, 0, "b", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExitScreen s;
        // Showing the window may already give the focus to one of its boxes.
        showActive(&s.screen);
        // Each case starts with nothing focused and nothing recorded.
        if (QWidget* focused = s.screen.focusWidget())
            focused->clearFocus();
        // Taking the focus off above can itself record an exit, so the list is emptied after it
        // and not before.
        s.exits.clear();
        c.act(s);
        EXPECT_EQ(s.exits.count(s.a), c.exitsOfA);
        EXPECT_EQ(s.exits.count(s.refusing), c.exitsOfRefusing);
        const QMap<QString, QWidget*> byName{{"a", s.a}, {"b", s.b}, {"refusing", s.refusing}, {"", nullptr}};
        // The screen's own focusWidget() is used instead of the application's: it keeps its value
        // while another window is active, which the case about leaving the window needs. The empty
        // name maps to null, meaning nothing focused.
        EXPECT_EQ(s.screen.focusWidget(), byName.value(QString::fromLatin1(c.focusedAfter)));
        EXPECT_EQ(s.entersOfB, c.entersOfB);
    }
}

TEST(DataBinding, TypedTextReachesTheFieldOnExitAndNeverBefore) {
    struct Case {
        const char* name;
        const char* field;
        const char* typed;
        bool readOnlyField;
        QVariant afterExit;      // the field's value once the box was left
        db::DatasetState state;  // the dataset's state then
        QString errorShown;      // error box on leaving, if any
        bool focusStaysInTheBox; // a text the field refuses keeps the user in the box
    };
    // In the Browse row the field refuses typing, so the edit state never starts. In the last row
    // the edit has started, but "doze" cannot be converted: VALOR stays 2.5, the message is shown
    // and the box keeps the focus.
    const Case cases[] = {
        {"text field", "NOME", "Lápis", false, QStringLiteral("Lápis"), db::DatasetState::Edit, {}, false},
        {"number with a decimal comma", "VALOR", "12,75", false, 12.75, db::DatasetState::Edit, {}, false},
        {"emptied box gives Null", "NOME", "", false, QVariant(), db::DatasetState::Edit, {}, false},
        {"read-only field refuses typing",
         "NOME",
         "Lápis",
         true,
         QStringLiteral("Caneta"),
         db::DatasetState::Browse,
         {},
         false},
        {"a text that is no number", "VALOR", "doze", false, 2.5, db::DatasetState::Edit,
         QStringLiteral("'doze' is not a valid number"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ds = itens();
        // Set before the box is bound, so that the box meets a read-only field from the beginning.
        ds->fieldByName(QString::fromLatin1(c.field)).setReadOnly(c.readOnlyField);
        BoundBoxScreen<ui::DBEdit> s(ds.get());
        s.bind(QString::fromLatin1(c.field));
        ui::DBEdit* box = s.box;
        const QVariant before = ds->fieldByName(QString::fromLatin1(c.field)).value();
        showActive(&s.screen);
        box->setFocus();

        ui::TestScript script;
        // The error box opens inside the setFocus() call further down, so its answer has to be
        // waiting by then.
        if (!c.errorShown.isEmpty())
            script.answer(ModalResult::Ok);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // typeText instead of QTest::keyClicks, because "Lápis" holds a character outside the
        // plain keyboard map.
        typeText(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(ds->fieldByName(QString::fromLatin1(c.field)).value(), before) << "not before the exit";
        s.other->setFocus();

        EXPECT_EQ(ds->fieldByName(QString::fromLatin1(c.field)).value(), c.afterExit);
        EXPECT_EQ(ds->state(), c.state);
        // Either the box kept the user because its text was refused, or the focus reached the
        // other box as asked.
        EXPECT_EQ(s.screen.focusWidget(), c.focusStaysInTheBox ? static_cast<QWidget*>(box) : s.other);
        EXPECT_EQ(textosMostrados(script), c.errorShown.isEmpty() ? QStringList() : QStringList{c.errorShown});
        // Covers what the list of shown texts does not: problems the script itself noted while it
        // answered.
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

TEST(DataBinding, BoxesFollowTheRowAndDropWhatWasTypedWhenItIsCancelled) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    // The box is never shown or focused here: key events sent straight to it are enough to start
    // an edit, and without an exit nothing is written until the record is updated.
    ui::DBEdit box;
    box.setDataSource(&source);
    box.setDataField(QStringLiteral("NOME"));
    EXPECT_EQ(box.text(), "Caneta");
    ds->next();
    EXPECT_EQ(box.text(), "Borracha");
    QTest::keyClicks(&box, QStringLiteral("s"));
    EXPECT_EQ(ds->state(), db::DatasetState::Edit) << "typing starts the edit state";
    EXPECT_EQ(box.text(), "Borrachas");
    // Cancelling drops the row's edit, and the box must forget the typed "s" along with it instead
    // of writing it later.
    ds->cancel();
    EXPECT_EQ(box.text(), "Borracha");
    // A box bound to a second data source of the same dataset stays in step.
    ui::DataSource another(nullptr, ds.get());
    ui::DBEdit twin;
    twin.setDataSource(&another);
    twin.setDataField(QStringLiteral("NOME"));
    QTest::keyClicks(&box, QStringLiteral("X"));
    // Writes the text pending in the box without any exit, as is needed before code reads or posts
    // a record. It goes by dataset, so boxes on any of its data sources are reached, and the twin
    // on the second source then shows the new value.
    ui::DataSource::updateRecord(ds.get());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME")).asString(), "BorrachaX");
    EXPECT_EQ(twin.text(), "BorrachaX");
}

TEST(DataBinding, ChoicesWriteIntoTheFieldAtOnce) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());

    ui::DBCheckBox check(QStringLiteral("Ativo"), nullptr);
    check.setDataSource(&source);
    check.setDataField(QStringLiteral("ATIVO"));
    EXPECT_TRUE(check.isChecked());
    // One click is enough: the field holds "0" and the dataset is in edit without any focus
    // change, unlike a text box.
    check.click();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO")).asString(), "0");
    EXPECT_EQ(ds->state(), db::DatasetState::Edit);
    ds->cancel();
    EXPECT_TRUE(check.isChecked());

    ui::DBRadioGroup group;
    group.setItems({QStringLiteral("Não"), QStringLiteral("Sim")});
    // Items and values pair up by position: the field value "1" stands at index 1, so "Sim" is the
    // chosen item.
    group.setValues({QStringLiteral("0"), QStringLiteral("1")});
    group.setDataSource(&source);
    group.setDataField(QStringLiteral("ATIVO"));
    EXPECT_EQ(group.itemIndex(), 1);
    // Clicks "Não" at index 0, whose value "0" goes into the field; the cancel below brings index
    // 1 back.
    group.findChildren<QAbstractButton*>().at(0)->click();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO")).asString(), "0");
    ds->cancel();
    EXPECT_EQ(group.itemIndex(), 1);

    // A lookup combo: its list from another dataset; a choice moves that dataset and writes the key.
    const auto lista = itens();
    // The list is a second dataset with the same rows, so moving it to the chosen item leaves the
    // current row of the edited dataset alone.
    ui::DataSource listSource(nullptr, lista.get());
    ui::LookupCombo combo;
    combo.setListSource(&listSource);
    combo.setKeyField(QStringLiteral("CODIGO"));
    combo.setListField(QStringLiteral("NOME"));
    combo.setDataSource(&source);
    combo.setDataField(QStringLiteral("CODIGO"));
    EXPECT_EQ(combo.currentText(), "Caneta");
    int changes = 0;
    QObject::connect(&combo, &ui::LookupCombo::keyValueChanged, [&] { ++changes; });
    // Emits the signal that a user's choice would send. Index 2 is Apontador with CODIGO 3, so the
    // list moves to row 2, the key 3 is written, and the change is reported once.
    emit combo.activated(2);
    EXPECT_EQ(lista->currentIndex(), 2);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    EXPECT_EQ(combo.keyValue().toInt(), 3);
    EXPECT_EQ(changes, 1);
}

TEST(DataBinding, DateBoxesTakeOnlyDatesOrNothing) {
    struct Case {
        const char* typed;
        QVariant afterExit;
        bool refused;
    };
    // Typed as digits in the order day, month, year. 31022024 would be 31 February, so it is
    // refused and the field keeps 31 January 2024, while an emptied box stores Null.
    const Case cases[] = {
        {"15032024", QDate(2024, 3, 15), false},
        {"", QVariant(), false},
        {"31022024", QDate(2024, 1, 31), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto ds = itens();
        BoundBoxScreen<ui::DBDateEdit> s(ds.get());
        s.bind(QStringLiteral("DATA"));
        ui::DBDateEdit* box = s.box;
        EXPECT_EQ(box->date(), QDate(2024, 1, 31));
        showActive(&s.screen);
        box->setFocus();
        ui::TestScript script;
        // Only a refused date shows a message; an answer left unused in the other cases would not
        // match what they show.
        if (c.refused)
            script.answer(ModalResult::Ok);
        retype(box, QString::fromLatin1(c.typed));
        if (!*c.typed)
            QTest::keyClick(box, Qt::Key_Backspace);
        s.other->setFocus();
        EXPECT_EQ(ds->fieldByName(QStringLiteral("DATA")).value(), c.afterExit);
        // The focus stays in the box exactly when the date was refused.
        EXPECT_EQ(s.screen.focusWidget() == box, c.refused);
        EXPECT_EQ(script.shown().size(), c.refused ? 1 : 0);
        EXPECT_TRUE(script.failures().isEmpty());
    }
}

// The calendar button sits whole inside the date box at whatever height the box gets from its least up,
// and the date picked from the calendar goes into the field.
TEST(DataBinding, TheDateBoxsCalendarButtonShowsWholeAndItsPickedDateGoesIntoTheField) {
    const auto ds = itens();
    BoundBoxScreen<ui::DBDateEdit> s(ds.get());
    s.bind(QStringLiteral("DATA"));
    ui::DBDateEdit* box = s.box;
    showActive(&s.screen);
    auto* button = box->findChild<QAbstractButton*>();
    ASSERT_NE(button, nullptr);
    // The least height comes from the box's own hint, so the check follows the font and style of
    // the machine; 24 and 40 are fixed heights beside it.
    for (const int height : {box->minimumSizeHint().height(), 24, 40}) {
        SCOPED_TRACE(height);
        box->setFixedHeight(height);
        QApplication::processEvents();
        ASSERT_EQ(box->height(), height);
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(box->rect().contains(button->geometry()));
        // Lying inside the box is not enough, since a squeezed button would too; it must also keep
        // the least height it asks for.
        EXPECT_GE(button->height(), button->minimumSizeHint().height());
        // The whole date ends before the button.
        box->end(false);
        // The cursor now stands behind the last character, so the right edge of its rectangle
        // marks where the text ends.
        EXPECT_LE(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().right(), button->x());
    }

    QTest::mouseClick(button, Qt::LeftButton);
    // A QPointer turns null when its object is deleted, which lets the check below see that the
    // calendar is gone without touching freed memory.
    QPointer<QCalendarWidget> calendar = box->findChild<QCalendarWidget*>();
    ASSERT_FALSE(calendar.isNull());
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 1, 31));
    emit calendar->clicked(QDate(2024, 3, 15));
    // Objects handed to deleteLater() are not destroyed by an ordinary processEvents() call at
    // this level, so their deletion events are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(calendar.isNull());
    EXPECT_EQ(box->date(), QDate(2024, 3, 15));
    // The picked date is in the field already, although the box was not left.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DATA")).value(), QVariant(QDate(2024, 3, 15)));
}

TEST(DataGrid, EnterMovesToTheNextVisibleColumnAndWrapsAround) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::DataGrid grid;
    grid.setDataSource(&source);
    ASSERT_EQ(grid.columnCount(), 5) << "one column per field when none was added";
    EXPECT_EQ(grid.column(1)->fieldName(), "NOME");
    grid.column(3)->setVisible(false);
    // From column 0 the moves go to 1 and 2, pass over the hidden 3 to 4, and wrap around to 0 and
    // 1.
    const QList<int> expected{1, 2, 4, 0, 1};
    QList<int> visited;
    for (int i = 0; i < int(expected.size()); ++i) {
        grid.moveToNextColumn();
        visited << grid.selectedIndex();
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(grid.currentIndex().column(), 1);
    // Wrapping around stays in the same row; Enter does not move on to the next record.
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST(DataGrid, FollowsTheDatasetBothWaysAndReportsTitleClicks) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::DataGrid grid;
    grid.setDataSource(&source);
    grid.addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 120);
    grid.addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    EXPECT_EQ(grid.columnCount(), 2) << "columns of its own replace the fields' ones";
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Nome");
    // Column 1 is now VALOR, and row 1 holds 10, shown without decimals because the column sets
    // none.
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 1)).toString(), "10");

    // First the dataset moves and the grid follows; then the grid's current cell changes and the
    // dataset follows, with the selected column reported too.
    ds->moveTo(2);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(1, 1));
    EXPECT_EQ(ds->currentIndex(), 1);
    EXPECT_EQ(grid.selectedIndex(), 1);

    QStringList clicked;
    QObject::connect(&grid, &ui::DataGrid::titleClick,
                     [&](ui::DataGridColumn* column) { clicked << column->fieldName(); });
    // Sent from the header in place of a real click; section 1 must be reported as the column
    // VALOR.
    emit grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringList{"VALOR"});

    // The row indicator marks the current row and its edit state.
    ds->edit();
    // Row 1 is the current one and now in edit, so it carries the "I"; row 0 stays blank.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toString(), "I");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toString(), "");
}

TEST(GridView, CheckBoxColumnMarksRowsWithOneAndZero) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::GridTableView view;
    view.setDataSource(&source);
    ui::GridColumn* ativo = view.createColumn(QStringLiteral("grdAtivo"), QStringLiteral("ATIVO"));
    ativo->setCheckBox(true, QStringLiteral("1"), QStringLiteral("0"));
    view.createColumn(QStringLiteral("grdNome"), QStringLiteral("NOME"), QStringLiteral("Nome"));
    QAbstractItemModel* model = view.model();
    const auto checked = [&](int row) {
        // The mark lives in the check state role of column 0, apart from the text of the cell.
        return model->data(model->index(row, 0), Qt::CheckStateRole).toInt();
    };
    EXPECT_EQ(checked(0), Qt::Checked);
    EXPECT_EQ(checked(1), Qt::Unchecked);

    // Row 0 is current when row 1 is marked, so the view has to move the dataset there, write "1"
    // and post it, all within this one call.
    EXPECT_TRUE(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(ds->valueAt(1, 4).toInt(), 1);
    EXPECT_EQ(ds->state(), db::DatasetState::Browse) << "the mark is posted";
    EXPECT_EQ(ds->currentIndex(), 1);

    // With editing off the model refuses the mark, and the field keeps the 1 stored above.
    view.setEditing(false);
    EXPECT_FALSE(model->setData(model->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(ds->valueAt(1, 4).toInt(), 1);
}

TEST(GridView, AValidateHandlerChecksTypedValuesAndTheCellButtonRunsOnTheCurrentRow) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::GridTableView view;
    view.setDataSource(&source);
    ui::GridColumn* codigo = view.createColumn(QStringLiteral("grdCodigo"), QStringLiteral("CODIGO"));
    view.createColumn(QStringLiteral("grdNome"), QStringLiteral("NOME"));
    // A code is valid up to 99; the handler names the row after it and stores it doubled.
    codigo->setOnValidate([&](ui::GridColumn* column, QVariant& value) {
        EXPECT_EQ(column, codigo);
        // By the time the handler runs, the dataset is already on the edited row and in edit, so
        // the handler can write to other fields of the same row.
        EXPECT_EQ(ds->state(), db::DatasetState::Edit);
        if (value.toInt() > 99)
            throw ui::Abort();
        // Takes the typed value before it is doubled, so typing 7 gives the name "item 7" and the
        // code 14.
        ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("item ") + value.toString());
        // value is passed by reference: what the handler leaves in it is what the grid writes.
        value = value.toInt() * 2;
    });
    QAbstractItemModel* model = view.model();
    EXPECT_TRUE(model->setData(model->index(1, 0), QStringLiteral("7")));
    EXPECT_EQ(ds->currentIndex(), 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODIGO")).asInteger(), 14);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME")).asString(), "item 7");
    // 100 is above 99, so the handler aborts; setData reports false and the code stays 14.
    EXPECT_FALSE(model->setData(model->index(1, 0), QStringLiteral("100")));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CODIGO")).asInteger(), 14) << "a refused value changes nothing";
    // Unlike a check box mark, a typed value leaves the row in edit, so it is posted here before
    // the next part moves away.
    ds->post();

    // The button depends on its handler: there is none before setOnButtonClick and one after it.
    EXPECT_FALSE(codigo->hasButton());
    int clicks = 0;
    codigo->setOnButtonClick([&](ui::GridColumn*) {
        ++clicks;
        ds->edit();
        ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(42);
        // The abort comes after the field was written. The guard ends it quietly but does not undo
        // the edit, so 42 can be read from row 2 until the cancel.
        throw ui::Abort();
    });
    ASSERT_TRUE(codigo->hasButton());
    ds->moveTo(2);
    codigo->clickButton(); // the abort goes through the guard
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ds->valueAt(2, 0).toInt(), 42);
    ds->cancel();
}

TEST(GridView, TitleClicksSortInMemoryAscendingThenDescending) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::GridBandedTableView view;
    view.setDataSource(&source);
    view.addBand(QStringLiteral("Item"));
    ui::GridColumn* nome = view.createColumn(QStringLiteral("grdNome"), QStringLiteral("NOME"));
    ui::GridColumn* valor = view.createColumn(QStringLiteral("grdValor"), QStringLiteral("VALOR"));
    nome->setBand(0);
    valor->setBand(0);
    QList<ui::SortOrder> seenOnClick;
    QObject::connect(&view, &ui::GridTableView::titleClick,
                     [&](ui::GridColumn* column) { seenOnClick << column->sortOrder(); });

    struct Step {
        int section;
        ui::SortOrder nome, valor;
        QList<int> rows; // dataset rows in display order
    };
    // VALOR holds 2.5, 10 and 7.25, so ascending gives rows 0, 2, 1 and a second click the
    // reverse. Sorting by NOME gives Apontador, Borracha, Caneta, which is 2, 1, 0, and clears the
    // order of the other column.
    const Step steps[] = {
        {1, ui::SortOrder::None, ui::SortOrder::Ascending, {0, 2, 1}},
        {1, ui::SortOrder::None, ui::SortOrder::Descending, {1, 2, 0}},
        {0, ui::SortOrder::Ascending, ui::SortOrder::None, {2, 1, 0}},
    };
    for (const Step& s : steps) {
        emit view.horizontalHeader()->sectionClicked(s.section);
        EXPECT_EQ(nome->sortOrder(), s.nome);
        EXPECT_EQ(valor->sortOrder(), s.valor);
        EXPECT_EQ(view.exportRows(), s.rows);
    }
    EXPECT_EQ(seenOnClick,
              (QList<ui::SortOrder>{ui::SortOrder::None, ui::SortOrder::Ascending, ui::SortOrder::None}))
        << "the click is reported before the view sorts";
    // The focused record stays the dataset's current row wherever sorting put it.
    ds->moveTo(0);
    // Caneta, dataset row 0, stands last in the order by name, so it is display row 2.
    EXPECT_EQ(view.focusedRow(), 2);
    view.setCurrentIndex(view.model()->index(0, 1));
    // The other direction: the first display row is Apontador, which is row 2 of the dataset.
    EXPECT_EQ(ds->currentIndex(), 2);
    EXPECT_EQ(view.focusedColumn(), valor);
}

TEST(GridView, CustomDrawHandlerDecidesTheCellColours) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::GridView grid;
    auto* view = new ui::GridTableView;
    grid.addView(view);
    EXPECT_EQ(grid.activeView(), view);
    view->setDataSource(&source);
    view->createColumn(QStringLiteral("grdNome"), QStringLiteral("NOME"));
    view->setOnCustomDrawCell([&](ui::GridTableView* v, int row, ui::GridColumn*, ui::CellStyle& style) {
        // Tested first and left at once, so the focused row keeps its colours whether or not its
        // item is active.
        if (row == v->focusedRow()) {
            style = {Qt::white, QColor(10, 36, 106)};
            return;
        }
        // The handler gets a display row, which differs from the dataset row once the view is
        // sorted; the model translates it before the field is read.
        const bool active = ds->valueAt(v->datasetModel()->datasetRow(row), 4).toInt() == 1;
        style = {active ? QColor(Qt::black) : QColor(Qt::red), Qt::white};
    });
    ds->moveTo(2);
    EXPECT_EQ(view->cellStyle(2, 0).background, QColor(10, 36, 106));
    EXPECT_EQ(view->cellStyle(2, 0).text, QColor(Qt::white));
    EXPECT_EQ(view->cellStyle(0, 0).text, QColor(Qt::black));
    // Borracha on row 1 is the only item with ATIVO 0, so it alone turns red.
    EXPECT_EQ(view->cellStyle(1, 0).text, QColor(Qt::red));
}

TEST(GridView, AValidateHandlerThatStoresTheValueItselfLeavesNothingForTheGridToWrite) {
    // The handler posts the typed value multiplied by ten, then re-reads the rows, as a handler that
    // writes to the database at once does.
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::GridTableView view;
    view.setDataSource(&source);
    ui::GridColumn* valor = view.createColumn(QStringLiteral("grdValor"), QStringLiteral("VALOR"));
    // Ends with the row posted and the dataset back on row 0. The grid must notice that the edit
    // it started is over, because a write after this would land in Caneta's row.
    valor->setOnValidate([&](ui::GridColumn*, QVariant& v) {
        ds->fieldByName(QStringLiteral("VALOR")).setAsFloat(v.toString().toDouble() * 10);
        ds->post();
        valor->setDisplayDecimals(2); // the columns change under the grid's feet
        ds->first();
    });
    QAbstractItemModel* model = view.model();
    // The result is still true: the typed 4 was accepted, and stored as 40 by the handler, even
    // though the grid itself writes nothing.
    EXPECT_TRUE(model->setData(model->index(1, 0), QStringLiteral("4")));
    EXPECT_EQ(ds->valueAt(1, 2), QVariant(40.0));
    EXPECT_EQ(ds->valueAt(0, 2), QVariant(2.5)) << "the row the handler moved to is not written";
    EXPECT_EQ(ds->state(), db::DatasetState::Browse);
}

TEST(GridView, FooterSumsTheColumnOverEveryRowIncludingTheOneBeingEdited) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::GridTableView view;
    view.setDataSource(&source);
    ui::GridColumn* nome = view.createColumn(QStringLiteral("grdNome"), QStringLiteral("NOME"));
    ui::GridColumn* valor = view.createColumn(QStringLiteral("grdValor"), QStringLiteral("VALOR"));
    // The view is not shown here, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the footer would appear along with its view.
    EXPECT_FALSE(view.footer()->isVisibleTo(&view));
    valor->setFooterSum(true);
    EXPECT_TRUE(view.footer()->isVisibleTo(&view));
    // 2.5 + 10 + 7.25.
    EXPECT_DOUBLE_EQ(view.footerSum(valor), 19.75);
    ds->moveTo(2);
    ds->edit();
    ds->fieldByName(QStringLiteral("VALOR")).setAsFloat(1);
    // The 1 takes the place of 7.25 in the row under edit: 2.5 + 10 + 1.
    EXPECT_DOUBLE_EQ(view.footerSum(valor), 13.5) << "the edited value counts before it is posted";
    ds->cancel();
    ds->close();
    // A closed dataset has no rows to add up, so the sum is 0 and not an error; a column without a
    // footer sum, such as the next one, gives 0 too.
    EXPECT_DOUBLE_EQ(view.footerSum(valor), 0);
    EXPECT_DOUBLE_EQ(view.footerSum(nome), 0);
    // This was the only column with a sum, so the footer hides again.
    valor->setFooterSum(false);
    EXPECT_FALSE(view.footer()->isVisibleTo(&view));
}

TEST(GridView, DisplayDecimalsFormatOnlyTheShownText) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::GridTableView view;
    view.setDataSource(&source);
    ui::GridColumn* valor = view.createColumn(QStringLiteral("grdValor"), QStringLiteral("VALOR"));
    ds->moveTo(1);
    ds->edit();
    ds->fieldByName(QStringLiteral("VALOR")).setAsFloat(1234.5);
    ds->post();
    QAbstractItemModel* model = view.model();
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("1234,5"));
    // The second argument switches the group separators on. It is off when left out, as the call
    // with only the 2 further down shows.
    valor->setDisplayDecimals(2, true);
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("1.234,50"));
    valor->setDisplayDecimals(2);
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("1234,50"));
    EXPECT_EQ(model->data(model->index(1, 0), Qt::EditRole).toString(), QStringLiteral("1234,5"))
        << "the editor gets the plain value";
}

// An amount column shows every amount, its footer sum included, in the one money text; an empty amount shows as
// zero does; a typed amount may carry group separators.
TEST(GridView, MoneyColumnsShowCellsAndFooterAsMoneyAndTakeTypedGroups) {
    const auto ds = itens();
    ui::DataSource source(nullptr, ds.get());
    ui::GridTableView view;
    view.setDataSource(&source);
    view.setEditing(true);
    ui::GridColumn* valor = view.createColumn(QStringLiteral("grdValor"), QStringLiteral("VALOR"));
    valor->setMoney();
    valor->setFooterSum(true);
    // The value -0.004 rounds to zero and must lose its minus sign, and an empty amount reads like
    // zero. The larger ones check that each group of three digits gets its separator.
    const struct {
        QVariant valor;
        const char* mostrado;
    } casos[] = {{1297.8, "1.297,80"}, {1716444.2, "1.716.444,20"}, {0.0, "0,00"}, {QVariant(), "0,00"},
                 {-0.004, "0,00"},     {-1234.5, "-1.234,50"},      {0.5, "0,50"}};
    QAbstractItemModel* model = view.model();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado);
        ds->moveTo(1);
        ds->edit();
        ds->fieldByName(QStringLiteral("VALOR")).setValue(c.valor);
        ds->post();
        EXPECT_EQ(model->data(model->index(1, 0)).toString(), QLatin1String(c.mostrado));
        // The role carries horizontal and vertical flags together, so only the right-alignment bit
        // is compared.
        EXPECT_EQ(model->data(model->index(1, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
                  Qt::AlignRight);
    }
    ds->moveTo(1);
    ds->edit();
    ds->fieldByName(QStringLiteral("VALOR")).setAsFloat(1000000);
    ds->post();
    // 1,000,000 in row 1 with the untouched 2.5 and 7.25 of the other rows gives 1,000,009.75, in
    // the same format as the cells.
    EXPECT_EQ(view.footerText(valor), QStringLiteral("1.000.009,75"));
    const struct {
        const char* digitado;
        // Dots are read as group separators and the comma as the decimal mark, so "12.345.678" is
        // a whole number and not a malformed decimal.
        double gravado;
    } digitados[] = {{"1.234,56", 1234.56}, {"1234,56", 1234.56}, {"12.345.678", 12345678}, {"0,5", 0.5}};
    for (const auto& d : digitados) {
        SCOPED_TRACE(d.digitado);
        EXPECT_TRUE(model->setData(model->index(0, 0), QString::fromUtf8(d.digitado)));
        // setData leaves the row in edit; posting lets each round start from a stored row.
        ds->post();
        EXPECT_DOUBLE_EQ(ds->valueAt(0, 2).toDouble(), d.gravado);
    }
}

TEST(DataBinding, MoneyBoxShowsMoneyAndStoresTheTypedAmount) {
    const auto ds = itens();
    BoundBoxScreen<ui::DBEdit> s(ds.get());
    s.bind(QStringLiteral("VALOR"));
    // Set after the box was bound, so the value already on show has to follow the new format as
    // well.
    s.box->setMoney();
    ds->edit();
    ds->fieldByName(QStringLiteral("VALOR")).setAsFloat(1234.56);
    ds->post();
    EXPECT_EQ(s.box->text(), QStringLiteral("1.234,56"));
    ds->edit();
    ds->fieldByName(QStringLiteral("VALOR")).clear();
    ds->post();
    // The field is Null, yet the box reads as zero, the same as an empty amount does in a money
    // column.
    EXPECT_EQ(s.box->text(), QStringLiteral("0,00"));
    showActive(&s.screen);
    s.box->setFocus();
    retype(s.box, QStringLiteral("9.876,5"));
    s.other->setFocus();
    // The exit has turned the typed text into the number, but the record is not posted yet.
    EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("VALOR")).asFloat(), 9876.5);
    ds->post();
    // The typed "9.876,5" comes back in the full money format once the record is posted.
    EXPECT_EQ(s.box->text(), QStringLiteral("9.876,50"));
}

TEST(DataBinding, MaskedBoxStoresWhatWasTypedWithoutTheEmptyMaskTail) {
    const struct {
        const char* typed;
        QVariant stored;
    } cases[] = {{"123456789012", QStringLiteral("123.456.789.012")},
                 {"123456789", QStringLiteral("123.456.789")},
                 {"", QVariant()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto ds = itens();
        BoundBoxScreen<ui::DBEdit> s(ds.get());
        // The mask is set before the binding, so the first value shown already passes through it.
        s.box->setInputMask(QStringLiteral("000.000.000.000"));
        s.bind(QStringLiteral("NOME"));
        showActive(&s.screen);
        s.box->setFocus();
        retype(s.box, QString::fromLatin1(c.typed));
        s.other->setFocus();
        EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME")).value(), c.stored);
    }
}

TEST(DataBinding, MemoWritesOnExitAndReadOnlyStillScrolls) {
    const auto ds = itens();
    BoundBoxScreen<ui::DBMemo> s(ds.get());
    s.bind(QStringLiteral("NOME"));
    ui::DBMemo* memo = s.box;
    ui::Screen& screen = s.screen;
    ui::Edit* other = s.other;
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Caneta"));
    EXPECT_EQ(ds->state(), db::DatasetState::Browse) << "showing the field starts no edit";
    showActive(&screen);
    memo->setFocus();
    // The typed text goes in at the cursor, so it is moved behind "Caneta" first.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" azul"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Caneta"));
    other->setFocus();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Caneta azul"));
    // Ends the edit that the typing began, so that the long note below gets an edit of its own.
    ds->post();

    // A long note, read-only: nothing typed reaches it, but it can be focused and scrolled.
    ds->edit();
    QString longa;
    // Two hundred lines in a box 80 pixels high leave plenty to scroll.
    for (int i = 0; i < 200; ++i)
        longa += QStringLiteral("linha %1\n").arg(i);
    ds->fieldByName(QStringLiteral("NOME")).setAsString(longa);
    ds->post();
    memo->setReadOnly(true);
    memo->resize(200, 80);
    memo->setFocus();
    // Read-only must not mean disabled: without the focus the box would not get the key that
    // scrolls it.
    EXPECT_EQ(screen.focusWidget(), memo);
    QTest::keyClicks(memo, QStringLiteral("x"));
    EXPECT_EQ(memo->toPlainText(), longa);
    EXPECT_EQ(ds->state(), db::DatasetState::Browse);
    QTest::keyClick(memo, Qt::Key_PageDown);
    // The typed x changed neither the text nor the state, while Page Down, which alters nothing in
    // the field, still works.
    EXPECT_GT(memo->verticalScrollBar()->value(), 0);
}

TEST(Screen, EveryWayOfClosingAsksTheScreenFirst) {
    class Guarded : public ui::Screen {
    public:
        bool allow = false;
        int asked = 0;

    protected:
        // Refuses or allows by the flag whatever result the screen is closing with, and counts how
        // often it was asked.
        bool closeQuery(int) override {
            ++asked;
            return allow;
        }
    };
    // Closing the window, the Escape key, accepting, and ending with a result of its own: each
    // must pass through closeQuery.
    const std::function<void(Guarded&)> ways[] = {
        [](Guarded& s) { s.close(); },
        [](Guarded& s) { QTest::keyClick(&s, Qt::Key_Escape); },
        [](Guarded& s) { s.accept(); },
        [](Guarded& s) { s.done(ModalResult::Yes); },
    };
    for (const auto& way : ways) {
        Guarded screen;
        showActive(&screen);
        way(screen);
        EXPECT_TRUE(screen.isVisible());
        screen.allow = true;
        way(screen);
        EXPECT_FALSE(screen.isVisible());
        // One question for the refused attempt and one for the allowed one. A higher count would
        // mean that a single closing asks twice, and the user would see the same question again.
        EXPECT_EQ(screen.asked, 2);
    }
}

TEST(Screen, ShowHandlerRunsAtEachShowingUnlessDetached) {
    ui::Screen screen;
    QList<QObject*> senders;
    screen.setShowHandler([&](QObject* sender) { senders << sender; });
    screen.show();
    screen.hide();
    // Takes the handler off the screen, so the showing that follows leaves no entry in senders.
    const ui::Screen::ShowHandler detached = screen.takeShowHandler();
    screen.show();
    screen.hide();
    screen.setShowHandler(detached);
    QObject button;
    // Runs the handler without showing anything, with the given object as sender; that is the
    // second entry expected below, after the screen itself.
    screen.runShowHandler(&button);
    EXPECT_EQ(senders, (QList<QObject*>{&screen, &button}));
}

// A page that has not been shown yet and grows after it was first measured (here a caption set late, as a
// screen's texts are): once its sizes are refreshed, the screen opens large enough to show it whole.
// A screen opens whole on the desktop's free area, its frame included, centred on the window it opens over
// (pushed back inside the area where that would reach past an edge); a content taller than the area scrolls
// inside the screen, each of its controls still there.
TEST(Screen, OpensWholeOnTheDesktopCentredOnItsCallerScrollingWhatIsTaller) {
    const QRect livre = QApplication::primaryScreen()->availableGeometry();
    ui::Screen chamador;
    chamador.setGeometry(livre.left() + 40, livre.top() + 60, 500, 300);
    chamador.show();
    QApplication::processEvents();
    // Read after the window is shown, since the frame around it is known only then; the centring
    // is measured against the frame and not the inner area.
    const QRect moldura = chamador.frameGeometry();

    // A small screen: centred on its caller.
    {
        ui::Screen pequena(&chamador);
        (new QVBoxLayout(&pequena))->addWidget(new QLabel(QStringLiteral("pequena"), &pequena));
        pequena.resize(300, 200);
        pequena.show();
        QApplication::processEvents();
        EXPECT_TRUE(livre.contains(pequena.frameGeometry()));
        // Centres are whole pixels, so odd and even sizes can differ by one in each direction; two
        // in total is the room left for that.
        EXPECT_LE((pequena.frameGeometry().center() - moldura.center()).manhattanLength(), 2);
    }
    // Sized by code beyond the desktop: it opens within the free area, pushed inside it.
    {
        ui::Screen larga(&chamador);
        (new QVBoxLayout(&larga))->addWidget(new QLabel(QStringLiteral("larga"), &larga));
        // 200 pixels wider than the free area, so centring alone would reach past both edges.
        larga.resize(livre.width() + 200, 300);
        larga.show();
        QApplication::processEvents();
        EXPECT_TRUE(livre.contains(larga.frameGeometry())) << larga.frameGeometry().width();
    }
    // Taller than the desktop: the content scrolls inside the screen.
    ui::Screen alta(&chamador);
    auto* topo = new QVBoxLayout(&alta);
    auto* primeiro = new QPushButton(QStringLiteral("primeiro"), &alta);
    auto* bloco = new QWidget(&alta);
    // The block alone is 300 pixels taller than the free area, so the screen cannot fit it by
    // growing.
    bloco->setMinimumSize(600, livre.height() + 300);
    auto* ultimo = new QPushButton(QStringLiteral("último"), &alta);
    topo->addWidget(primeiro);
    topo->addWidget(bloco, 1);
    topo->addWidget(ultimo);
    alta.show();
    QApplication::processEvents();
    EXPECT_TRUE(livre.contains(alta.frameGeometry())) << alta.frameGeometry().height();
    // The scroll area is made by the screen and is found here by its object name, so that name has
    // to stay as it is.
    auto* rolagem = alta.findChild<QScrollArea*>(QStringLiteral("ScreenScroll"));
    ASSERT_NE(rolagem, nullptr);
    EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
    // Only the height is too large; a horizontal range would mean that the vertical bar took its
    // width from the content.
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
    // The controls were made as children of the screen, so opening it had to move them into the
    // scrolled content, where the comparisons below show that they keep their order.
    for (QWidget* w : {static_cast<QWidget*>(primeiro), bloco, static_cast<QWidget*>(ultimo)})
        EXPECT_TRUE(rolagem->widget()->isAncestorOf(w));
    EXPECT_LT(primeiro->y(), bloco->y());
    EXPECT_LT(bloco->y(), ultimo->y());
}

TEST(ScrollPage, AScreenOpensLargeEnoughForAHiddenPageThatGrewAfterItWasFirstMeasured) {
    ui::Screen screen;
    auto* tabs = new QTabWidget(&screen);
    (new QVBoxLayout(&screen))->addWidget(tabs);
    tabs->addTab(new QWidget, QStringLiteral("first"));
    auto* tab = new QWidget;
    tabs->addTab(tab, QStringLiteral("second"));
    // Gives back the widget inside the scroll area, and it is this one, not the tab, that takes
    // the layout and the controls.
    QWidget* page = ui::makeScrollPage(tab);
    auto* group = new QGroupBox(page);
    (new QVBoxLayout(page))->addWidget(group);
    auto* caption = new QLabel(group);
    (new QHBoxLayout(group))->addWidget(caption);
    (void)screen.sizeHint();
    // The size hint was asked for just before, so the layouts have already measured an empty
    // caption; 120 characters then make the page far wider than that.
    caption->setText(QString(120, QLatin1Char('x')));
    // The tab is still hidden and its stored sizes are out of date, so they are measured again
    // before the screen chooses its own size.
    ui::refreshLayoutSizes(&screen);
    screen.show();
    tabs->setCurrentWidget(tab);
    QApplication::processEvents();
    auto* area = tab->findChild<QScrollArea*>();
    // A maximum of 0 in both directions means that the whole page fits and there is nothing to
    // scroll.
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
}

// Tab follows the reading order of the laid-out screen whatever order the controls were made in: rows top to
// bottom, left to right within a row, a container's parts together; Shift+Tab goes back the same way. A
// container whose screen set its order explicitly keeps it.
TEST(ControlsFocus, TabFollowsTheReadingOrderAndKeepsAnExplicitOrder) {
    ui::Screen tela;
    tela.resize(400, 300);
    const auto edit = [](QWidget* pai, const char* nome, const QRect& onde) {
        auto* e = new ui::Edit(pai);
        e->setObjectName(QLatin1String(nome));
        e->setGeometry(onde);
        return e;
    };
    // Made bottom first and right before left; the row's second edit is a little higher than the first.
    edit(&tela, "baixo", QRect(10, 200, 80, 24));
    // Its top is at 8 and that of "esquerda" at 12, so sorting by height alone would put it first.
    // The two overlap in height and count as one row, where the left one comes first.
    edit(&tela, "direita", QRect(200, 8, 80, 24));
    edit(&tela, "esquerda", QRect(10, 12, 80, 24));
    auto* grupo = new QGroupBox(&tela);
    grupo->setGeometry(10, 60, 380, 100);
    // The group's parts read by their place inside it, before what lies below the group.
    edit(grupo, "grupo2", QRect(200, 20, 80, 24));
    // Made second but further left, so it comes before "grupo2". The group as a whole stands
    // between the first row and "baixo".
    edit(grupo, "grupo1", QRect(10, 20, 80, 24));
    auto* explicito = new QWidget(&tela);
    explicito->setGeometry(10, 240, 380, 40);
    QWidget* segundo = edit(explicito, "explicito2", QRect(10, 8, 80, 24));
    QWidget* primeiro = edit(explicito, "explicito1", QRect(200, 8, 80, 24));
    // By position "explicito2" would come first, since it lies further left. The property marks
    // the container so that the reading order leaves this reversed order alone.
    QWidget::setTabOrder(primeiro, segundo);
    explicito->setProperty(ui::kOrdemTabExplicita, true);
    tela.show();
    // The application has no focus widget while none of its windows is active, and the loop below
    // asks it for one after each key.
    QApplication::setActiveWindow(&tela);
    tela.findChild<QWidget*>(QStringLiteral("esquerda"))->setFocus();
    const QStringList leitura = {"esquerda", "direita", "grupo1", "grupo2", "baixo", "explicito1", "explicito2"};
    for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        QStringList visitados{QApplication::focusWidget()->objectName()};
        // One key press for each of the seven controls, so the walk goes once around and ends
        // where it began.
        for (int i = 0; i < int(leitura.size()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), tecla);
            visitados << QApplication::focusWidget()->objectName();
        }
        QStringList esperados = leitura;
        // Going back starts at "esquerda" too, so only the names after it are reversed:
        // "explicito2" comes next and "direita" last, before the walk returns to the start.
        if (tecla == Qt::Key_Backtab)
            std::reverse(esperados.begin() + 1, esperados.end());
        esperados << QStringLiteral("esquerda");
        EXPECT_EQ(visitados, esperados);
    }
}
