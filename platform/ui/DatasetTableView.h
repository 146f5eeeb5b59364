#pragma once

#include <QTableView>

namespace db {
class Dataset;
}

namespace ui {

class DataSource;
class DatasetModel;

// Common part of the grids: a table view over a data source's dataset whose current row is the dataset's
// current row, both ways (clicking a row moves the dataset, which posts a row being edited; moving the
// dataset moves the grid). It keeps a current column of its own across row changes.
class DatasetTableView : public QTableView {
    Q_OBJECT
public:
    DataSource* dataSource() const;
    void setDataSource(DataSource* source);
    // The dataset shown (the data controller's dataset of the suite's views).
    db::Dataset* dataset() const;
    DatasetModel* datasetModel() const { return model_; }

signals:
    void dblClick();

protected:
    explicit DatasetTableView(QWidget* parent);

    // The grid's current column (-1 when none).
    int currentColumn() const { return column_; }
    void setCurrentColumn(int column);
    // Puts the view's current cell on the dataset's current row and the current column.
    void followDataset();

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    DatasetModel* model_;

private:
    int column_ = -1;
    bool following_ = false;
};

} // namespace ui
