#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class Dataset;
class Field;
} // namespace db

namespace ui {

class DataSource;

// A column of a grid as the model shows it.
struct ModelColumn {
    QString fieldName;
    QString title;
    // A check box instead of text: ticked while the field holds valueChecked; a click writes valueChecked or
    // valueUnchecked and posts the row.
    bool checkBox = false;
    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");
    bool readOnly = false;
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Checks (and may change) a typed value before it goes into the field; a failure refuses it.
    std::function<void(QVariant& value)> validate;
    // Amounts with fixed decimals (-1: the value's own text), grouped or not.
    int decimals = -1;
    bool grouped = false;
    // An amount of money: the module's money text (db::moneyText), an empty amount shown as zero.
    bool money = false;
};

// The rows of a data source's dataset as a Qt table model, following the dataset's signals: rows coming
// and going, values changing, the current row moving, the edit state. Display rows may be sorted in
// memory; the dataset keeps its own order. The current dataset row being edited shows its edited values.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    DataSource* dataSource() const;
    void setDataSource(DataSource* source);
    db::Dataset* dataset() const;

    const QList<ModelColumn>& columns() const { return columns_; }
    void setColumns(const QList<ModelColumn>& columns);

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // The field a column shows; nullptr when the dataset is closed or has no such field.
    db::Field* fieldOf(int column) const;
    // Dataset row of a display row and back (-1 when out of range).
    int datasetRow(int displayRow) const;
    int displayRow(int datasetRow) const;
    // Display row of the dataset's current row; -1 when there is none.
    int currentDisplayRow() const;

    // Sorts the display rows by a column's values (-1: the dataset's own order).
    void sortByColumn(int column, Qt::SortOrder order);
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The dataset's current row moved (also after a reset).
    void currentRowChanged();

private:
    void connectDataset();
    void reset();
    void rebuildOrder();
    void currentRowDataChanged();
    bool checkedAt(int displayRow, int column) const;

    QPointer<DataSource> source_;
    QList<QMetaObject::Connection> connections_;
    QMetaObject::Connection sourceConnection_;
    QList<ModelColumn> columns_;
    std::vector<int> fieldIndex_;
    std::vector<int> order_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool readOnly_ = false;
};

} // namespace ui
