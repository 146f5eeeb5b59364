/*
 * Presents a dataset's records as a table, with order_ mapping display rows to dataset rows.
 * rebuildOrder looks up the column fields and fills order_; it runs only inside a model reset, so
 * views drop their old indexes with it. Dataset signals lead either to such a reset or to narrower
 * cell and header updates. Cells are read through order_ with valueAt, without moving the dataset,
 * while setData first makes the row current and then edits its field.
 */
#include "platform/ui/DatasetModel.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include <algorithm>

namespace ui {

namespace {

// Nulls first, then numbers, dates and texts by their own order.
int compareValues(const QVariant& a, const QVariant& b) {
    // Two nulls compare equal, which the sort needs for a consistent order.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // Compared as numbers, 9 comes before 10; as texts, "10" would come before "9". A number
    // against a text falls through to the text comparison.
    if (db::isNumberValue(a) && db::isNumberValue(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if ((a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime) &&
        (b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime)) {
        // A plain date becomes the start of its day, so dates and date-times can be compared with
        // each other.
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return QString::compare(db::valueToText(a), db::valueToText(b));
}

} // namespace

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSource* DatasetModel::dataSource() const {
    return source_;
}

void DatasetModel::setDataSource(DataSource* source) {
    if (source_)
        disconnect(sourceConnection_);
    source_ = source;
    if (source_)
        sourceConnection_ = connect(source_, &DataSource::datasetChanged, this, [this] { connectDataset(); });
    connectDataset();
}

db::Dataset* DatasetModel::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

void DatasetModel::setColumns(const QList<ModelColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    rebuildOrder();
    endResetModel();
    emit currentRowChanged();
}

void DatasetModel::connectDataset() {
    for (const QMetaObject::Connection& c : connections_)
        disconnect(c);
    connections_.clear();
    if (db::Dataset* ds = dataset()) {
        connections_ << connect(ds, &db::Dataset::layoutChanged, this, &DatasetModel::reset);
        connections_ << connect(ds, &db::Dataset::dataChanged, this, [this](int field) {
            if (field < 0 && sortColumn_ >= 0) {
                // A posted or cancelled row may take another place in the sorted order.
                reset();
                return;
            }
            // A change of a single field does not sort again, so the row keeps its place while it
            // is being edited.
            currentRowDataChanged();
        });
        connections_ << connect(ds, &db::Dataset::stateChanged, this, [this] {
            currentRowDataChanged();
            if (rowCount() > 0)
                emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
        });
        // The mark leaves one row and enters another, and the old row is not known here, so the
        // whole vertical header is refreshed. With no rows the last section would be -1, hence the
        // check.
        connections_ << connect(ds, &db::Dataset::scrolled, this, [this] {
            if (rowCount() > 0)
                emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
            emit currentRowChanged();
        });
        connections_ << connect(ds, &QObject::destroyed, this, &DatasetModel::reset);
    }
    reset();
}

void DatasetModel::reset() {
    beginResetModel();
    rebuildOrder();
    endResetModel();
    // Sent after the reset has ended, since a view loses its current index in a reset and must
    // find the row again.
    emit currentRowChanged();
}

void DatasetModel::rebuildOrder() {
    // Sized before the early return, so there is one entry per column even when the dataset is
    // closed; -1 marks a column without a field.
    fieldIndex_.assign(size_t(columns_.size()), -1);
    order_.clear();
    db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen())
        return;
    for (int c = 0; c < int(columns_.size()); ++c)
        if (const db::Field* f = ds->findField(columns_.at(c).fieldName))
            fieldIndex_[size_t(c)] = f->index();
    // A negative count becomes 0; converted to size_t it would ask for an enormous vector.
    const int rows = std::max(0, ds->recordCount());
    order_.resize(size_t(rows));
    for (int i = 0; i < rows; ++i)
        order_[size_t(i)] = i;
    // A sort column that is out of range or has no field leaves the dataset's own order.
    if (sortColumn_ >= 0 && sortColumn_ < int(columns_.size()) && fieldIndex_[size_t(sortColumn_)] >= 0) {
        const int field = fieldIndex_[size_t(sortColumn_)];
        // Values 5, null, 2 in rows 0, 1, 2 give the order 1, 2, 0 ascending and 0, 2, 1
        // descending, so nulls come last when descending. Equal values keep the dataset's order in
        // both directions.
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            const int c = compareValues(ds->valueAt(a, field), ds->valueAt(b, field));
            return sortOrder_ == Qt::AscendingOrder ? c < 0 : c > 0;
        });
    }
}

void DatasetModel::sortByColumn(int column, Qt::SortOrder order) {
    // Kept as a position, not a name: after setColumns it applies to the column that then stands
    // there.
    sortColumn_ = column;
    sortOrder_ = order;
    reset();
}

db::Field* DatasetModel::fieldOf(int column) const {
    db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || column < 0 || column >= int(fieldIndex_.size()) ||
        fieldIndex_[size_t(column)] < 0)
        return nullptr;
    // The field object is written for the dataset's current row; for other rows use its index and
    // type and read the value with valueAt.
    return &ds->field(fieldIndex_[size_t(column)]);
}

int DatasetModel::datasetRow(int displayRow) const {
    return displayRow >= 0 && displayRow < int(order_.size()) ? order_[size_t(displayRow)] : -1;
}

int DatasetModel::displayRow(int datasetRow) const {
    if (datasetRow < 0)
        return -1;
    // Unsorted, order_ maps each row to itself and needs no search. Sorted, the inverse is
    // searched for: with order_ 1, 2, 0 dataset row 0 is display row 2. A row not yet in order_
    // gives -1.
    if (sortColumn_ < 0)
        return datasetRow < int(order_.size()) ? datasetRow : -1;
    const auto it = std::find(order_.begin(), order_.end(), datasetRow);
    return it == order_.end() ? -1 : int(it - order_.begin());
}

int DatasetModel::currentDisplayRow() const {
    db::Dataset* ds = dataset();
    return ds && ds->isOpen() ? displayRow(ds->currentIndex()) : -1;
}

void DatasetModel::currentRowDataChanged() {
    const int row = currentDisplayRow();
    // Without columns the right-hand index would have column -1.
    if (row >= 0 && !columns_.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(order_.size());
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

bool DatasetModel::checkedAt(int displayRow, int column) const {
    const db::Field* f = fieldOf(column);
    if (!f)
        return false;
    // Compares texts, so a numeric 1 whose text is "1" ticks the box; any text other than
    // valueChecked leaves it unticked.
    return db::valueToText(dataset()->valueAt(datasetRow(displayRow), f->index())) ==
           columns_.at(column).valueChecked;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= int(columns_.size()))
        return QVariant();
    const ModelColumn& column = columns_.at(index.column());
    const db::Field* f = fieldOf(index.column());
    if (!f)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (column.checkBox)
            return QVariant();
        const QVariant v = dataset()->valueAt(datasetRow(index.row()), f->index());
        // Money is tested before decimals and wins when both are set. The edit role skips both
        // formats, so an editor opens with the value's plain text.
        if (role == Qt::DisplayRole && column.money && (v.isNull() || f->isNumeric()))
            return db::moneyText(v);
        if (role == Qt::DisplayRole && column.decimals >= 0 && !v.isNull() && f->isNumeric()) {
            // With 2 decimals, a comma for thousands and a point for decimals, 1234.5 shows as
            // 1,234.50 when grouped and as 1234.50 once the commas are removed.
            const QString t = db::floatToTextGrouped(v.toDouble(), column.decimals);
            return column.grouped ? t : QString(t).remove(db::formatSettings().thousandSeparator);
        }
        return db::valueToText(v);
    }
    case Qt::CheckStateRole:
        if (!column.checkBox)
            return QVariant();
        return checkedAt(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (f->isNumeric() || column.money ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && section >= 0 &&
        section < int(columns_.size()))
        return QVariant::fromValue(columns_.at(section).headerAlignment);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < int(columns_.size()) ? QVariant(columns_.at(section).title)
                                                              : QVariant();
    // The row indicator: the current row, and whether it is being edited or inserted.
    if (section != currentDisplayRow())
        return QString();
    // A section from 0 up that equals the current display row implies an open dataset, so
    // dataset() is not null here.
    switch (dataset()->state()) {
    case db::DatasetState::Edit:
        return QStringLiteral("I");
    case db::DatasetState::Insert:
        return QStringLiteral("*");
    default:
        return QStringLiteral("\u25B6");
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || index.column() >= int(columns_.size()))
        return flags;
    const ModelColumn& column = columns_.at(index.column());
    const db::Field* f = fieldOf(index.column());
    if (readOnly_ || column.readOnly || !f || f->readOnly())
        return flags;
    // A check box column is checkable but not editable, so no text editor opens over the box.
    return flags | (column.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Going through flags makes the read-only rules hold for calls from code as well as for the
    // view.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    db::Dataset* ds = dataset();
    db::Field* f = fieldOf(index.column());
    const ModelColumn& column = columns_.at(index.column());
    // Read before moveTo and edit, whose signals may rebuild order_ and give this display row
    // another dataset row.
    const int row = datasetRow(index.row());
    if (role != Qt::EditRole && !(column.checkBox && role == Qt::CheckStateRole))
        return false;
    // The view calls this from its event handling: a refusal of the dataset goes through the guard.
    return runGuarded([&] {
        // Moves before editing, because edit works on the current row; a row that is already
        // current is not moved to again.
        if (ds->currentIndex() != row)
            ds->moveTo(row);
        ds->edit();
        if (column.checkBox) {
            // Qt::Checked is 2, so 2 writes valueChecked, while 0 and 1 write valueUnchecked.
            f->setAsString(value.toInt() == Qt::Checked ? column.valueChecked : column.valueUnchecked);
            ds->post();
            return;
        }
        // Money text is made plain first, so validate and the field receive it without its display
        // format.
        QVariant typed = column.money ? QVariant(db::moneyTextToPlain(value.toString())) : value;
        if (column.validate) {
            // The handler may reopen the dataset or change the columns: nothing of them is used after it
            // but what is read again.
            const auto validate = column.validate;
            const int coluna = index.column();
            validate(typed);
            // A handler that stored the value itself left no row being edited: nothing more to write.
            if (ds->state() != db::DatasetState::Edit && ds->state() != db::DatasetState::Insert)
                return;
            f = fieldOf(coluna);
            if (!f)
                return;
        }
        // Not posted here, unlike a check box click: the row stays in its edit state and more
        // cells can be filled in.
        f->setAsString(typed.toString());
    });
}

} // namespace ui
