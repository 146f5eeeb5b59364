/*
 * Keeps the view's current cell and the dataset's current record in step in both directions. A
 * move of the dataset arrives through the model's currentRowChanged and ends in followDataset(),
 * which places the cell; a cell chosen in the view arrives in currentChanged(), which moves the
 * dataset. The flag following_ separates the two paths, so that a cell placed by the first does
 * not start the second.
 */
#include "platform/ui/DatasetTableView.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Guard.h"

#include <QHeaderView>

namespace ui {

DatasetTableView::DatasetTableView(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(model_, &DatasetModel::currentRowChanged, this, &DatasetTableView::followDataset);
}

DataSource* DatasetTableView::dataSource() const {
    return model_->dataSource();
}

void DatasetTableView::setDataSource(DataSource* source) {
    model_->setDataSource(source);
}

db::Dataset* DatasetTableView::dataset() const {
    return model_->dataset();
}

void DatasetTableView::setCurrentColumn(int column) {
    column_ = column;
    followDataset();
}

void DatasetTableView::followDataset() {
    const int row = model_->currentDisplayRow();
    // The column is clamped to what the model has: with 3 columns a 5 becomes 2, and with no
    // columns it becomes -1 and no cell is current.
    if (column_ >= model_->columnCount())
        column_ = model_->columnCount() - 1;
    if (column_ < 0 && model_->columnCount() > 0)
        column_ = 0;
    following_ = true;
    if (row >= 0 && column_ >= 0)
        setCurrentIndex(model_->index(row, column_));
    else
        setCurrentIndex(QModelIndex());
    following_ = false;
}

void DatasetTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid())
        return;
    column_ = current.column();
    const int row = model_->datasetRow(current.row());
    db::Dataset* ds = dataset();
    // A change of column alone leaves the row equal to currentIndex(), so it neither moves the
    // dataset nor posts the row being edited.
    if (ds && ds->isOpen() && row >= 0 && row != ds->currentIndex()) {
        // Moving posts a row being edited; a refusal keeps the grid on the dataset's row.
        if (!runGuarded([&] { ds->moveTo(row); }))
            followDataset();
    }
}

void DatasetTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

} // namespace ui
