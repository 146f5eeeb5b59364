/*
 * Keeps a list of column objects and turns it into the model's columns and the view's widths and
 * hidden flags. Column setters store their value and end in columnsChanged, which passes the whole
 * list on. The list comes from addColumn or, while ownColumns_ is false, from the dataset's
 * fields, and is then made again when a model reset shows other field names than defaultFields_.
 */
#include "platform/ui/DataGrid.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Guard.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace ui {

// ---------------------------------------------------------------- DataGridColumn

DataGridColumn::DataGridColumn(DataGrid* grid, const QString& fieldName, const QString& title, int width)
    : QObject(grid), fieldName_(fieldName), title_(title.isEmpty() ? fieldName : title), width_(width) {}

// The constructor passes the grid as parent, so the cast holds as long as a column is not given
// another parent.
DataGrid* DataGridColumn::grid() const {
    return static_cast<DataGrid*>(parent());
}

int DataGridColumn::index() const {
    return int(grid()->columns_.indexOf(const_cast<DataGridColumn*>(this)));
}

void DataGridColumn::setFieldName(const QString& name) {
    fieldName_ = name;
    grid()->columnsChanged();
}

void DataGridColumn::setTitle(const QString& title) {
    title_ = title;
    grid()->columnsChanged();
}

int DataGridColumn::width() const {
    // The header's real width wins, so a width the user dragged is reported; width_ answers only
    // while the header has no section for this column.
    const int i = index();
    return i >= 0 && grid()->horizontalHeader()->count() > i ? grid()->columnWidth(i) : width_;
}

void DataGridColumn::setWidth(int width) {
    width_ = width;
    grid()->columnsChanged();
}

void DataGridColumn::setVisible(bool visible) {
    visible_ = visible;
    grid()->columnsChanged();
}

db::Field* DataGridColumn::field() const {
    return grid()->datasetModel()->fieldOf(index());
}

// ---------------------------------------------------------------- DataGrid

DataGrid::DataGrid(QWidget* parent) : DatasetTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connectGuarded(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (DataGridColumn* c = column(section))
            emit titleClick(c);
    });
    // columnsChanged resets the model too and so comes back here; the names then equal
    // defaultFields_ and the recursion ends. A closed dataset leaves the columns as they were.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (!ownColumns_ && model_->dataset() && model_->dataset()->isOpen() &&
            model_->dataset()->fieldNames() != defaultFields_)
            makeDefaultColumns();
    });
}

DataGrid::~DataGrid() = default;

DataGridColumn* DataGrid::addColumn(const QString& fieldName, const QString& title, int width) {
    // The first added column deletes the ones made from the fields, so pointers to those are no
    // longer valid.
    if (!ownColumns_) {
        qDeleteAll(columns_);
        columns_.clear();
        ownColumns_ = true;
    }
    auto* c = new DataGridColumn(this, fieldName, title, width);
    columns_.append(c);
    columnsChanged();
    return c;
}

void DataGrid::clearColumns() {
    qDeleteAll(columns_);
    columns_.clear();
    ownColumns_ = false;
    defaultFields_.clear();
    makeDefaultColumns();
}

DataGridColumn* DataGrid::columnByFieldName(const QString& name) const {
    for (DataGridColumn* c : columns_)
        if (c->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void DataGrid::makeDefaultColumns() {
    qDeleteAll(columns_);
    columns_.clear();
    const db::Dataset* ds = dataset();
    // Stored before columnsChanged, because the reset it causes compares the names with this list.
    defaultFields_ = ds && ds->isOpen() ? ds->fieldNames() : QStringList();
    if (ds && ds->isOpen())
        for (int i = 0; i < ds->fieldCount(); ++i)
            columns_.append(
                new DataGridColumn(this, ds->field(i).fieldName(), ds->field(i).displayName(), 0));
    columnsChanged();
}

void DataGrid::columnsChanged() {
    QList<ModelColumn> modelColumns;
    for (const DataGridColumn* c : columns_) {
        ModelColumn m;
        m.fieldName = c->fieldName();
        m.title = c->title();
        modelColumns.append(m);
    }
    // A model reset makes the view lose its current cell and selection, so a change of width or
    // visibility alone does not cause one.
    if (modelColumns.size() != model_->columns().size() ||
        !std::equal(modelColumns.begin(), modelColumns.end(), model_->columns().begin(),
                    [](const ModelColumn& a, const ModelColumn& b) {
                        return a.fieldName == b.fieldName && a.title == b.title;
                    }))
        model_->setColumns(modelColumns);
    // Comes after setColumns, since a section must exist before it can be hidden or sized.
    for (int i = 0; i < int(columns_.size()); ++i) {
        setColumnHidden(i, !columns_.at(i)->visible_);
        if (columns_.at(i)->width_ > 0)
            setColumnWidth(i, columns_.at(i)->width_);
    }
    followDataset();
}

void DataGrid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    model_->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

bool DataGrid::rowIndicator() const {
    // isHidden tells what was set on the header even before the grid itself is on screen, where
    // isVisible would be false.
    return !verticalHeader()->isHidden();
}

void DataGrid::setRowIndicator(bool on) {
    verticalHeader()->setVisible(on);
}

void DataGrid::setSelectedIndex(int index) {
    if (index < 0 || index >= int(columns_.size()))
        return;
    setCurrentColumn(index);
}

void DataGrid::moveToNextColumn() {
    const int count = int(columns_.size());
    // With 4 columns, column 3 selected and column 0 hidden, step 1 gives (3 + 1) % 4 = 0, which
    // is skipped, and step 2 selects column 1. From -1 the first step gives 0. Without columns the
    // loop does not run, so nothing is divided by zero.
    for (int step = 1; step <= count; ++step) {
        const int candidate = (selectedIndex() + step) % count;
        if (columns_.at(candidate)->visible()) {
            setSelectedIndex(candidate);
            return;
        }
    }
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    // The flag is a local read right after the signal, so a handler must be connected directly,
    // not queued.
    emit keyDown(event, &handled);
    if (handled) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace ui
