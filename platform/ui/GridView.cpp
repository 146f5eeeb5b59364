/*
 * A grid whose columns are objects holding their own settings. Most column setters store a value
 * and call columnsChanged(), which rebuilds the model's column list and then applies visibility
 * and widths to the view. Cells are painted and edited through one delegate, which asks the view
 * for colours and the column for mask and button. A footer strip and an overlay of fixed columns
 * are placed by updateGeometries(), so they follow changes of size. GridView at the end holds
 * several such views and shows one at a time.
 */
#include "platform/ui/GridView.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"

#include <QCoreApplication>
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

// The key that clicks a cell editor's button, as the button does.
class ButtonKey : public QObject {
public:
    // Installed on the line edit of a cell editor. It takes the key before the line sees it, so
    // the key leaves no character in the text.
    ButtonKey(QObject* parent, int key, std::function<void()> press)
        : QObject(parent), key_(key), press_(std::move(press)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Only the bare key counts; with Shift, Ctrl or another modifier it reaches the line
            // edit as usual.
            if (k->key() == key_ && k->modifiers() == Qt::NoModifier) {
                // Queued because the press closes the editor that owns this filter and the watched
                // line; it runs once the key event has been dealt with.
                QMetaObject::invokeMethod(this, press_, Qt::QueuedConnection);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int key_;
    std::function<void()> press_;
};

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
        // The highlight gets the same colours as the base, so a selected cell keeps the colours
        // cellStyle() chose instead of the palette's selection colours.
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
            if (auto* line = qobject_cast<QLineEdit*>(editor);
                line && column && !column->editMask().isEmpty())
                line->setInputMask(column->editMask());
            return editor;
        }
        // The editor is a container, not a line edit. Its line is named "edit", and
        // setEditorData() and setModelData() recognise this kind of editor by finding a child of
        // that name.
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
        // The view gives the focus to the container; the proxy passes it on to the line so that
        // typing works at once.
        editor->setFocusProxy(line);
        // createEditor() is const, but the lambda emits a signal of the delegate later on, which
        // needs a non-const object.
        auto* self = const_cast<CellDelegate*>(this);
        const auto press = [self, editor, column] {
            // The editor is closed before the column's handler runs, so the handler does not work
            // underneath an open editor.
            emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
            column->clickButton();
        };
        connect(button, &QToolButton::clicked, self, press);
        // Key 0 means the button has no key. The filter is a child of the line and goes away with
        // the editor.
        if (column->buttonKey() != 0)
            line->installEventFilter(new ButtonKey(line, column->buttonKey(), press));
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
        // This is the plain editor with a column mask: the separators left over at the end are
        // dropped before the text reaches the model, as in DBEdit.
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
        // Column positions are relative to the viewport, painting is relative to the footer. With
        // the viewport at x 30 and the footer at x 1, a column at viewport position 100 starts at
        // 129 here.
        const int left = view_->viewport()->x() - x();
        for (GridColumn* c : view_->columns()) {
            if (!c->visible())
                continue;
            const QString text = view_->footerText(c);
            if (text.isEmpty())
                continue;
            const int x = left + view_->columnViewportPosition(c->index());
            // The text keeps 3 pixels free on both sides, hence 6 less in width.
            const QRect cell(x + 3, 0, view_->columnWidth(c->index()) - 6, height());
            painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    GridTableView* view_;
};

// Column titles below a row of band captions, each band spanning its columns.
class BandedHeader : public QHeaderView {
public:
    explicit BandedHeader(GridBandedTableView* view) : QHeaderView(Qt::Horizontal, view), view_(view) {
        // A header created by hand does not react to clicks by default, and without them no title
        // click would reach the view.
        setSectionsClickable(true);
    }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        // Twice the normal height: the captions take the upper half and the column titles the
        // lower one.
        size.setHeight(size.height() * 2);
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // In a header 40 high the title is painted from 20 downwards, which leaves the upper half
        // for paintEvent().
        QHeaderView::paintSection(painter, rect.adjusted(0, rect.height() / 2, 0, 0), logicalIndex);
    }

    void paintEvent(QPaintEvent* event) override {
        // The titles are painted first and the captions afterwards over the upper half. A column
        // whose band number is outside the view's list gets no caption above it.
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
    // The fallback is used only while no provider is installed; an installed provider receives it
    // and decides what to return.
    return textProvider() ? textProvider()(name, fallback) : fallback;
}

// ---------------------------------------------------------------- GridColumn

GridColumn::GridColumn(GridTableView* view) : QObject(view) {}

void GridColumn::setOnValidate(ValidateHandler handler) {
    onValidate_ = std::move(handler);
    // The model's column carries a validation function only when a handler is set, so setting or
    // removing one needs the list rebuilt.
    view()->columnsChanged();
}

void GridColumn::setOnButtonClick(ButtonClickHandler handler) {
    // The click handler is not part of what the model is told, so nothing is rebuilt here.
    onButtonClick_ = std::move(handler);
}

void GridColumn::clickButton() {
    // A column without a handler ignores the click; a failure inside the handler goes to the guard
    // and does not escape into the event loop.
    if (onButtonClick_)
        runGuarded([this] { onButtonClick_(this); });
}

GridTableView* GridColumn::view() const {
    // The constructor makes the view the parent, and the cast relies on this: a column must not be
    // given another parent.
    return static_cast<GridTableView*>(parent());
}

int GridColumn::index() const {
    // The position in columns_ is also the column number in the model and the header. It is
    // searched for on each call and is -1 for a column not in the list.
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
    // Once the header has the section, its actual width counts, including one the user dragged;
    // before that, the stored width is returned.
    return i >= 0 && view()->horizontalHeader()->count() > i ? view()->columnWidth(i) : width_;
}

void GridColumn::setWidth(int width) {
    // A width of 0 or less leaves the header's width alone, and under automatic width the value is
    // kept but not applied.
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

void GridColumn::setMoney(bool on) {
    money_ = on;
    view()->columnsChanged();
    // Money also changes how the footer writes the sum, and the strip is a separate widget that
    // has to be told to repaint.
    view()->footer()->update();
}

void GridColumn::setEditMask(const QString& mask) {
    // The mask is read when a cell editor is created, so an editor already open keeps the one it
    // has.
    editMask_ = mask;
}

void GridColumn::setFooterSum(bool on) {
    footerSum_ = on;
    // Turning a sum on or off may show or hide the whole strip, so the layout is redone and not
    // just the painting, unlike in setFooterFormat().
    view()->updateFooter();
}

void GridColumn::setFooterCount(bool on) {
    footerCount_ = on;
    view()->updateFooter();
}

void GridColumn::setFooterFormat(int decimals, bool grouped) {
    footerDecimals_ = decimals;
    footerGrouped_ = grouped;
    view()->footer()->update();
}

void GridColumn::setBand(int band) {
    band_ = band;
    view()->viewport()->update();
    view()->horizontalHeader()->viewport()->update();
}

db::Field* GridColumn::field() const {
    // The model resolves the field by column number, so the result depends on the column being in
    // the view's list.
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
    // The base constructor connected followDataset() to the same signal earlier, and Qt calls
    // slots in the order of connection: listeners of focusedRecordChanged find the current cell
    // already on the new row.
    connect(model_, &DatasetModel::currentRowChanged, this, &GridTableView::focusedRecordChanged);
    footer_ = new Footer(this);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->hide();
    // The footer's figures depend on the rows and its positions on column widths and scrolling, so
    // both kinds of change repaint it. A hidden strip is skipped, which spares it the passes over
    // the records.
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
    // Records are read by number, so summing does not move the dataset or trigger what follows a
    // move. Null values convert to 0 and leave the sum as it was.
    for (int row = 0; row < ds.recordCount(); ++row)
        sum += ds.valueAt(row, f->index()).toDouble();
    return sum;
}

int GridTableView::footerCount(const GridColumn* column) const {
    const db::Field* f = column ? column->field() : nullptr;
    if (!f)
        return 0;
    const db::Dataset& ds = f->dataset();
    int count = 0;
    // Only values that are not null count: 5 records with 2 nulls in this field give 3.
    for (int row = 0; row < ds.recordCount(); ++row)
        count += ds.valueAt(row, f->index()).isNull() ? 0 : 1;
    return count;
}

QString GridTableView::footerText(const GridColumn* column) const {
    // The count wins when a column has both count and sum switched on.
    if (column->footerCount())
        return QString::number(footerCount(column));
    if (!column->footerSum())
        return QString();
    if (column->money())
        return db::moneyText(footerSum(column));
    // A negative number means not set: footer 3 gives 3, footer -1 with display 0 gives 0, and -1
    // in both gives 2.
    const int decimals = column->footerDecimals() >= 0   ? column->footerDecimals()
                         : column->displayDecimals() >= 0 ? column->displayDecimals()
                                                          : 2;
    const QString text = db::floatToTextGrouped(footerSum(column), decimals);
    // The text is always built with groups; without grouping the separators are taken out again,
    // turning "1.234,50" into "1234,50" where the point separates thousands.
    return column->footerGrouped() ? text : QString(text).remove(db::formatSettings().thousandSeparator);
}

void GridTableView::updateFooter() {
    bool any = false;
    for (const GridColumn* c : columns_)
        any = any || c->footerSum_ || c->footerCount_;
    footer_->setVisible(any);
    // Run after the visibility is set, because it reserves room below the rows only for a footer
    // that is to be seen, and gives that room back otherwise.
    updateGeometries();
    footer_->update();
}

void GridTableView::updateGeometries() {
    if (placingFooter_)
        return;
    // The table places its headers by the viewport's left and top margins and sets the bottom one to 0:
    // the footer's room is added below afterwards, keeping the headers' margins.
    const int height = footer_ && footer_->isVisibleTo(this) ? fontMetrics().height() + 8 : 0;
    // Must run before the margins are read, since it sets the left and top ones for the headers;
    // reading them earlier would put back outdated values.
    DatasetTableView::updateGeometries();
    QMargins margins = viewportMargins();
    if (margins.bottom() != height) {
        margins.setBottom(height);
        // Changing the margins resizes the viewport, which can call updateGeometries() again. The
        // flag makes that inner call return at once.
        placingFooter_ = true;
        setViewportMargins(margins);
        placingFooter_ = false;
    }
    if (height > 0) {
        const QRect vp = viewport()->geometry();
        // QRect::bottom() is the last row inside the rectangle, so a viewport at y 24 with height
        // 100 ends at 123 and the footer starts at 124.
        footer_->setGeometry(frameWidth(), vp.bottom() + 1, width() - 2 * frameWidth(), height);
    }
    updateFixedColumns();
}

void GridTableView::setFixedColumns(int columns) {
    // Negative counts become 0. The overlay is created on the first call, even for 0, and reused
    // later, so the connections below are made only once.
    fixedColumns_ = std::max(0, columns);
    if (!fixed_) {
        fixed_ = new QTableView(this);
        fixed_->setObjectName(QStringLiteral("fixedColumns"));
        fixed_->setModel(model());
        // One selection: a click on a fixed cell makes its row the current one, as on the view.
        fixed_->setSelectionModel(selectionModel());
        // With the same delegate, and model columns numbered alike in both tables, the fixed cells
        // get the same colours as the cells they cover.
        fixed_->setItemDelegate(itemDelegate());
        fixed_->setSelectionBehavior(QAbstractItemView::SelectRows);
        fixed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The keyboard stays with the main view, whose key handling and current cell serve both
        // tables.
        fixed_->setFocusPolicy(Qt::NoFocus);
        fixed_->setFrameShape(QFrame::NoFrame);
        fixed_->verticalHeader()->hide();
        fixed_->horizontalHeader()->setSectionsClickable(false);
        fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The two vertical scroll bars drive each other. This does not loop, because setting a
        // scroll bar to the value it already has emits nothing.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
                &QScrollBar::setValue);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridTableView::updateFixedColumns);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridTableView::updateFixedColumns);
        connect(model_, &QAbstractItemModel::modelReset, this, &GridTableView::updateFixedColumns);
        connect(model_, &QAbstractItemModel::layoutChanged, this, &GridTableView::updateFixedColumns);
    }
    updateFixedColumns();
}

void GridTableView::updateFixedColumns() {
    if (!fixed_)
        return;
    int largura = 0;
    for (int c = 0; c < model()->columnCount(); ++c) {
        // Fixed columns are counted by position, hidden ones included: with 2 fixed columns and
        // the first hidden, only the second appears in the overlay.
        const bool fixa = c < fixedColumns_ && !isColumnHidden(c);
        fixed_->setColumnHidden(c, !fixa);
        if (fixa) {
            fixed_->setColumnWidth(c, columnWidth(c));
            largura += columnWidth(c);
        }
    }
    // Rows and header must be as high as in the view beneath, or the fixed cells would not line up
    // with their rows.
    fixed_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    const QRect vp = viewport()->geometry();
    // The overlay starts at the frame's inner edge, not at the viewport's top, so that its own
    // header covers the view's. With a frame of 1 and a viewport ending at 223, it is 223 high and
    // ends on the same row.
    fixed_->setGeometry(vp.left(), frameWidth(), largura, vp.bottom() + 1 - frameWidth());
    fixed_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    // Needed only while the columns beneath are scrolled.
    fixed_->setVisible(largura > 0 && horizontalScrollBar()->value() > 0);
}

GridTableView::~GridTableView() = default;

GridColumn* GridTableView::createColumn(const QString& name, const QString& fieldName,
                                        const QString& caption) {
    auto* c = new GridColumn(this);
    c->setObjectName(name);
    // The members are set directly, not through the setters, so that the model is rebuilt once,
    // after the column is in the list and has an index.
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
    // Field names are compared without regard to case, column names above with it; in both the
    // first match wins and nullptr means none.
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
    // A null column or one of another view is ignored, since its index would point at an unrelated
    // column here.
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
    // The model is switched as well as the triggers, because a space in a check box column writes
    // to the model without opening an editor.
    model_->setReadOnly(!on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void GridTableView::setColumnAutoWidth(bool on) {
    autoWidth_ = on;
    columnsChanged();
}

void GridTableView::applyBestFit() {
    // Stretched sections cannot be resized by code, so the mode has to change before the columns
    // are fitted.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    resizeColumnsToContents();
    // The fitted widths are stored in the columns; otherwise the next columnsChanged() would put
    // the earlier ones back.
    for (GridColumn* c : columns_)
        c->width_ = columnWidth(c->index());
}

void GridTableView::setOnCustomDrawCell(CustomDrawCell handler) {
    customDraw_ = std::move(handler);
    viewport()->update();
}

CellStyle GridTableView::cellStyle(int displayRow, int column) const {
    // The highlighted row is the dataset's current one, not the view's selection. The first test
    // keeps a row of -1 from matching when there is no current row.
    const bool focused = displayRow >= 0 && displayRow == focusedRow();
    CellStyle style{palette().color(focused ? QPalette::HighlightedText : QPalette::Text),
                    palette().color(focused ? QPalette::Highlight : QPalette::Base)};
    if (customDraw_) {
        // Painting is const while the handler takes a modifiable view. It runs for each cell
        // painted, starting from the palette's colours, and its failures go to the guard.
        GridTableView* self = const_cast<GridTableView*>(this);
        runGuarded([&] { customDraw_(self, displayRow, self->column(column), style); });
    }
    return style;
}

void GridTableView::columnsChanged() {
    QList<ModelColumn> modelColumns;
    for (GridColumn* c : columns_) {
        ModelColumn m{c->fieldName_,       c->caption_,       c->checkBox_,        c->valueChecked_,
                      c->valueUnchecked_,  c->readOnly_,      c->headerAlignment_, {},
                      c->displayDecimals_, c->displayGrouped_};
        m.money = c->money_;
        if (c->onValidate_)
            m.validate = [c](QVariant& value) { c->onValidate_(c, value); };
        modelColumns.append(m);
    }
    // The model gets its columns first: hiding a section or setting its width needs a header
    // section that exists.
    model_->setColumns(modelColumns);
    for (int i = 0; i < int(columns_.size()); ++i) {
        const GridColumn* c = columns_.at(i);
        setColumnHidden(i, !c->visible_);
        if (!autoWidth_ && c->width_ > 0)
            setColumnWidth(i, c->width_);
    }
    horizontalHeader()->setSectionResizeMode(autoWidth_ ? QHeaderView::Stretch : QHeaderView::Interactive);
    // The number of columns may have changed, so the current cell is placed again and its column
    // clamped to the new range.
    followDataset();
}

void GridTableView::sortChanged(GridColumn* sorted) {
    if (sorted->sortOrder_ == SortOrder::None) {
        // Column -1 stands for no sorting.
        model_->sortByColumn(-1, Qt::AscendingOrder);
        horizontalHeader()->setSortIndicatorShown(false);
        return;
    }
    // At most one column is sorted. The others are reset through the member, because
    // setSortOrder() would come back here with None and switch the sorting off.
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
    // The signal goes out before the sorting, so its handlers still see the old order, and a
    // change they make to it decides the direction chosen next.
    emit titleClick(c);
    // Clicks go from unsorted to ascending, then descending, then ascending again; a click does
    // not lead back to unsorted.
    if (columnSorting_)
        c->setSortOrder(c->sortOrder() == SortOrder::Ascending ? SortOrder::Descending
                                                               : SortOrder::Ascending);
}

QString GridTableView::emptyText() {
    return gridText(QStringLiteral("scxGridNoDataInfoText"),
                    QCoreApplication::translate("ui::GridTableView", "<Nenhum dado para exibir>"));
}

void GridTableView::paintEvent(QPaintEvent* event) {
    // The rows and grid are painted first, so the text for an empty grid lies on top of them.
    DatasetTableView::paintEvent(event);
    if (model_->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop, emptyText());
}

QModelIndex GridTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    if (!nextCellOnEnter_ || (cursorAction != MoveNext && cursorAction != MovePrevious))
        return DatasetTableView::moveCursor(cursorAction, modifiers);
    // Cell to cell over the focusable columns, on to the next (or back to the previous) row at the ends.
    const QModelIndex current = currentIndex();
    const int rows = model_->rowCount();
    const int columns = int(columns_.size());
    if (!current.isValid() || rows == 0 || columns == 0)
        return current;
    // With 3 columns, the middle one not focusable, and 2 rows, MoveNext goes from row 0 column 0
    // to column 2, then to row 1 column 0, then to its column 2, and stays there.
    const int step = cursorAction == MoveNext ? 1 : -1;
    int row = current.row();
    int col = current.column();
    // The number of cells bounds the search, so it ends even if no column can take the focus.
    for (int i = 0; i < rows * columns; ++i) {
        col += step;
        if (col >= columns) {
            col = 0;
            ++row;
        } else if (col < 0) {
            col = columns - 1;
            --row;
        }
        // Beyond the first or last row the cursor stays where it was; it does not wrap around.
        if (row < 0 || row >= rows)
            return current;
        const GridColumn* c = columns_.at(col);
        if (c->visible() && c->focusable())
            return model_->index(row, col);
    }
    return current;
}

void GridTableView::commitEditor() {
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The value is written while the editor still exists. The close that follows carries no
        // hint, so the current cell does not move on as it does after Enter.
        commitData(editor);
        DatasetTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GridTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    DatasetTableView::closeEditor(editor, hint);
    // Enter in a cell being edited commits it and goes on to the next cell.
    if (nextCellOnEnter_ && hint == QAbstractItemDelegate::SubmitModelCache) {
        // Tab in an editor comes with the hints for the next or previous item, which the base
        // class handles through moveCursor(); only Enter's hint has to be dealt with here.
        const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
        if (next.isValid() && next != currentIndex())
            setCurrentIndex(next);
    }
}

void GridTableView::keyPressEvent(QKeyEvent* event) {
    GridColumn* focused = focusedColumn();
    // The column's button key is tested first, so it takes precedence even if it is Enter or the
    // space bar.
    if (focused && focused->hasButton() && focused->buttonKey() != 0 && event->key() == focused->buttonKey() &&
        event->modifiers() == Qt::NoModifier) {
        focused->clickButton();
        return;
    }
    // While a cell is being edited, Enter belongs to the editor and the move happens in
    // closeEditor(). Here it is consumed even on the last cell, where moveCursor() returns the
    // current index.
    if (nextCellOnEnter_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState) {
        const QModelIndex next = moveCursor(MoveNext, event->modifiers());
        if (next.isValid() && next != currentIndex())
            setCurrentIndex(next);
        return;
    }
    // A space ticks the focused check box, as a click does.
    if (event->key() == Qt::Key_Space && focusedColumn() && focusedColumn()->checkBox()) {
        const QModelIndex index = currentIndex();
        // The model decides whether the box can be ticked; if it cannot, the space goes on to the
        // base class like any other key.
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
    // This replaces the header the base constructor had set up, together with its click
    // connection, so the settings and the connection to titleClicked() are made again for the new
    // one.
    setHorizontalHeader(header);
    header->setHighlightSections(false);
    connectGuarded(header, &QHeaderView::sectionClicked, this, &GridBandedTableView::titleClicked);
}

int GridBandedTableView::addBand(const QString& caption) {
    bands_.append(caption);
    horizontalHeader()->viewport()->update();
    // The number returned is what GridColumn::setBand() expects: the first band is 0.
    return int(bands_.size()) - 1;
}

void GridBandedTableView::setBandCaption(int band, const QString& caption) {
    // A number outside the list changes nothing; bands are created only by addBand().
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
    // The first view added becomes the active one and is shown; later ones stay hidden until
    // setActiveView() picks them.
    if (!active_)
        setActiveView(view);
    else
        view->hide();
}

void GridView::setActiveView(GridTableView* view) {
    // A view that was not added here, null included, is ignored, so the active one stays on the
    // screen.
    if (!views_.contains(view))
        return;
    for (GridTableView* v : views_)
        v->setVisible(v == view);
    active_ = view;
}

} // namespace ui
