#pragma once

#include "platform/ui/DatasetTableView.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
class Field;
} // namespace db

namespace ui {

class DataGrid;
class DataSource;
class DatasetModel;

// A column of a data grid: the field it shows, its title and width, hidden or not.
class DataGridColumn : public QObject {
    Q_OBJECT
public:
    DataGrid* grid() const;
    // Place among the grid's columns, from 0.
    int index() const;

    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    // Pixels; 0 or less leaves the grid's default width.
    int width() const;
    void setWidth(int width);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // The field shown; nullptr without an open dataset that has it.
    db::Field* field() const;

private:
    friend class DataGrid;
    DataGridColumn(DataGrid* grid, const QString& fieldName, const QString& title, int width);
    QString fieldName_;
    QString title_;
    int width_ = 0;
    bool visible_ = true;
};

// A data grid (DBGrid1): the rows of a data source's dataset, the grid's current row being the dataset's
// current row. Columns are the ones added by code or, when none was added, one per field of the dataset
// (rebuilt whenever the dataset's fields change). It has a selected column, which Enter moves on screens
// that apply the Enter rule; Tab moves between cells; the row indicator marks the current row and its edit
// state. Read-only grids never start editing.
class DataGrid : public DatasetTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Adds a column of its own; from then on the grid no longer makes columns from the fields.
    DataGridColumn* addColumn(const QString& fieldName, const QString& title = QString(), int width = 0);
    // Drops every column; the grid makes its columns from the fields again.
    void clearColumns();
    QList<DataGridColumn*> columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    DataGridColumn* column(int index) const { return columns_.value(index); }
    DataGridColumn* columnByFieldName(const QString& name) const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    bool rowIndicator() const;
    void setRowIndicator(bool on);

    // The selected column (its index among the columns); -1 without columns.
    int selectedIndex() const { return currentColumn(); }
    void setSelectedIndex(int index);
    // The next visible column becomes the selected one; after the last visible column, the first.
    void moveToNextColumn();

signals:
    // A click on a column's title.
    void titleClick(ui::DataGridColumn* column);
    // A key pressed in the grid, before the grid handles it; a handler that sets *handled keeps it from
    // the grid.
    void keyDown(QKeyEvent* event, bool* handled);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class DataGridColumn;
    void columnsChanged();
    void makeDefaultColumns();

    QList<DataGridColumn*> columns_;
    bool ownColumns_ = false;
    bool readOnly_ = false;
    QStringList defaultFields_;
};

} // namespace ui
