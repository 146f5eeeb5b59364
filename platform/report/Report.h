#pragma once

#include "platform/report/ReportElements.h"

#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPageSize>
#include <QPicture>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

enum class Orientation { Portrait, Landscape };

// Paper, orientation and margins, in millimetres.
struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    // The paper's size as it is turned.
    QSizeF paperSize() const;
    // The width of the bands: the paper's width inside the left and right margins.
    double printableWidth() const;
    double printableHeight() const;
};

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

// A horizontal strip of the report, printed as a whole: the title once at the start, the page header and
// column header at the top of each page, the detail once per row of the dataset, group headers and
// footers around the rows of a group, the summary once after the rows, the page footer at the bottom of
// each page. Bands are children of their report.
class Band : public QObject {
    Q_OBJECT
public:
    // print may be set to false to leave the band out this time. The handler may change the band's
    // elements and height. It runs again when the band moves on to the next page for lack of room.
    using BeforePrint = std::function<void(Band& band, bool& print)>;
    using AfterPrint = std::function<void(Band& band)>;

    Band(Report* report, BandKind kind);

    BandKind kind() const { return m_kind; }
    Report* report() const;

    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    // The band's width: the report's printable width.
    double width() const;
    // Design height, or more when a stretching memo needs more for the current row.
    double requiredHeight() const;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Page header: whether it prints on the first page. Page footer: whether it prints on the last page.
    bool printOnFirstPage() const { return m_printOnFirstPage; }
    void setPrintOnFirstPage(bool on) { m_printOnFirstPage = on; }
    bool printOnLastPage() const { return m_printOnLastPage; }
    void setPrintOnLastPage(bool on) { m_printOnLastPage = on; }
    // Starts on a new page unless the page holds nothing but its headers yet.
    bool forceNewPage() const { return m_forceNewPage; }
    void setForceNewPage(bool on) { m_forceNewPage = on; }

    void setBeforePrint(BeforePrint handler) { m_beforePrint = std::move(handler); }
    void setAfterPrint(AfterPrint handler) { m_afterPrint = std::move(handler); }
    const BeforePrint& beforePrint() const { return m_beforePrint; }
    const AfterPrint& afterPrint() const { return m_afterPrint; }

    // The band's elements in the order they were added.
    QList<Element*> elements() const;
    // Adds an element of type T (Label, DataField, Memo, SysData, Image, Shape) owned by the band.
    template <typename T, typename... Args> T* add(const QString& name, Args&&... args) {
        auto* element = new T(this, std::forward<Args>(args)...);
        element->setObjectName(name);
        return element;
    }
    Label* addLabel(const QString& name, const QString& text, double left, double top);
    DataField* addDataField(const QString& name, const QString& fieldName, double left, double top,
                            double width);
    SysData* addSysData(const QString& name, SysDataKind kind, double left, double top);
    Shape* addLine(const QString& name, double left, double top, double width);

    // Paints the visible elements with the band's top at `top` (units) and its height `height` (units).
    void paint(QPainter& painter, double top, double height) const;

private:
    BandKind m_kind;
    double m_height = 6;
    bool m_visible = true;
    bool m_printOnFirstPage = true;
    bool m_printOnLastPage = true;
    bool m_forceNewPage = false;
    BeforePrint m_beforePrint;
    AfterPrint m_afterPrint;
};

// Rows that share a key: the header prints before the first row of each run of equal keys, the footer
// after its last row (with that row current). Groups nest in the order they were added.
class Group : public QObject {
    Q_OBJECT
public:
    using Key = std::function<QVariant(db::Dataset&)>;

    explicit Group(Report* report);

    Band& header() const { return *m_header; }
    Band& footer() const { return *m_footer; }
    // The key: a field of the report's dataset, or a function of its current row.
    void setFieldName(const QString& name);
    void setKey(Key key) { m_key = std::move(key); }
    QVariant keyOf(db::Dataset& dataset) const;

private:
    Band* m_header;
    Band* m_footer;
    Key m_key;
};

// How the report leaves the machine when it is printed.
struct PrintSettings {
    enum class Device { Printer, PdfFile };
    Device device = Device::Printer;
    // Empty: the system's default printer.
    QString printerName;
    int copies = 1;
    // The print dialog (with a page range) before printing to a printer.
    bool showPrintDialog = true;
    // The file of the PDF device.
    QString outputFile;
};

// A banded report over a dataset it is given. It iterates the dataset from its first row and never
// opens or closes it (a closed dataset has no rows); the row that was current is current again
// afterwards. Pages are generated on request into device-independent pictures, one per page, and kept
// until the report is generated again or reset.
class Report : public QObject {
    Q_OBJECT
public:
    using BeforePrint = std::function<void(Report& report)>;

    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    // The preview window's caption.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    PageSetup& page() { return m_page; }
    const PageSetup& page() const { return m_page; }
    void setOrientation(Orientation orientation) { m_page.orientation = orientation; }
    double bandWidth() const { return m_page.printableWidth(); }

    // The band of a kind other than group header and footer; nullptr when it was not added.
    Band* band(BandKind kind) const;
    // Adds the band of that kind, or returns the one there is. Group bands come with addGroup().
    Band& addBand(BandKind kind, const QString& name = QString());
    Group& addGroup(const QString& name = QString());
    const QList<Group*>& groups() const { return m_groups; }

    // No dataset: the detail band prints once.
    db::Dataset* dataset() const { return m_dataset; }
    void setDataset(db::Dataset* dataset);
    // Whether a dataset without rows still gives a page (headers, summary and footer).
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    // The number printed on the first page; the following pages count on from it.
    int firstPageNumber() const { return m_firstPageNumber; }
    void setFirstPageNumber(int number) { m_firstPageNumber = number; }
    // The date and time printed by SysData; when not set, the clock's at the start of each generation.
    void setPrintDateTime(const QDateTime& when) { m_fixedDateTime = when; }
    QDateTime printDateTime() const { return m_printDateTime; }

    // Runs at the start of each generation, before any band.
    void setBeforePrint(BeforePrint handler) { m_beforePrint = std::move(handler); }

    // Generates every page again. On failure no page is kept and the failure passes on.
    void generate();
    void reset();
    bool isGenerated() const { return m_generated; }
    // Both generate first when the report has not been generated.
    int pageCount();
    const QPicture& pageAt(int index);
    // While generating: the absolute page being generated (from 1) and the number printed on it.
    int currentPage() const { return m_currentPage; }
    int currentPageNumber() const { return m_currentPage - 1 + m_firstPageNumber; }

    PrintSettings& printSettings() { return m_printSettings; }
    const PrintSettings& printSettings() const { return m_printSettings; }
    // Prints by the report's settings: to the PDF file without a dialog, or to the printer, after the
    // print dialog when the settings ask for it (cancelling it prints nothing). Generates first when
    // needed.
    void print(QWidget* dialogParent = nullptr);
    // Prints absolute pages fromPage..toPage (0: the first or the last) on a printer already set up.
    void printTo(QPrinter& printer, int fromPage = 0, int toPage = 0);
    // Prints to a PDF file with the fonts embedded; no dialog. A report without pages gives a blank page.
    void printToPdf(const QString& fileName);

    // Draws a generated page with `pixelsPerMm` device pixels per millimetre at the painter's origin.
    static void drawPage(QPainter& painter, const QPicture& page, double pixelsPerMm);

private:
    friend class Generator;
    void preparePrinter(QPrinter& printer) const;

    QString m_title;
    PageSetup m_page;
    QList<Group*> m_groups;
    QPointer<db::Dataset> m_dataset;
    bool m_printIfEmpty = false;
    int m_firstPageNumber = 1;
    QDateTime m_fixedDateTime;
    QDateTime m_printDateTime;
    BeforePrint m_beforePrint;
    PrintSettings m_printSettings;
    std::vector<std::unique_ptr<QPicture>> m_pages;
    bool m_generated = false;
    bool m_generating = false;
    int m_currentPage = 0;
};

} // namespace report
