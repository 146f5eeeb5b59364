/*
 * Shows one page of a report at a time in a scrolling viewport. m_page counts from 1, and 0 means
 * that no page is shown. Navigation goes through gotoPage() to showPage(), which sets the page,
 * the scroll ranges and the status together. paintEvent() replays the page's picture at a scale
 * computed from the zoom mode and the viewport size, so a change to either must also recompute the
 * scroll ranges.
 */
#include "platform/report/ReportViewer.h"

#include "platform/report/Report.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace report {

namespace {
constexpr int kScrollIncrement = 20;
}

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(kScrollIncrement);
    verticalScrollBar()->setSingleStep(kScrollIncrement);
}

void ReportViewer::setReport(Report* report) {
    m_report = report;
    // The view stays empty until generate() or a navigation call picks a page, even when the
    // report is already generated.
    m_page = 0;
    updateScrollBars();
    viewport()->update();
    setStatus(QString());
}

bool ReportViewer::isGenerated() const {
    return m_report && m_report->isGenerated();
}

int ReportViewer::pageCount() const {
    // Report::pageCount() would generate the report, so it is asked only once pages exist.
    return isGenerated() ? m_report->pageCount() : 0;
}

void ReportViewer::generate() {
    if (!m_report)
        return;
    // Page 0 keeps paintEvent() away from the pages while they are rebuilt, and stays in force if
    // generation fails.
    m_page = 0;
    setStatus(tr("Gerando páginas..."));
    try {
        m_report->generate();
    } catch (...) {
        setStatus(QString());
        viewport()->update();
        throw;
    }
    showPage(m_report->pageCount() > 0 ? 1 : 0);
}

void ReportViewer::showPage(int page) {
    m_page = page;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(m_page);
    setStatus(m_page > 0 ? tr("Página %1 de %2").arg(m_page).arg(pageCount()) : tr("Nenhuma página"));
}

void ReportViewer::firstPage() {
    gotoPage(1);
}

void ReportViewer::priorPage() {
    gotoPage(m_page - 1);
}

void ReportViewer::nextPage() {
    gotoPage(m_page + 1);
}

void ReportViewer::lastPage() {
    gotoPage(pageCount());
}

void ReportViewer::gotoPage(int absolutePage) {
    const int count = pageCount();
    // std::clamp needs a lower bound no greater than the upper one, so a count of 0 must return
    // first. On page 1, priorPage() asks for 0 and stays on 1.
    if (count == 0)
        return;
    showPage(std::clamp(absolutePage, 1, count));
}

void ReportViewer::setZoomSetting(Zoom zoom) {
    m_zoom = zoom;
    updateScrollBars();
    viewport()->update();
}

void ReportViewer::setZoomPercentage(int percent) {
    m_percent = std::max(1, percent);
    setZoomSetting(Zoom::Percentage);
}

int ReportViewer::zoomPercentage() const {
    return int(std::lround(scale() * 100));
}

void ReportViewer::setDeadSpace(int pixels) {
    m_deadSpace = std::max(0, pixels);
    updateScrollBars();
    viewport()->update();
}

double ReportViewer::pixelsPerMm() const {
    return viewport()->logicalDpiX() / 25.4;
}

double ReportViewer::scale() const {
    if (m_zoom == Zoom::Percentage || !m_report)
        return m_percent / 100.0;
    const QSizeF paper = m_report->page().paperSize() * pixelsPerMm();
    // In a viewport of 1000 by 800 with 10 pixels of dead space, a page of 800 by 1120 gives 980 /
    // 800 = 1.225 by width and 780 / 1120 = 0.70 by height; the whole page takes the smaller.
    const double byWidth = (viewport()->width() - 2.0 * m_deadSpace) / paper.width();
    double s = byWidth;
    if (m_zoom == Zoom::WholePage)
        s = std::min(byWidth, (viewport()->height() - 2.0 * m_deadSpace) / paper.height());
    // A viewport narrower than its dead space gives a negative quotient, hence the floor.
    return std::max(0.01, s);
}

QSize ReportViewer::pageSizePixels() const {
    if (!m_report)
        return QSize();
    const QSizeF size = m_report->page().paperSize() * (pixelsPerMm() * scale());
    return QSize(int(std::lround(size.width())), int(std::lround(size.height())));
}

void ReportViewer::updateScrollBars() {
    const QSize page = m_page > 0 ? pageSizePixels() : QSize();
    const QSize area = viewport()->size();
    const int contentWidth = page.isValid() ? page.width() + 2 * m_deadSpace : 0;
    const int contentHeight = page.isValid() ? page.height() + 2 * m_deadSpace : 0;
    horizontalScrollBar()->setPageStep(area.width());
    // Content 814 pixels wide in a viewport of 600 scrolls from 0 to 214; content that fits leaves
    // nothing to scroll.
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - area.width()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - area.height()));
}

void ReportViewer::setStatus(const QString& status) {
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(m_status);
}

void ReportViewer::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    // The report may have been reset since the page was chosen, and pageAt() would then generate
    // it in the middle of painting.
    if (m_page <= 0 || !isGenerated())
        return;
    const QSize page = pageSizePixels();
    int x = m_deadSpace - horizontalScrollBar()->value();
    // A page with room to spare is centred: 600 pixels wide in 1000, it starts at 200.
    if (page.width() + 2 * m_deadSpace < viewport()->width())
        x = (viewport()->width() - page.width()) / 2;
    const int y = m_deadSpace - verticalScrollBar()->value();
    painter.fillRect(QRect(QPoint(x, y), page), palette().color(QPalette::Base));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.translate(x, y);
    painter.setClipRect(QRect(QPoint(0, 0), page));
    Report::drawPage(painter, m_report->pageAt(m_page - 1), pixelsPerMm() * scale());
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportViewer::scrollContentsBy(int, int) {
    // paintEvent() reads the scroll positions itself, so a full repaint replaces shifting the old
    // pixels.
    viewport()->update();
}

void ReportViewer::print() {
    if (m_report)
        m_report->print(this);
}

} // namespace report
