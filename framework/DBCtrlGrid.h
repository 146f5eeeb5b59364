#pragma once

#include "platform/ui/DataSource.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QScrollBar;

namespace db {
class Dataset;
}

// A control grid (DBCtrlGrid1): a column of panels, one per row of a data source's dataset, a fixed number
// of them in view. The data-bound controls sit on the panel of the current row; the other panels show the
// same fields as text. Clicking another panel makes its row the current one (a row being edited is posted
// first) and moves the controls there; the scroll bar walks the rows.
class DBCtrlGrid : public QWidget {
    Q_OBJECT
public:
    explicit DBCtrlGrid(QWidget* parent = nullptr);

    ui::DataSource* dataSource() const { return source_; }
    void setDataSource(ui::DataSource* source);
    db::Dataset* dataset() const;

    // Panels in view at a time.
    int rowCount() const { return rowCount_; }
    void setRowCount(int rows);
    int panelHeight() const { return panelHeight_; }

    // A control of the panel, bound to `fieldName` by its own data link, at `x` with `width` pixels.
    void addControl(QWidget* control, const QString& fieldName, int x, int width);

    // The dataset row shown on the first panel.
    int topRow() const { return top_; }
    // The dataset row of a panel, -1 for an empty panel.
    int rowOfPanel(int panel) const;
    // Makes the panel's row the current one (nothing for an empty panel).
    void selectPanel(int panel);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Column {
        QPointer<QWidget> control;
        QString fieldName;
        int x = 0;
        int width = 0;
    };

    void watchDataset();
    void sync();
    int panelsWidth() const;

    QPointer<ui::DataSource> source_;
    QList<QMetaObject::Connection> connections_;
    QList<Column> columns_;
    QScrollBar* scroll_;
    int rowCount_ = 8;
    int panelHeight_ = 28;
    int top_ = 0;
    bool syncing_ = false;
};
