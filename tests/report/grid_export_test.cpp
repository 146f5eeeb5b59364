/*
 * Exports a small grid to a workbook through the save dialog and looks at the file that results.
 * The fixture links a hand-filled dataset, a data source and a grid view. exporta() queues the
 * answers to the dialogs in a TestScript, runs ExportaGridExcel and returns the script, so the
 * tests can ask it about failures, shown boxes and unused answers. One test reads the cells of an
 * xlsx back, the other checks which file is written, kept or refused.
 */
#include "ReportTestSupport.h"
#include "tests/common/TestSupport.h"

#include "framework/ExportaGridExcel.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class GridExport : public testing::Test {
protected:
    void SetUp() override {
        // No query or table is given to the dataset: its fields are declared by hand and its rows
        // appended below.
        rows = std::make_unique<db::Dataset>();
        rows->addField(QStringLiteral("CODIGO"), db::FieldCategory::Integer);
        rows->addField(QStringLiteral("NOME"), db::FieldCategory::String, 40);
        rows->addField(QStringLiteral("VALOR"), db::FieldCategory::Float);
        rows->addField(QStringLiteral("EMISSAO"), db::FieldCategory::Date);
        rows->addField(QStringLiteral("CONTA"), db::FieldCategory::String, 10);
        rows->addField(QStringLiteral("OCULTO"), db::FieldCategory::String, 10);
        rows->setCachedUpdates(true);
        rows->open();
        // CONTA is the same in both rows; its leading zeros would be lost if the export took the
        // text for a number.
        const auto add = [&](int codigo, const QString& nome, const QVariant& valor, const QDate& data) {
            rows->append();
            rows->fieldByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
            rows->fieldByName(QStringLiteral("NOME")).setAsString(nome);
            rows->fieldByName(QStringLiteral("VALOR")).setValue(valor);
            rows->fieldByName(QStringLiteral("EMISSAO")).setAsDate(data);
            rows->fieldByName(QStringLiteral("CONTA")).setAsString(QStringLiteral("00123"));
            rows->fieldByName(QStringLiteral("OCULTO")).setAsString(QStringLiteral("segredo"));
            rows->post();
        };
        // The name has characters that XML must escape and letters outside ASCII, so the read-back
        // also covers escaping and encoding.
        add(7, QStringLiteral("Ação & Cia <Ltda>"), 1234.5, QDate(2024, 1, 1));
        // The empty QVariant leaves VALOR without a value; the test expects no cell C3 for it.
        add(8, QStringLiteral("Outra"), QVariant(), QDate(2024, 3, 5));
        rows->first();
        source.setDataset(rows.get());
        view = new ui::GridTableView;
        grid.addView(view);
        view->setDataSource(&source);
        // The columns are created in another order than the fields: NOME lands in sheet column A
        // and CODIGO in B. An export that followed the dataset would swap them.
        view->createColumn(QStringLiteral("colNome"), QStringLiteral("NOME"), QStringLiteral("Nome"));
        view->createColumn(QStringLiteral("colCodigo"), QStringLiteral("CODIGO"), QStringLiteral("Código"));
        view->createColumn(QStringLiteral("colValor"), QStringLiteral("VALOR"), QStringLiteral("Valor"));
        view->createColumn(QStringLiteral("colEmissao"), QStringLiteral("EMISSAO"),
                           QStringLiteral("Emissão"));
        view->createColumn(QStringLiteral("colConta"), QStringLiteral("CONTA"), QStringLiteral("Conta"));
        // Being sixth, this column would take F in the sheet if the export did not skip hidden
        // ones.
        view->createColumn(QStringLiteral("colOculto"), QStringLiteral("OCULTO"), QStringLiteral("Oculto"))
            ->setVisible(false);
    }

    // Runs the export with the save dialog answered with `name` in the test's folder and the further
    // boxes with `answers`.
    ui::TestScript& exporta(const QString& name, const QList<int>& answers) {
        // The old script goes before the next one is built; assigning the new one directly would
        // have two alive for a moment.
        script.reset();
        script = std::make_unique<ui::TestScript>();
        script->answer(
            [&](QWidget* shown) {
                // A failed assertion in here leaves only this callback, not the test that called
                // exporta().
                auto* dialog = qobject_cast<QFileDialog*>(shown);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Exportar dados do grid"));
                dialog->selectFile(dir.filePath(name));
                // accept() is protected in QFileDialog, so it is called by name; the direct
                // connection runs it before the next statement.
                QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            },
            ui::ModalResult::Cancel);
        for (int a : answers)
            script->answer(a);
        ExportaGridExcel(&grid);
        return *script;
    }

    // Members are destroyed in reverse order: the grid goes before the source and the source
    // before the rows, so neither outlives what it was given.
    std::unique_ptr<db::Dataset> rows;
    ui::DataSource source;
    ui::GridView grid;
    ui::GridTableView* view = nullptr;
    QTemporaryDir dir;
    // Kept as a member so that a test can still examine it when the export throws and exporta()
    // does not return.
    std::unique_ptr<ui::TestScript> script;
};

// Visible columns in the view's order with their titles; numbers and dates stay typed, a text that looks
// like a number stays text, an empty value leaves an empty cell.
TEST_F(GridExport, XlsxReadBackHasTypedCells) {
    exporta(QStringLiteral("grade.xlsx"), {ui::ModalResult::Ok});
    EXPECT_TRUE(script->failures().isEmpty()) << script->failures().join(QLatin1Char('\n')).toStdString();
    // The two boxes are the save dialog and the closing message.
    ASSERT_EQ(script->shown().size(), 2);
    EXPECT_EQ(script->shown().last().text, QStringLiteral("Exportação do grid concluída."));

    const QMap<QString, Cell> cells = xlsxCells(dir.filePath(QStringLiteral("grade.xlsx")));
    struct Expected {
        const char* ref;
        bool text;
        const char* value;
    };
    // Row 1 holds the titles, so the first record is in row 2. Dates are day serials: 45292 is 1
    // January 2024, and 5 March comes 31 + 29 + 4 = 64 days later, at 45356.
    for (const Expected& e :
         {Expected{"A1", true, "Nome"}, Expected{"B1", true, "Código"}, Expected{"E1", true, "Conta"},
          Expected{"A2", true, "Ação & Cia <Ltda>"}, Expected{"B2", false, "7"},
          Expected{"C2", false, "1234.5"}, Expected{"D2", false, "45292"}, Expected{"E2", true, "00123"},
          Expected{"D3", false, "45356"}}) {
        SCOPED_TRACE(e.ref);
        ASSERT_TRUE(cells.contains(QLatin1String(e.ref)));
        const Cell& cell = cells[QLatin1String(e.ref)];
        EXPECT_EQ(cell.value, QString::fromUtf8(e.value));
        // A cell without a type attribute is a number in xlsx, so figures and dates must have none
        // and text must have one.
        EXPECT_EQ(cell.type.isEmpty(), !e.text);
    }
    EXPECT_TRUE(cells[QStringLiteral("D2")].styled) << "a date carries its date format";
    EXPECT_FALSE(cells.contains(QStringLiteral("C3"))) << "no value, no cell";
    EXPECT_FALSE(cells.contains(QStringLiteral("F1"))) << "hidden columns stay out";
}

// The extension decides the format; another one is refused, and declining to replace a file exports nothing.
TEST_F(GridExport, ExtensionAndExistingFileDecide) {
    struct Case {
        const char* name;
        const char* file;
        bool exists;
        // Answers after the save dialog, in the order of the boxes: the replace question, if the
        // file exists, then the closing message.
        QList<int> answers;
        const char* signature; // the first bytes of the file written; nullptr: the file is not touched
        bool refused;
    };
    const Case cases[] = {
        {"Xls", "grade.xls", false, {ui::ModalResult::Ok}, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", false},
        {"XlsxReplaced", "grade.xlsx", true, {ui::ModalResult::Yes, ui::ModalResult::Ok}, "PK", false},
        {"ExistingKept", "grade.xlsx", true, {ui::ModalResult::No}, nullptr, false},
        {"OtherExtension", "grade.csv", false, {}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.file));
        // The cases share one folder, and two of them use grade.xlsx; what an earlier case wrote
        // must not pass for the result of this one.
        QFile::remove(path);
        if (c.exists) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("antigo");
        }
        if (c.refused) {
            try {
                exporta(QLatin1String(c.file), c.answers);
                ADD_FAILURE() << "no refusal";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
            }
        } else {
            exporta(QLatin1String(c.file), c.answers);
        }
        EXPECT_TRUE(script->failures().isEmpty()) << script->failures().join(QLatin1Char('\n')).toStdString();
        // An answer left over means that an expected box never came, such as the replace question.
        EXPECT_EQ(script->unusedAnswers(), 0);
        QFile written(path);
        // Eight bytes cover the longest signature in the table; a file that is not there gives an
        // empty array, which is what the refused case expects.
        const QByteArray start = written.open(QIODevice::ReadOnly) ? written.read(8) : QByteArray();
        if (c.signature)
            EXPECT_TRUE(start.startsWith(QByteArray(c.signature))) << start.toHex().toStdString();
        else
            EXPECT_EQ(start, c.exists ? QByteArray("antigo") : QByteArray());
    }
}

} // namespace
