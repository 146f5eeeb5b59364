#pragma once

#include "platform/ui/DataSource.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QScrollArea;
class QScrollBar;

namespace db {
class Dataset;
}

// A control grid (DBCtrlGrid1): a column of panels, one per row of a data source's dataset, a fixed number
// of them in view. The data-bound controls sit on the panel of the current row; the other panels show the
// same fields as text, as the controls show them. Clicking another panel makes its row the current one (a
// row being edited is posted first) and moves the controls there; the scroll bar walks the rows. Only whole
// panels are shown, so the row the controls edit is always one the user sees. Inside a page that scrolls
// sideways, the first columns may stay in view at its left edge, so that a row's key is beside its amounts.
class DBCtrlGrid : public QWidget {
    Q_OBJECT
public:
    explicit DBCtrlGrid(QWidget* parent = nullptr);

    ui::DataSource* dataSource() const { return source_; }
    void setDataSource(ui::DataSource* source);
    db::Dataset* dataset() const;

    // Panels in view at a time, at most: fewer where the grid is given less height (two at least), each
    // whole, the current row's always among them.
    int rowCount() const { return rowCount_; }
    int panelsInView() const;
    void setRowCount(int rows);
    int panelHeight() const { return panelHeight_; }

    // Text of a value as the control shows it (the module's value text when none is given).
    using TextOf = std::function<QString(const QVariant&)>;
    // A control of the panel, bound to `fieldName` by its own data link, at `x` with `width` pixels; a
    // control without a field (a link) shows its own text on the other panels.
    void addControl(QWidget* control, const QString& fieldName, int x, int width, TextOf textOf = {});

    // The first `columns` columns stay at the visible left edge of the page that scrolls sideways around the
    // grid, and with them the widgets given (their titles); the columns are painted over what scrolls
    // beneath.
    void setFixedColumns(int columns, const QList<QWidget*>& withThem = {});
    // The text a panel shows for a row and column (the column's order of addition).
    QString textAt(int row, int column) const;

    // The dataset row shown on the first panel.
    int topRow() const { return top_; }
    // The dataset row of a panel, -1 for an empty panel.
    int rowOfPanel(int panel) const;
    // Makes the panel's row the current one (nothing for an empty panel).
    void selectPanel(int panel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Column {
        QPointer<QWidget> control;
        QString fieldName;
        int x = 0;
        int width = 0;
        TextOf textOf;
    };
    struct FixedWidget {
        QPointer<QWidget> widget;
        int x = 0;
    };

    void watchDataset();
    void sync();
    int panelsWidth() const;
    // How far the page around the grid is scrolled to the left of the grid's own left edge (0 when it is
    // not).
    int hiddenLeft(const QWidget* w) const;
    int columnX(int column) const;
    // The right edge of the fixed columns, where the scrolling ones start to show.
    int fixedEdge() const;
    void placeFixed();

    QPointer<ui::DataSource> source_;
    QList<QMetaObject::Connection> connections_;
    QList<Column> columns_;
    QScrollBar* scroll_;
    int rowCount_ = 8;
    int panelHeight_ = 28;
    int top_ = 0;
    bool syncing_ = false;
    int fixedColumns_ = 0;
    QList<FixedWidget> fixedWidgets_;
    QPointer<QScrollArea> page_;
};
