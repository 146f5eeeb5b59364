#include "platform/ui/GridView.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Paints each cell with the colours of the view's cellStyle().
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(GridTableView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const CellStyle style = view_->cellStyle(index.row(), index.column());
        QStyleOptionViewItem opt = option;
        painter->fillRect(opt.rect, style.background);
        opt.palette.setColor(QPalette::Base, style.background);
        opt.palette.setColor(QPalette::Highlight, style.background);
        opt.palette.setColor(QPalette::Text, style.text);
        opt.palette.setColor(QPalette::HighlightedText, style.text);
        QStyledItemDelegate::paint(painter, opt, index);
    }

    // A column with a button edits in a line with the button beside it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        GridColumn* column = view_->column(index.column());
        if (!column || !column->hasButton()) {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto* line = qobject_cast<QLineEdit*>(editor); line && column && !column->editMask().isEmpty())
                line->setInputMask(column->editMask());
            return editor;
        }
        auto* editor = new QWidget(parent);
        editor->setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(editor);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* line = new QLineEdit(editor);
        line->setObjectName(QStringLiteral("edit"));
        line->setFrame(false);
        layout->addWidget(line, 1);
        auto* button = new QToolButton(editor);
        button->setText(QStringLiteral("..."));
        layout->addWidget(button);
        editor->setFocusProxy(line);
        auto* self = const_cast<CellDelegate*>(this);
        connect(button, &QToolButton::clicked, self, [self, editor, column] {
            emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
            column->clickButton();
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* line = editor->findChild<QLineEdit*>(QStringLiteral("edit")))
            line->setText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* line = editor->findChild<QLineEdit*>(QStringLiteral("edit"))) {
            model->setData(index, line->text(), Qt::EditRole);
            return;
        }
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && !line->inputMask().isEmpty()) {
            model->setData(index, textoSemMascara(line->text(), line->inputMask()), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    GridTableView* view_;
};

// The strip below the rows that shows the columns' sums, each under its column.
class Footer : public QWidget {
public:
    explicit Footer(GridTableView* view) : QWidget(view), view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        const int left = view_->viewport()->x() - x();
        for (GridColumn* c : view_->columns()) {
            if (!c->footerSum() || !c->visible())
                continue;
            const int x = left + view_->columnViewportPosition(c->index());
            const QRect cell(x + 3, 0, view_->columnWidth(c->index()) - 6, height());
            const int decimals = c->displayDecimals() >= 0 ? c->displayDecimals() : 2;
            painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter,
                             db::floatToTextGrouped(view_->footerSum(c), decimals));
        }
    }

private:
    GridTableView* view_;
};

// Column titles below a row of band captions, each band spanning its columns.
class BandedHeader : public QHeaderView {
public:
    explicit BandedHeader(GridBandedTableView* view) : QHeaderView(Qt::Horizontal, view), view_(view) {
        setSectionsClickable(true);
    }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(size.height() * 2);
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QHeaderView::paintSection(painter, rect.adjusted(0, rect.height() / 2, 0, 0), logicalIndex);
    }

    void paintEvent(QPaintEvent* event) override {
        QHeaderView::paintEvent(event);
        QPainter painter(viewport());
        const int half = viewport()->height() / 2;
        for (int band = 0; band < view_->bandCount(); ++band) {
            int left = -1, right = -1;
            for (GridColumn* c : view_->columns()) {
                if (c->band() != band || isSectionHidden(c->index()))
                    continue;
                const int x = sectionViewportPosition(c->index());
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x + sectionSize(c->index()));
            }
            if (left < 0)
                continue;
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = QRect(left, 0, right - left, half);
            opt.text = view_->bandCaption(band);
            opt.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
        }
    }

private:
    GridBandedTableView* view_;
};

GridTextProvider& textProvider() {
    static GridTextProvider provider;
    return provider;
}

} // namespace

void setGridTextProvider(GridTextProvider provider) {
    textProvider() = std::move(provider);
}

QString gridText(const QString& name, const QString& fallback) {
    return textProvider() ? textProvider()(name, fallback) : fallback;
}

// ---------------------------------------------------------------- GridColumn

GridColumn::GridColumn(GridTableView* view) : QObject(view) {}

void GridColumn::setOnValidate(ValidateHandler handler) {
    onValidate_ = std::move(handler);
    view()->columnsChanged();
}

void GridColumn::setOnButtonClick(ButtonClickHandler handler) {
    onButtonClick_ = std::move(handler);
}

void GridColumn::clickButton() {
    if (onButtonClick_)
        runGuarded([this] { onButtonClick_(this); });
}

GridTableView* GridColumn::view() const {
    return static_cast<GridTableView*>(parent());
}

int GridColumn::index() const {
    return int(view()->columns_.indexOf(const_cast<GridColumn*>(this)));
}

void GridColumn::setCaption(const QString& caption) {
    caption_ = caption;
    view()->columnsChanged();
}

void GridColumn::setFieldName(const QString& name) {
    fieldName_ = name;
    view()->columnsChanged();
}

void GridColumn::setVisible(bool visible) {
    visible_ = visible;
    view()->columnsChanged();
}

int GridColumn::width() const {
    const int i = index();
    return i >= 0 && view()->horizontalHeader()->count() > i ? view()->columnWidth(i) : width_;
}

void GridColumn::setWidth(int width) {
    width_ = width;
    view()->columnsChanged();
}

void GridColumn::setHeaderAlignment(Qt::Alignment alignment) {
    headerAlignment_ = alignment;
    view()->columnsChanged();
}

void GridColumn::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    view()->columnsChanged();
}

void GridColumn::setSortOrder(SortOrder order) {
    sortOrder_ = order;
    view()->sortChanged(this);
}

void GridColumn::setCheckBox(bool on, const QString& valueChecked, const QString& valueUnchecked) {
    checkBox_ = on;
    valueChecked_ = valueChecked;
    valueUnchecked_ = valueUnchecked;
    view()->columnsChanged();
}

void GridColumn::setDisplayDecimals(int decimals, bool grouped) {
    displayDecimals_ = decimals;
    displayGrouped_ = grouped;
    view()->columnsChanged();
}

void GridColumn::setEditMask(const QString& mask) {
    editMask_ = mask;
}

void GridColumn::setFooterSum(bool on) {
    footerSum_ = on;
    view()->updateFooter();
}

void GridColumn::setBand(int band) {
    band_ = band;
    view()->viewport()->update();
    view()->horizontalHeader()->viewport()->update();
}

db::Field* GridColumn::field() const {
    return view()->datasetModel()->fieldOf(index());
}

// ---------------------------------------------------------------- GridTableView

GridTableView::GridTableView(QWidget* parent) : DatasetTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connectGuarded(horizontalHeader(), &QHeaderView::sectionClicked, this, &GridTableView::titleClicked);
    connect(model_, &DatasetModel::currentRowChanged, this, &GridTableView::focusedRecordChanged);
    footer_ = new Footer(this);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->hide();
    auto repaintFooter = [this] {
        if (footer_->isVisible())
            footer_->update();
    };
    connect(model_, &QAbstractItemModel::dataChanged, footer_, repaintFooter);
    connect(model_, &QAbstractItemModel::modelReset, footer_, repaintFooter);
    connect(model_, &QAbstractItemModel::rowsInserted, footer_, repaintFooter);
    connect(model_, &QAbstractItemModel::rowsRemoved, footer_, repaintFooter);
    connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, repaintFooter);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaintFooter);
}

double GridTableView::footerSum(const GridColumn* column) const {
    const db::Field* f = column ? column->field() : nullptr;
    if (!f)
        return 0;
    const db::Dataset& ds = f->dataset();
    double sum = 0;
    for (int row = 0; row < ds.recordCount(); ++row)
        sum += ds.valueAt(row, f->index()).toDouble();
    return sum;
}

void GridTableView::updateFooter() {
    bool any = false;
    for (const GridColumn* c : columns_)
        any = any || c->footerSum_;
    footer_->setVisible(any);
    updateGeometries();
    footer_->update();
}

void GridTableView::updateGeometries() {
    const int height = footer_ && footer_->isVisibleTo(this) ? fontMetrics().height() + 8 : 0;
    if (viewportMargins().bottom() != height)
        setViewportMargins(0, 0, 0, height);
    DatasetTableView::updateGeometries();
    if (height > 0) {
        const QRect vp = viewport()->geometry();
        footer_->setGeometry(frameWidth(), vp.bottom() + 1, width() - 2 * frameWidth(), height);
    }
}

GridTableView::~GridTableView() = default;

GridColumn* GridTableView::createColumn(const QString& name, const QString& fieldName,
                                        const QString& caption) {
    auto* c = new GridColumn(this);
    c->setObjectName(name);
    c->fieldName_ = fieldName;
    c->caption_ = caption.isEmpty() ? fieldName : caption;
    columns_.append(c);
    columnsChanged();
    return c;
}

GridColumn* GridTableView::columnByName(const QString& name) const {
    for (GridColumn* c : columns_)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

GridColumn* GridTableView::columnByFieldName(const QString& name) const {
    for (GridColumn* c : columns_)
        if (c->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

QList<GridColumn*> GridTableView::visibleColumns() const {
    QList<GridColumn*> list;
    for (GridColumn* c : columns_)
        if (c->visible())
            list.append(c);
    return list;
}

void GridTableView::setFocusedColumn(GridColumn* column) {
    if (column && column->view() == this)
        setCurrentColumn(column->index());
}

int GridTableView::focusedRow() const {
    return model_->currentDisplayRow();
}

QList<int> GridTableView::exportRows() const {
    QList<int> rows;
    for (int r = 0; r < model_->rowCount(); ++r)
        rows.append(model_->datasetRow(r));
    return rows;
}

void GridTableView::setEditing(bool on) {
    editing_ = on;
    model_->setReadOnly(!on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void GridTableView::setColumnAutoWidth(bool on) {
    autoWidth_ = on;
    columnsChanged();
}

void GridTableView::applyBestFit() {
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    resizeColumnsToContents();
    for (GridColumn* c : columns_)
        c->width_ = columnWidth(c->index());
}

void GridTableView::setOnCustomDrawCell(CustomDrawCell handler) {
    customDraw_ = std::move(handler);
    viewport()->update();
}

CellStyle GridTableView::cellStyle(int displayRow, int column) const {
    const bool focused = displayRow >= 0 && displayRow == focusedRow();
    CellStyle style{palette().color(focused ? QPalette::HighlightedText : QPalette::Text),
                    palette().color(focused ? QPalette::Highlight : QPalette::Base)};
    if (customDraw_) {
        GridTableView* self = const_cast<GridTableView*>(this);
        runGuarded([&] { customDraw_(self, displayRow, self->column(column), style); });
    }
    return style;
}

void GridTableView::columnsChanged() {
    QList<ModelColumn> modelColumns;
    for (GridColumn* c : columns_) {
        ModelColumn m{c->fieldName_,      c->caption_,  c->checkBox_,        c->valueChecked_,
                      c->valueUnchecked_, c->readOnly_, c->headerAlignment_, {},
                      c->displayDecimals_, c->displayGrouped_};
        if (c->onValidate_)
            m.validate = [c](QVariant& value) { c->onValidate_(c, value); };
        modelColumns.append(m);
    }
    model_->setColumns(modelColumns);
    for (int i = 0; i < int(columns_.size()); ++i) {
        const GridColumn* c = columns_.at(i);
        setColumnHidden(i, !c->visible_);
        if (!autoWidth_ && c->width_ > 0)
            setColumnWidth(i, c->width_);
    }
    horizontalHeader()->setSectionResizeMode(autoWidth_ ? QHeaderView::Stretch : QHeaderView::Interactive);
    followDataset();
}

void GridTableView::sortChanged(GridColumn* sorted) {
    if (sorted->sortOrder_ == SortOrder::None) {
        model_->sortByColumn(-1, Qt::AscendingOrder);
        horizontalHeader()->setSortIndicatorShown(false);
        return;
    }
    for (GridColumn* c : columns_)
        if (c != sorted)
            c->sortOrder_ = SortOrder::None;
    const Qt::SortOrder order =
        sorted->sortOrder_ == SortOrder::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(sorted->index(), order);
    model_->sortByColumn(sorted->index(), order);
}

void GridTableView::titleClicked(int section) {
    GridColumn* c = column(section);
    if (!c)
        return;
    emit titleClick(c);
    if (columnSorting_)
        c->setSortOrder(c->sortOrder() == SortOrder::Ascending ? SortOrder::Descending
                                                               : SortOrder::Ascending);
}

QString GridTableView::emptyText() {
    return gridText(QStringLiteral("scxGridNoDataInfoText"), QStringLiteral("<No data to display>"));
}

void GridTableView::paintEvent(QPaintEvent* event) {
    DatasetTableView::paintEvent(event);
    if (model_->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop, emptyText());
}

void GridTableView::keyPressEvent(QKeyEvent* event) {
    // A space ticks the focused check box, as a click does.
    if (event->key() == Qt::Key_Space && focusedColumn() && focusedColumn()->checkBox()) {
        const QModelIndex index = currentIndex();
        if (index.isValid() && (model_->flags(index) & Qt::ItemIsUserCheckable)) {
            const bool checked = model_->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
            model_->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return;
        }
    }
    DatasetTableView::keyPressEvent(event);
}

// ---------------------------------------------------------------- GridBandedTableView

GridBandedTableView::GridBandedTableView(QWidget* parent) : GridTableView(parent) {
    auto* header = new BandedHeader(this);
    setHorizontalHeader(header);
    header->setHighlightSections(false);
    connectGuarded(header, &QHeaderView::sectionClicked, this, &GridBandedTableView::titleClicked);
}

int GridBandedTableView::addBand(const QString& caption) {
    bands_.append(caption);
    horizontalHeader()->viewport()->update();
    return int(bands_.size()) - 1;
}

void GridBandedTableView::setBandCaption(int band, const QString& caption) {
    if (band >= 0 && band < int(bands_.size()))
        bands_[band] = caption;
    horizontalHeader()->viewport()->update();
}

// ---------------------------------------------------------------- GridView

GridView::GridView(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
}

void GridView::addView(GridTableView* view) {
    view->setParent(this);
    views_.append(view);
    layout_->addWidget(view);
    if (!active_)
        setActiveView(view);
    else
        view->hide();
}

void GridView::setActiveView(GridTableView* view) {
    if (!views_.contains(view))
        return;
    for (GridTableView* v : views_)
        v->setVisible(v == view);
    active_ = view;
}

} // namespace ui
