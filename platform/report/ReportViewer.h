#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QString>

namespace report {

class Report;

// Shows a report's generated pages one at a time, on the background colour of a button shadow with
// dead space around the page, zoomed to the page width, the whole page or a percentage. It does not
// generate by itself: generate() does, and the navigation works on what was generated.
class ReportViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);

    Report* report() const { return m_report; }
    // Binds a report; what was shown of another one goes.
    void setReport(Report* report);

    // Generates the report's pages and shows the first one. A failure passes on; nothing is shown then.
    void generate();
    bool isGenerated() const;

    // The page shown, from 1 (0 while nothing is shown), and how many there are.
    int absolutePageNo() const { return m_page; }
    int pageCount() const;
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Pages outside the report's go to its first or last page.
    void gotoPage(int absolutePage);

    Zoom zoomSetting() const { return m_zoom; }
    void setZoomSetting(Zoom zoom);
    // The percentage in use (computed for page width and whole page).
    int zoomPercentage() const;
    // Sets the zoom to a percentage (the setting becomes Percentage).
    void setZoomPercentage(int percent);
    int deadSpace() const { return m_deadSpace; }
    void setDeadSpace(int pixels);

    QString status() const { return m_status; }

    // Prints the report by its own print settings.
    void print();

signals:
    void pageChanged(int absolutePage);
    void statusChanged(const QString& status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double scale() const;
    double pixelsPerMm() const;
    QSize pageSizePixels() const;
    void updateScrollBars();
    void setStatus(const QString& status);
    void showPage(int page);

    QPointer<Report> m_report;
    int m_page = 0;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percent = 100;
    int m_deadSpace = 30;
    QString m_status;
};

} // namespace report
