/*
 * Lays out listings over small sample datasets and checks what reaches the paper: the report is
 * printed to a PDF in a temporary directory, its text is read back page by page, and the tests
 * look for row names, titles and page numbers in it. The parameterised test covers page counts,
 * numbering, orientation and the empty dataset; the others cover a page range, groups, a growing
 * memo and the state the dataset is left in. A report gets its dataset as a raw pointer, so the
 * tests create the dataset first and it outlives the report.
 */
#include "ReportTestSupport.h"
#include "tests/common/TestSupport.h"

#include "platform/report/Report.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A fixed print time makes the footer predictable: it has to read 05/03/2024 14:30:00 whatever the
// clock says.
const QDateTime kPrinted(QDate(2024, 3, 5), QTime(14, 30, 0));

// Row numbers are padded to four digits, so rowName(7) is "Nome 0007". The equal width keeps one
// name from being the start of another: unpadded, "Nome 1" would also be found inside "Nome 10"
// and spoil the counts below.
QString rowName(int i) {
    return QStringLiteral("Nome %1").arg(i, 4, 10, QLatin1Char('0'));
}

struct ListingCase {
    const char* name;
    int rows;
    int firstPageNumber;
    bool printIfEmpty;
    report::Orientation orientation;
    int expectedPages; // -1: more than one
    const char* pageSize;
};

// GoogleTest finds this function by its argument's type and prints the parameter with it;
// otherwise a case would show up as raw bytes. It has to stay in the namespace of ListingCase to
// be found.
void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingToPdf : public testing::TestWithParam<ListingCase> {};

TEST_P(ListingToPdf, EveryRowOnceInOrderWithHeadersFootersAndPageNumbers) {
    const ListingCase& c = GetParam();
    auto ds = sampleRows(c.rows);
    report::Report r;
    buildListing(r);
    r.setDataset(ds.get());
    r.setPrintIfEmpty(c.printIfEmpty);
    r.setFirstPageNumber(c.firstPageNumber);
    r.setOrientation(c.orientation);
    r.setPrintDateTime(kPrinted);

    const int count = r.pageCount();
    if (c.expectedPages >= 0) {
        ASSERT_EQ(count, c.expectedPages);
    } else {
        ASSERT_GT(count, 1);
    }
    if (count == 0)
        return;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("listagem.pdf"));
    r.printToPdf(file);
    const QStringList pages = pdfPages(file);
    // The loop below indexes pages up to count, so a shorter file has to end the test here.
    ASSERT_EQ(pages.size(), count);
    EXPECT_TRUE(pdfPageSize(file).contains(QLatin1String(c.pageSize))) << pdfPageSize(file).toStdString();

    int next = 0;
    for (int p = 0; p < count; ++p) {
        const QString& text = pages[p];
        EXPECT_TRUE(text.contains(QStringLiteral("Relatório de Teste"))) << "page " << p + 1;
        EXPECT_TRUE(text.contains(QStringLiteral("Código"))) << "column titles on page " << p + 1;
        EXPECT_TRUE(pageHas(text, QStringLiteral("Emissão: 05/03/2024 14:30:00"))) << "page " << p + 1;
        EXPECT_TRUE(pageHas(text, QStringLiteral("Página: %1").arg(c.firstPageNumber + p)))
            << "page " << p + 1 << ":\n"
            << text.toStdString();
        // The rows of this page, in order, going on from the previous page's last one.
        int from = 0;
        // next carries over from page to page. A row that is missing or out of order holds the
        // search up, so next ends below c.rows. Restarting at the match itself does no harm,
        // because the next name differs from the one just found.
        while (next < c.rows) {
            const int at = text.indexOf(rowName(next), from);
            if (at < 0)
                break;
            from = at;
            ++next;
        }
    }
    EXPECT_EQ(next, c.rows) << "row " << next << " is missing or out of order";
    const QString all = pages.join(QLatin1Char('\n'));
    // The walk above takes the first match and wouldn't notice a row printed twice, such as one
    // repeated at the top of the next page.
    for (int i = 0; i < c.rows; ++i)
        EXPECT_EQ(all.count(rowName(i)), 1) << rowName(i).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Report, ListingToPdf,
    testing::Values(
        ListingCase{"SeveralPagesFromPage5", 150, 5, false, report::Orientation::Portrait, -1, "595 x 842"},
        ListingCase{"OneRow", 1, 1, false, report::Orientation::Portrait, 1, "595 x 842"},
        ListingCase{"Landscape", 80, 2, false, report::Orientation::Landscape, -1, "842 x 595"},
        ListingCase{"EmptyPrintedAnyway", 0, 1, true, report::Orientation::Portrait, 1, "595 x 842"},
        ListingCase{"EmptyNotPrinted", 0, 1, false, report::Orientation::Portrait, 0, "595 x 842"}),
    [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

TEST(Report, PrintsOnlyThePageRangeAsked) {
    auto ds = sampleRows(150);
    report::Report r;
    buildListing(r);
    r.setDataset(ds.get());
    r.setFirstPageNumber(5);
    r.setPrintDateTime(kPrinted);
    ASSERT_GE(r.pageCount(), 3);

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("parte.pdf")));
    printer.setFullPage(true);
    // The range counts the report's pages from 1 and ignores the first page number: with numbering
    // from 5, pages 2 and 3 print as 6 and 7.
    r.printTo(printer, 2, 3);
    const QStringList pages = pdfPages(printer.outputFileName());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pageHas(pages[0], QStringLiteral("Página: 6")));
    EXPECT_TRUE(pageHas(pages[1], QStringLiteral("Página: 7")));
}

// Group footers show the last row of their group, not the first row of the next one.
TEST(Report, GroupHeadersAndFootersFrameTheirRows) {
    // One letter per row: rows 0 to 2 belong to A, row 3 to B, rows 4 and 5 to C.
    auto ds = sampleRows(6, QStringLiteral("AAABCC"));
    report::Report r;
    buildListing(r);
    r.setDataset(ds.get());
    r.setPrintDateTime(kPrinted);
    report::Group& group = r.addGroup(QStringLiteral("Grupo"));
    group.setFieldName(QStringLiteral("GRUPO"));
    group.header().setHeight(6);
    group.header()
        .addDataField(QStringLiteral("F_Grupo"), QStringLiteral("GRUPO"), 0, 0, 50)
        ->setFormatter([](const QVariant& v) { return QStringLiteral("Grupo ") + v.toString(); });
    group.footer().setHeight(6);
    // Printing the row name in the footer shows which row it was filled from: for group A it has
    // to be "Nome 0002", while a report that had already moved on would print "Nome 0003".
    group.footer()
        .addDataField(QStringLiteral("F_Ultimo"), QStringLiteral("NOME"), 0, 0, 80)
        ->setFormatter([](const QVariant& v) { return QStringLiteral("Último: ") + v.toString(); });
    r.addBand(report::BandKind::Summary)
        .addLabel(QStringLiteral("L_Fim"), QStringLiteral("Fim da listagem"), 0, 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grupos.pdf"));
    r.printToPdf(file);
    const QString text = pdfPages(file).join(QLatin1Char('\n'));
    const QStringList expected = {QStringLiteral("Grupo A"),
                                  rowName(0),
                                  rowName(1),
                                  rowName(2),
                                  QStringLiteral("Último: Nome 0002"),
                                  QStringLiteral("Grupo B"),
                                  rowName(3),
                                  QStringLiteral("Último: Nome 0003"),
                                  QStringLiteral("Grupo C"),
                                  rowName(4),
                                  rowName(5),
                                  QStringLiteral("Último: Nome 0005"),
                                  QStringLiteral("Fim da listagem")};
    int from = 0;
    for (const QString& piece : expected) {
        const int at = text.indexOf(piece, from);
        ASSERT_GE(at, 0) << piece.toStdString() << " missing or out of order in:\n" << text.toStdString();
        // The search goes on behind the whole piece because names occur again in the footers. If
        // row 2 were missing, its name would match inside "Último: Nome 0002", and the footer
        // itself would then no longer be found.
        from = at + int(piece.size());
    }
    EXPECT_EQ(text.count(QStringLiteral("Grupo ")), 3);
}

// A long memo is printed whole and the next row starts below its last line.
TEST(Report, StretchingMemoGrowsItsBand) {
    auto ds = sampleRows(3);
    ds->moveTo(1);
    ds->edit();
    QString longText;
    for (int i = 0; i < 60; ++i)
        longText += QStringLiteral("palavra%1 ").arg(i);
    longText += QStringLiteral("FIM-DO-MEMO");
    ds->fieldByName(QStringLiteral("DESCRICAO")).setAsString(longText);
    ds->post();

    report::Report r;
    buildListing(r);
    r.setDataset(ds.get());
    r.setPrintDateTime(kPrinted);
    auto* memo = r.band(report::BandKind::Detail)->add<report::Memo>(QStringLiteral("M_Descricao"));
    memo->setFieldName(QStringLiteral("DESCRICAO"));
    memo->setGeometry(100, 0, 60, 5);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("memo.pdf"));
    r.printToPdf(file);
    const QStringList lines = pdfPages(file).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    // Both stay -1 until found, so a missing row 2 also fails the last check, as -1 is not greater
    // than memoEnd.
    int memoEnd = -1;
    int nextRow = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("FIM-DO-MEMO")))
            memoEnd = i;
        if (lines[i].contains(rowName(2)))
            nextRow = i;
    }
    ASSERT_GE(memoEnd, 0) << "the memo's end was cut off";
    EXPECT_GT(nextRow, memoEnd) << "the next row overlaps the memo";
}

// The report moves through the dataset but gives it back as it found it, also when an event fails; it
// never opens or closes data.
TEST(Report, LeavesTheDatasetAsItFoundIt) {
    struct Case {
        const char* name;
        bool closed;
        bool failInDetail;
    };
    for (const Case& c :
         {Case{"open", false, false}, Case{"failing event", false, true}, Case{"closed", true, false}}) {
        SCOPED_TRACE(c.name);
        auto ds = sampleRows(40);
        // Starting on row 7 tells a restored position from a dataset simply left on its first or
        // last row.
        ds->moveTo(7);
        if (c.closed)
            ds->close();
        report::Report r;
        buildListing(r);
        r.setDataset(ds.get());
        if (c.failInDetail)
            r.band(report::BandKind::Detail)->setBeforePrint([](report::Band& band, bool&) {
                // The failure comes at row 20 of 40, when the report has moved the dataset well
                // away from row 7, so the checks below show that the position is put back on the
                // way out through an exception too.
                if (band.report()->dataset()->fieldByName(QStringLiteral("CODIGO")).asInteger() == 20)
                    throw std::runtime_error("falhou");
            });
        if (c.failInDetail) {
            EXPECT_THROW(r.generate(), std::runtime_error);
            EXPECT_FALSE(r.isGenerated());
        } else {
            EXPECT_EQ(r.pageCount() > 0, !c.closed);
        }
        EXPECT_EQ(ds->isOpen(), !c.closed);
        if (!c.closed) {
            EXPECT_EQ(ds->fieldByName(QStringLiteral("CODIGO")).asInteger(), 7);
        }
    }
}

} // namespace
