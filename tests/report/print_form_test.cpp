/*
 * Runs the print screen base through button clicks, exports and language changes. TelaRelatorio
 * adds two edit boxes and counts the work done by each button, and its fixture shows it in an
 * active window with one box bound to a dataset field, so that clicks meet real focus and a real
 * pending edit. The export tests call exportar_relatorio and exportar_excel with a TestScript
 * answering the boxes, then compare messages and files. The last test changes the module's
 * language under screens that already exist.
 */
#include "ReportTestSupport.h"
#include "tests/common/TestSupport.h"

#include "framework/C_Print_Form5.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/TestScript.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A report screen whose work is given by the test.
class TelaRelatorio : public TF_Print_Form5 {
public:
    TelaRelatorio() {
        auto* layout = new QVBoxLayout(clientArea());
        Nome = new ui::DBEdit(clientArea());
        Nome->setObjectName(QStringLiteral("Nome"));
        Outro = new ui::Edit(clientArea());
        Outro->setObjectName(QStringLiteral("Outro"));
        layout->addWidget(Nome);
        layout->addWidget(Outro);
    }
    void B_VisualizaClick(QObject* Sender) override {
        TF_Print_Form5::B_VisualizaClick(Sender);
        // Counted before the hook is called, so that work that throws still counts as run.
        ++visualizacoes;
        if (aoVisualizar)
            aoVisualizar();
    }
    void B_ImprimeClick(QObject* Sender) override {
        TF_Print_Form5::B_ImprimeClick(Sender);
        ++impressoes;
        if (aoImprimir)
            aoImprimir();
    }

    // Both boxes belong to the client area, their Qt parent.
    ui::DBEdit* Nome;
    ui::Edit* Outro;
    int visualizacoes = 0;
    int impressoes = 0;
    // Either hook may be empty, and then a click is only counted. A test whose hook refers to its
    // own local variables must not let the hook run after they are gone.
    std::function<void()> aoVisualizar;
    std::function<void()> aoImprimir;
};

class PrintFormTest : public testing::Test {
protected:
    void SetUp() override {
        rows = sampleRows(3);
        source.setDataset(rows.get());
        tela.Nome->setDataSource(&source);
        tela.Nome->setDataField(QStringLiteral("NOME"));
        tela.show();
        QApplication::setActiveWindow(&tela);
        // Without an active window the focus moves that the tests rely on would not happen; a
        // failure here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    }

    // The screen is destroyed first, then the source, then the rows, so nothing is left pointing
    // at a destroyed dataset.
    std::unique_ptr<db::Dataset> rows;
    ui::DataSource source;
    TelaRelatorio tela;
};

// A click that arrives while the work of either button runs is dropped, but still takes the focus off the
// current control; a failing work leaves both buttons usable.
TEST_F(PrintFormTest, ClickGuardDropsClicksWhileWorkRuns) {
    struct Case {
        const char* name;
        std::function<void(TelaRelatorio&)> during; // run inside the first print click
        // It is 2 in each case: one print from the first click, none from the click made inside
        // it, one from the click that follows.
        int printsAfterTwoClicks;
        int previews;
        const char* error; // the error box the failure shows, or nullptr
    };
    const Case cases[] = {
        {"PrintWhilePrinting", [](TelaRelatorio& t) { t.B_Imprime->click(); }, 2, 0, nullptr},
        {"PreviewWhilePrinting", [](TelaRelatorio& t) { t.B_Visualiza->click(); }, 2, 0, nullptr},
        {"FailingWork", [](TelaRelatorio&) { throw std::runtime_error("falha na impressão"); }, 2, 0,
         "falha na impressão"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One screen serves all the cases, so the counts start again from zero.
        tela.impressoes = 0;
        tela.visualizacoes = 0;
        int saidas = 0;
        tela.Outro->setOnExit([&](QObject*) { ++saidas; });
        ui::TestScript script;
        // Only the failing case shows a box, and it needs one answer: the work throws only the
        // first time.
        if (c.error)
            script.answer(ui::ModalResult::Ok);
        // Limits the nested click or the exception to the first print. The second click runs the
        // same hook, and it must come through as an ordinary print.
        bool primeira = true;
        tela.aoImprimir = [&] {
            if (!primeira)
                return;
            // Cleared before the work, because the failing case leaves by an exception and would
            // not come back to do it.
            primeira = false;
            // The user is in another box when the second click comes.
            tela.Outro->setFocus(Qt::MouseFocusReason);
            c.during(tela);
        };
        // The exception of the failing case does not come out of click(); it ends in an error box,
        // and the test goes on with the next line.
        tela.B_Imprime->click();
        EXPECT_EQ(tela.impressoes, 1);
        EXPECT_EQ(tela.visualizacoes, c.previews);
        // The guard must be down again after work that failed as well as after work that ended
        // normally, or each later click would be dropped.
        EXPECT_FALSE(tela.botaoClicado());
        // The failing case makes no second click during the work, so it gives no exit to count at
        // this point.
        if (!c.error) {
            EXPECT_EQ(saidas, 1) << "the dropped click takes the focus off first";
        }
        tela.B_Imprime->click();
        EXPECT_EQ(tela.impressoes, c.printsAfterTwoClicks) << "the next click runs";
        // The preview button shares the guard with the print button, so it too must be free after
        // each case.
        tela.B_Visualiza->click();
        EXPECT_EQ(tela.visualizacoes, c.previews + 1);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        if (c.error) {
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_TRUE(script.shown().first().text.contains(QString::fromUtf8(c.error)));
        }
        // The exit handler and the hook refer to variables of this round, so both are removed
        // before the round ends.
        tela.Outro->setOnExit(nullptr);
        tela.aoImprimir = nullptr;
    }
}

// What the user typed and did not leave yet reaches the field before the work reads it; a direct call of
// the handler is not guarded and commits nothing.
TEST_F(PrintFormTest, GuardedClickCommitsThePendingEdit) {
    QString lido;
    // The field is read inside the work, which shows what a report would get at that moment and
    // not what the field holds afterwards.
    tela.aoImprimir = [&] { lido = rows->fieldByName(QStringLiteral("NOME")).asString(); };
    tela.Nome->setFocus(Qt::MouseFocusReason);
    tela.Nome->selectAll();
    QTest::keyClicks(tela.Nome, QStringLiteral("Digitado"));

    // The typed text is still only in the box, as the focus has not moved, so the work reads the
    // old value of the first row.
    tela.B_ImprimeClick(&tela);
    EXPECT_EQ(lido, QStringLiteral("Nome 0000"));

    // The click takes the focus off the box before the work starts, and leaving the box is what
    // writes the text to the field.
    tela.B_Imprime->click();
    EXPECT_EQ(lido, QStringLiteral("Digitado"));
    EXPECT_FALSE(tela.Nome->hasFocus());
}

// The export dialog: "Excel" writes the workbook at the typed path, "PDF" the report at the path followed by
// ".pdf" even when it has an extension of its own, and an empty path is refused.
TEST(RelatorioExportar, WritesTheChosenFormatAtThePath) {
    struct Case {
        const char* name;
        int format; // 0 Excel, 1 PDF
        const char* typed;
        const char* written;
        QStringList messages;
    };
    const Case cases[] = {
        {"Excel",
         0,
         "lista.xlsx",
         "lista.xlsx",
         {QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?")}},
        {"PdfAfterOwnExtension",
         1,
         "lista.xlsx",
         "lista.xlsx.pdf",
         {QStringLiteral("Relatório exportado com sucesso")}},
        {"NoPath",
         0,
         "",
         nullptr,
         {QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so the list of files at the end holds only what this case
        // wrote.
        QTemporaryDir dir;
        auto rows = sampleRows(4);
        report::Report listing;
        buildListing(listing);
        listing.setDataset(rows.get());
        TF_Print_Form5 base;
        // For an empty name filePath() would return the folder itself, which is not an empty path,
        // and the refusal would not be tested.
        const QString typed = *c.typed ? dir.filePath(QLatin1String(c.typed)) : QString();
        ui::TestScript script;
        script.answer(
            [&](QWidget* shown) {
                auto* tela = qobject_cast<TF_RelatorioExportar*>(shown);
                ASSERT_NE(tela, nullptr);
                // Excel is the choice on opening; the next line changes it only for the PDF case.
                EXPECT_EQ(tela->cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
                tela->cxComboFormaExportar->setCurrentIndex(c.format);
                tela->caminho->setText(typed);
                tela->B_Localiza->click();
                tela->close();
            },
            ui::ModalResult::Cancel);
        // One answer for each expected message. The workbook's message asks whether to open it and
        // gets No, so that no other program is started; the others just need Ok.
        for (int i = 0; i < c.messages.size(); ++i)
            script.answer(c.format == 0 && c.written ? ui::ModalResult::No : ui::ModalResult::Ok);
        base.exportar_relatorio(rows.get(), &listing, 0);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        QStringList messages;
        // The script also records the export dialog itself; leaving out the screens keeps the
        // message boxes.
        for (const auto& shown : script.shown())
            if (!shown.isScreen)
                messages << shown.text;
        EXPECT_EQ(messages, c.messages);
        // The whole list is compared, so a file with the wrong name or a second file beside the
        // right one fails too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  c.written ? QStringList{QLatin1String(c.written)} : QStringList());
        EXPECT_FALSE(F_Print_Form5) << "the dialog's print base goes with it";
    }
}

// exportar_excel: all columns or only the first ones; a cell is a number or a date when its text reads as
// one, else text; an existing file is replaced only when the user says so.
TEST(PrintFormExport, QueryToWorkbookByColumnCount) {
    struct Case {
        const char* name;
        // 0 asks for all the columns; a number above the column count, such as 9 for five fields,
        // gives all of them as well.
        int columns;
        bool exists;
        int answer; // to the replace question
        // Left empty when the existing file is to be kept; the test then checks the old content
        // and reads no workbook.
        QStringList header;
    };
    const Case cases[] = {
        {"AllColumns", 0, false, 0, {"CODIGO", "NOME", "VALOR", "GRUPO", "DESCRICAO"}},
        {"FirstTwo", 2, false, 0, {"CODIGO", "NOME"}},
        {"MoreThanThereAre", 9, false, 0, {"CODIGO", "NOME", "VALOR", "GRUPO", "DESCRICAO"}},
        {"ReplaceDeclined", 0, true, ui::ModalResult::No, {}},
        {"ReplaceAccepted", 2, true, ui::ModalResult::Yes, {"CODIGO", "NOME"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("consulta.xlsx"));
        if (c.exists) {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("antigo");
        }
        auto rows = sampleRows(3);
        // The second record becomes the current one, and its last field gets a text that reads as
        // a date. The row stays current, so the check after the export can tell whether the
        // position was restored: its CODIGO is 1.
        rows->moveTo(1);
        rows->edit();
        rows->fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("05/03/2024"));
        rows->post();
        TF_Print_Form5 tela;
        ui::TestScript script;
        // The replace question comes before the closing message, so its answer is queued first.
        // Declining ends the export without a closing message, and no Ok is queued for it.
        if (c.exists)
            script.answer(c.answer);
        if (!c.exists || c.answer == ui::ModalResult::Yes)
            script.answer(ui::ModalResult::Ok);
        tela.exportar_excel(rows.get(), file, c.columns);
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(script.unusedAnswers(), 0);
        EXPECT_EQ(rows->fieldByName(QStringLiteral("CODIGO")).asInteger(), 1) << "the current row stays";
        if (c.header.isEmpty()) {
            QFile kept(file);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("antigo"));
            continue;
        }
        const QMap<QString, Cell> cells = xlsxCells(file);
        QStringList header;
        // Goes through A1, B1 and so on up to the first missing cell, so the list shows columns
        // too many as well as too few.
        for (char col = 'A'; cells.contains(QString(QLatin1Char(col)) + QLatin1Char('1')); ++col)
            header << cells[QString(QLatin1Char(col)) + QLatin1Char('1')].value;
        EXPECT_EQ(header, c.header);
        // Titles take row 1 and record 0 takes row 2, so record 1, the edited one, is in row 3.
        EXPECT_EQ(cells[QStringLiteral("B3")].value, QStringLiteral("Nome 0001"));
        EXPECT_FALSE(cells[QStringLiteral("B3")].type.isEmpty());
        // Exports limited to two columns have no C or E to look at.
        if (c.header.size() > 2) {
            EXPECT_EQ(cells[QStringLiteral("C3")].value, QStringLiteral("1.5"))
                << "\"1,5\" reads as a number";
            EXPECT_TRUE(cells[QStringLiteral("C3")].type.isEmpty());
            // The day comes first: 05/03/2024 is 5 March, serial 45356. Read as 3 May it would be
            // 45415.
            EXPECT_EQ(cells[QStringLiteral("E3")].value, QStringLiteral("45356")) << "a date text is a date";
            EXPECT_TRUE(cells[QStringLiteral("E3")].styled);
        }
    }
}

// The print base and the preview follow the module's language while they are open.
TEST(PrintFormLanguage, CaptionsFollowTheLanguage) {
    struct Step {
        int language;
        const char* caption;
        const char* preview;
        const char* print;
        const char* exit;
        const char* hint;
        const char* zoom;
    };
    // Language 1 comes last, so its texts have to return after two others and cannot pass just by
    // being there from the start.
    const Step steps[] = {
        {2, "Reporte", "&Ver", "&Imprime", "&Salir", "Vea el informe en video", "Ancho de página"},
        {3, "Report", "&View", "&Print", "E&xit", "View the report on video", "Page Width"},
        {1, "Relatorio", "&Visualiza", "&Imprime", "&Sair", "Exibir o relatório em vídeo",
         "Largura da Página"},
    };
    ui::ModuleApplication app;
    // Both screens are given to the application's owner and are not deleted here. The preview is
    // built but not shown, and its captions must follow all the same.
    auto* tela = new TF_Print_Form5(app.owner());
    auto* preview = new TF_Preview(app.owner());
    tela->show();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.language);
        // The screens were built before this change, so their captions must be set again in place;
        // building them anew for each language would not test that.
        app.languageDispatcher().setLanguage(s.language);
        EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(s.caption));
        EXPECT_EQ(tela->B_Visualiza->text(), QString::fromUtf8(s.preview));
        EXPECT_EQ(tela->B_Imprime->text(), QString::fromUtf8(s.print));
        EXPECT_EQ(tela->B_Sair->text(), QString::fromUtf8(s.exit));
        EXPECT_EQ(tela->B_Visualiza->toolTip(), QString::fromUtf8(s.hint));
        EXPECT_EQ(preview->B_Sair->text(), QString::fromUtf8(s.exit));
        EXPECT_EQ(preview->AdrockComboBox1->itemText(0), QString::fromUtf8(s.zoom));
    }
}

} // namespace
