/*
 * Lays out bands of elements into recorded pages and plays those pages back to a painter, a
 * printer or a PDF file. Report owns the bands, the groups and one QPicture per page; a Generator
 * lives for a single generate() call and fills the pages from the dataset's rows. Layout is in
 * millimetres and is multiplied by kUnitsPerMm when painted. Pages are produced at the first
 * request for them and kept until reset(), a new dataset or another generate() drops them.
 */
#include "platform/report/Report.h"

#include "platform/io/ArquivoSubstituto.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

namespace report {

// Page sizes are defined upright, so landscape swaps the sides: A4 goes from 210 x 297 to 297 x
// 210.
QSizeF PageSetup::paperSize() const {
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

double PageSetup::printableWidth() const {
    return paperSize().width() - margins.left() - margins.right();
}

double PageSetup::printableHeight() const {
    return paperSize().height() - margins.top() - margins.bottom();
}

// ---- Band -------------------------------------------------------------------------------------------

Band::Band(Report* report, BandKind kind) : QObject(report), m_kind(kind) {}

Report* Band::report() const {
    QObject* p = parent();
    // Group bands belong to their group, which belongs to the report.
    if (auto* group = qobject_cast<Group*>(p))
        p = group->parent();
    return static_cast<Report*>(p);
}

double Band::width() const {
    return report()->bandWidth();
}

// Only direct children count. Their order is also the painting order, so a later element covers an
// earlier one.
QList<Element*> Band::elements() const {
    return findChildren<Element*>(QString(), Qt::FindDirectChildrenOnly);
}

// The set height is a minimum that visible elements can stretch: a band of 10 with an element at
// top 8 needing 6 becomes 14.
double Band::requiredHeight() const {
    double needed = m_height;
    for (const Element* e : elements())
        if (e->isVisible())
            needed = std::max(needed, e->top() + e->requiredHeight());
    return needed;
}

Label* Band::addLabel(const QString& name, const QString& text, double left, double top) {
    auto* label = add<Label>(name, text);
    label->setLeft(left);
    label->setTop(top);
    label->setFixedWidth(false);
    label->setWidth(label->textWidth(text));
    return label;
}

DataField* Band::addDataField(const QString& name, const QString& fieldName, double left, double top,
                              double width) {
    auto* field = add<DataField>(name, fieldName);
    field->setGeometry(left, top, width, field->height());
    return field;
}

SysData* Band::addSysData(const QString& name, SysDataKind kind, double left, double top) {
    auto* data = add<SysData>(name, kind);
    data->setLeft(left);
    data->setTop(top);
    data->setFixedWidth(false);
    return data;
}

Shape* Band::addLine(const QString& name, double left, double top, double width) {
    auto* line = add<Shape>(name, ShapeKind::HorizontalLine);
    line->setGeometry(left, top, width, 1);
    return line;
}

void Band::paint(QPainter& painter, double top, double height) const {
    const double left = report()->page().margins.left() * kUnitsPerMm;
    for (const Element* e : elements()) {
        if (!e->isVisible())
            continue;
        // Element positions are relative to the band, so the left page margin is added here and
        // the band's top comes from the caller.
        const QRectF rect(left + e->left() * kUnitsPerMm, top + e->top() * kUnitsPerMm,
                          e->width() * kUnitsPerMm, e->requiredHeight() * kUnitsPerMm);
        // Keeps one element's pen, font or transform from reaching the next.
        painter.save();
        e->paint(painter, rect);
        painter.restore();
    }
    Q_UNUSED(height);
}

// ---- Group ------------------------------------------------------------------------------------------

Group::Group(Report* report)
    : QObject(report), m_header(new Band(report, BandKind::GroupHeader)),
      m_footer(new Band(report, BandKind::GroupFooter)) {
    // Both bands are built with the report as parent and then moved under the group. They are
    // therefore deleted with it, and Report::band(), which looks at direct children, does not find
    // them.
    m_header->setParent(this);
    m_footer->setParent(this);
    m_header->setHeight(0);
    m_footer->setHeight(0);
}

void Group::setFieldName(const QString& name) {
    m_key = [name](db::Dataset& ds) { return ds.fieldByName(name).value(); };
}

// Without a key function each row gives the same invalid value, so the group never breaks: one
// header before the first row and one footer after the last.
QVariant Group::keyOf(db::Dataset& dataset) const {
    return m_key ? m_key(dataset) : QVariant();
}

// ---- Generation -------------------------------------------------------------------------------------

// One run over the bands and rows, painting pages as it goes.
class Generator {
public:
    explicit Generator(Report& report) : r(report) {}
    void run();
    void abandon();

private:
    void startPage(bool withColumnHeader);
    void finishPage(bool last);
    void newPage();
    void printTopBand(Band* band);
    void printBand(Band* band);
    bool fireBeforePrint(Band& band);
    void paintBand(Band& band, double height, double clipBottom);
    void iterateRows(db::Dataset& ds);

    Report& r;
    std::unique_ptr<QPainter> painter;
    // Top of the next band in picture units, measured from the paper's upper edge.
    double y = 0;
    // Lower limit for body bands, in the same units: above the bottom margin and the room kept for
    // the page footer.
    double bodyBottom = 0;
    // Something besides the page's headers is on it: a band that does not fit moves to a new page.
    bool bodyPrinted = false;
};

// The painter has to let go of its picture before generate() clears the pages, as it paints into
// the last of them.
void Generator::abandon() {
    if (painter && painter->isActive())
        painter->end();
    painter.reset();
}

bool Generator::fireBeforePrint(Band& band) {
    bool print = true;
    if (band.beforePrint())
        band.beforePrint()(band, print);
    // Visibility is read after the handler, so a handler can suppress the band either through the
    // flag or by hiding it.
    return print && band.isVisible();
}

void Generator::paintBand(Band& band, double height, double clipBottom) {
    const QSizeF paper = r.page().paperSize() * kUnitsPerMm;
    painter->save();
    // The clip ends at the band's height or at the limit, whichever comes first. With y 250,
    // height 60 and limit 280 it is 30 tall; a band starting below the limit gets an empty clip
    // rather than a negative one.
    painter->setClipRect(QRectF(0, y, paper.width(), std::max(0.0, std::min(height, clipBottom - y))));
    band.paint(*painter, y, height);
    painter->restore();
}

void Generator::startPage(bool withColumnHeader) {
    r.m_pages.push_back(std::make_unique<QPicture>());
    painter = std::make_unique<QPainter>();
    if (!painter->begin(r.m_pages.back().get()))
        throw std::runtime_error("The report page could not be painted");
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Set before the headers print, so that their handlers and elements see the new page's number.
    r.m_currentPage = int(r.m_pages.size());
    y = r.page().margins.top() * kUnitsPerMm;
    bodyPrinted = false;
    const Band* footer = r.band(BandKind::PageFooter);
    // The footer's set height is reserved, not its stretched one, and finishPage() paints it with
    // that same height. On paper 297 high with a bottom margin of 10 and a footer of 8, the body
    // ends at 279. Whether this will be the last page is not known yet, so the room is kept even
    // if the footer is left out there.
    const double reserved = footer && footer->isVisible() ? footer->height() : 0;
    bodyBottom = (r.page().paperSize().height() - r.page().margins.bottom() - reserved) * kUnitsPerMm;
    Band* header = r.band(BandKind::PageHeader);
    if (header && (r.m_currentPage > 1 || header->printOnFirstPage()))
        printTopBand(header);
    if (withColumnHeader)
        printTopBand(r.band(BandKind::ColumnHeader));
}

void Generator::finishPage(bool last) {
    Band* footer = r.band(BandKind::PageFooter);
    if (footer && footer->isVisible() && (!last || footer->printOnLastPage()) && fireBeforePrint(*footer)) {
        const double paperBottom = (r.page().paperSize().height() - r.page().margins.bottom()) * kUnitsPerMm;
        // The footer sits on the bottom margin wherever the body ended.
        y = paperBottom - footer->height() * kUnitsPerMm;
        paintBand(*footer, footer->height() * kUnitsPerMm, paperBottom);
        if (footer->afterPrint())
            footer->afterPrint()(*footer);
    }
    painter->end();
    painter.reset();
}

void Generator::newPage() {
    finishPage(false);
    startPage(true);
}

// Prints a band that belongs to the top of a page. It never starts a new page, which would lead
// back here through startPage(), and it leaves bodyPrinted alone, so a page holding only headers
// still counts as fresh.
void Generator::printTopBand(Band* band) {
    if (!band || !band->isVisible() || !fireBeforePrint(*band))
        return;
    const double height = band->requiredHeight() * kUnitsPerMm;
    paintBand(*band, height, bodyBottom);
    y += height;
    if (band->afterPrint())
        band->afterPrint()(*band);
}

void Generator::printBand(Band* band) {
    if (!band || !band->isVisible())
        return;
    // On a fresh page the break is skipped; otherwise a forced break right after another would
    // leave a page with headers only.
    if (band->forceNewPage() && bodyPrinted)
        newPage();
    if (!fireBeforePrint(*band))
        return;
    // Measured after the handler, which may have changed texts or heights.
    double height = band->requiredHeight() * kUnitsPerMm;
    // Half a unit of slack: sums of millimetres do not add up exactly in floating point.
    if (bodyPrinted && y + height > bodyBottom + 0.5) {
        newPage();
        // The handler runs a second time for the same band, now with the new page's number in
        // place, and the height is measured again. A handler must therefore bear being called
        // twice for one row.
        if (!fireBeforePrint(*band))
            return;
        height = band->requiredHeight() * kUnitsPerMm;
    }
    // A band taller than a whole page prints what fits on its own page.
    paintBand(*band, height, bodyBottom);
    y += height;
    // An empty band, such as a group header left at its initial height of 0, does not make the
    // next band move to a new page.
    if (height > 0)
        bodyPrinted = true;
    if (band->afterPrint())
        band->afterPrint()(*band);
}

// Prints the detail band for each row and group bands wherever a key changes. Groups run from
// outermost to innermost. The caller must make sure there is at least one row, as the loop prints
// before it tests for the end.
void Generator::iterateRows(db::Dataset& ds) {
    const QList<Group*>& groups = r.groups();
    const auto keysOf = [&] {
        std::vector<QVariant> keys;
        for (const Group* g : groups)
            keys.push_back(g->keyOf(ds));
        return keys;
    };
    Band* detail = r.band(BandKind::Detail);
    ds.first();
    std::vector<QVariant> keys = keysOf();
    for (Group* g : groups)
        printBand(&g->header());
    for (;;) {
        printBand(detail);
        ds.next();
        if (ds.eof()) {
            for (qsizetype i = groups.size() - 1; i >= 0; --i)
                printBand(&groups[i]->footer());
            return;
        }
        std::vector<QVariant> nextKeys = keysOf();
        // Finds the outermost group whose key differs; all groups inside it break too, even if
        // their own keys are equal. With three groups and a change at index 1, footers 2 and 1
        // print, then headers 1 and 2.
        qsizetype changed = groups.size();
        for (qsizetype i = 0; i < groups.size(); ++i)
            if (!(nextKeys[size_t(i)] == keys[size_t(i)])) {
                changed = i;
                break;
            }
        if (changed < groups.size()) {
            // Footers show the last row of their group; a stream cannot go back, and shows the next one.
            bool back = true;
            try {
                ds.prior();
            } catch (const db::DbError&) {
                back = false;
            }
            for (qsizetype i = groups.size() - 1; i >= changed; --i)
                printBand(&groups[i]->footer());
            // Returns to the new group's first row, but only if prior() had moved; otherwise a row
            // would be skipped.
            if (back)
                ds.next();
            for (qsizetype i = changed; i < groups.size(); ++i)
                printBand(&groups[i]->header());
        }
        keys = std::move(nextKeys);
    }
}

void Generator::run() {
    // Taken once per run, so all pages carry the same time.
    r.m_printDateTime = r.m_fixedDateTime.isValid() ? r.m_fixedDateTime : QDateTime::currentDateTime();
    r.m_currentPage = 0;
    // Runs before the dataset is examined, so a handler that opens it still decides whether there
    // are rows.
    if (r.m_beforePrint)
        r.m_beforePrint(r);
    db::Dataset* ds = r.dataset();
    // A report without a dataset counts as having content and prints its detail band once. A
    // closed or empty dataset gives no pages at all unless printIfEmpty() is set; then title,
    // column header and summary print without detail.
    const bool hasRows = !ds || (ds->isOpen() && !ds->isEmpty());
    if (!hasRows && !r.printIfEmpty())
        return;
    // The column header is held back on the first page so that the title can go above it; later
    // pages get it from newPage().
    startPage(false);
    printBand(r.band(BandKind::Title));
    printTopBand(r.band(BandKind::ColumnHeader));
    if (!ds)
        printBand(r.band(BandKind::Detail));
    else if (hasRows)
        iterateRows(*ds);
    printBand(r.band(BandKind::Summary));
    finishPage(true);
}

// ---- Report -----------------------------------------------------------------------------------------

Report::Report(QObject* parent) : QObject(parent) {}

Report::~Report() = default;

// Group bands are not found here, as they are children of their group.
Band* Report::band(BandKind kind) const {
    for (Band* b : findChildren<Band*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->kind() == kind)
            return b;
    return nullptr;
}

// Keeps one band per kind: a second call for the same kind returns the existing band, renamed if a
// name is given.
Band& Report::addBand(BandKind kind, const QString& name) {
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
        throw std::logic_error("Group bands come with their group");
    Band* existing = band(kind);
    if (!existing)
        existing = new Band(this, kind);
    if (!name.isEmpty())
        existing->setObjectName(name);
    return *existing;
}

Group& Report::addGroup(const QString& name) {
    auto* group = new Group(this);
    group->setObjectName(name);
    m_groups.append(group);
    // A group deleted on its own leaves the list, which would otherwise keep a dangling pointer.
    connect(group, &QObject::destroyed, this, [this, group] { m_groups.removeAll(group); });
    return *group;
}

void Report::setDataset(db::Dataset* dataset) {
    m_dataset = dataset;
    reset();
}

void Report::reset() {
    // During a run the painter is recording into a page of m_pages, so the pages must not be
    // dropped.
    if (m_generating)
        throw std::logic_error("The report is being generated");
    m_pages.clear();
    m_generated = false;
}

// Repaints all pages and puts the dataset back on the row it was on, whether the run succeeds or
// throws. A handler that asks for pageCount() or pageAt() during the run ends up here again and
// gets the logic_error.
void Report::generate() {
    if (m_generating)
        throw std::logic_error("The report is being generated");
    m_pages.clear();
    m_generated = false;
    m_generating = true;
    db::Dataset* ds = m_dataset;
    const bool restore = ds && ds->isOpen() && !ds->isEmpty();
    const db::Dataset::Bookmark where = restore ? ds->bookmark() : 0;
    Generator generator(*this);
    try {
        generator.run();
    } catch (...) {
        // Must come before the pages are cleared, since the open painter refers to one of them.
        generator.abandon();
        m_pages.clear();
        m_generating = false;
        m_currentPage = 0;
        if (restore && ds && ds->isOpen())
            ds->gotoBookmark(where);
        throw;
    }
    m_generating = false;
    // Set even when the run gave no pages, so an empty report is not generated again on each
    // request.
    m_generated = true;
    m_currentPage = 0;
    if (restore && ds && ds->isOpen())
        ds->gotoBookmark(where);
}

int Report::pageCount() {
    if (!m_generated)
        generate();
    return int(m_pages.size());
}

// The index starts at 0. The reference holds only until the pages are dropped or generated anew.
const QPicture& Report::pageAt(int index) {
    if (!m_generated)
        generate();
    if (index < 0 || index >= int(m_pages.size()))
        throw std::out_of_range("No such page in the report");
    return *m_pages[size_t(index)];
}

void Report::drawPage(QPainter& painter, const QPicture& page, double pixelsPerMm) {
    // Playing a picture scales it by the device's resolution over the picture's own.
    const QPaintDevice* device = painter.device();
    const double deviceDpi = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : page.logicalDpiX();
    // The last factor cancels that scaling: a 96 dpi picture on a 600 dpi device would grow 6.25
    // times, and 96 / 600 takes it back, leaving pixelsPerMm / kUnitsPerMm. Without a usable
    // device resolution the factor is 1.
    const double scale = pixelsPerMm / kUnitsPerMm * page.logicalDpiX() / deviceDpi;
    painter.save();
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, page);
    painter.restore();
}

void Report::preparePrinter(QPrinter& printer) const {
    // Puts the origin at the paper's corner. The recorded pages already include the margins, which
    // would otherwise be added twice.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(m_page.paper));
    printer.setPageOrientation(m_page.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                           : QPageLayout::Landscape);
    if (!m_title.isEmpty())
        printer.setDocName(m_title);
}

void Report::printTo(QPrinter& printer, int fromPage, int toPage) {
    // Generating first lets a failing report throw before a print job is begun.
    const int count = pageCount();
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.")
                                         .arg(printer.outputFileName())
                                         .toStdString());
        throw std::runtime_error(QStringLiteral("Não foi possível iniciar a impressão.").toStdString());
    }
    // Page numbers start at 1, and 0 leaves that end open. With 5 pages, 0 to 0 prints 1 to 5 and
    // 2 to 9 prints 2 to 5. With no pages the range is 1 to 0 and the loop does not run.
    const int first = fromPage > 0 ? std::min(fromPage, count) : 1;
    const int last = toPage > 0 ? std::min(toPage, count) : count;
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int page = first; page <= last; ++page) {
        // The printer begins on its first page, so a break is needed only between pages.
        if (page > first)
            printer.newPage();
        drawPage(painter, *m_pages[size_t(page - 1)], pixelsPerMm);
    }
    painter.end();
}

void Report::printToPdf(const QString& fileName) {
    // Generated before the temporary file is reserved, so an error in the report does not touch
    // the folder.
    pageCount();
    // Written under a name of its own and put in place whole: an older file stays until then.
    ArquivoSubstituto pdf(fileName);
    const auto falha = [&fileName](const char* texto) {
        return std::runtime_error(QString::fromUtf8(texto).arg(fileName).toStdString());
    };
    if (!pdf.ok())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                     .arg(fileName, pdf.errorString())
                                     .toStdString());
    {
        // The enclosing block destroys the printer before commit() renames the file it wrote.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf.temporario());
        preparePrinter(printer);
        try {
            printTo(printer);
        } catch (const std::runtime_error&) {
            // The temporary name means nothing to the user: the message names the file asked for.
            throw falha("Não foi possível gravar o arquivo %1.");
        }
    }
    if (!pdf.commit())
        throw falha("Não foi possível substituir o arquivo %1.");
}

// Output to a PDF file returns early and uses neither the dialog nor the printer name and copies.
// Cancelling the dialog ends without printing and without an error.
void Report::print(QWidget* dialogParent) {
    if (m_printSettings.device == PrintSettings::Device::PdfFile) {
        if (m_printSettings.outputFile.isEmpty())
            throw std::runtime_error(QStringLiteral("Arquivo de saída não informado.").toStdString());
        printToPdf(m_printSettings.outputFile);
        return;
    }
    const int count = pageCount();
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printSettings.printerName.isEmpty())
        printer.setPrinterName(m_printSettings.printerName);
    printer.setCopyCount(std::max(1, m_printSettings.copies));
    preparePrinter(printer);
    int fromPage = 0;
    int toPage = 0;
    if (m_printSettings.showPrintDialog) {
        QPrintDialog dialog(&printer, dialogParent);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, std::max(1, count));
        if (ui::showModal(&dialog) != ui::ModalResult::Ok)
            return;
        // Unless the user picked a range, both limits stay 0 and the whole report prints.
        if (printer.printRange() == QPrinter::PageRange) {
            fromPage = printer.fromPage();
            toPage = printer.toPage();
        }
    }
    // Tested after the dialog, where the user may have chosen another printer.
    if (!printer.isValid())
        throw std::runtime_error(QStringLiteral("Nenhuma impressora disponível.").toStdString());
    printTo(printer, fromPage, toPage);
}

} // namespace report
