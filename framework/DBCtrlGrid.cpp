/*
 * Shows a dataset as a stack of equal panels, using a single set of live controls for the current
 * row and painted text for the rest. The dataset's current row is the shared state: clicks, the
 * wheel and the scroll bar post any pending edit and move it, and the dataset's signals then lead
 * to sync(). That method picks the first visible row, sets the scroll bar and places the controls,
 * and paintEvent() draws what they do not cover. Columns held at the left edge get their offset
 * from the surrounding scroll area, found when the grid is shown.
 */
#include "framework/DBCtrlGrid.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QWheelEvent>
#include <algorithm>

DBCtrlGrid::DBCtrlGrid(QWidget* parent) : QWidget(parent) {
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("ScrollBar"));
    scroll_->setFocusPolicy(Qt::NoFocus);
    ui::connectGuarded(scroll_, &QScrollBar::valueChanged, this, [this](int row) {
        // sync() sets the bar's range and value itself; without this test those changes would come
        // back as requests to move the dataset.
        if (syncing_)
            return;
        db::Dataset* ds = dataset();
        if (!ds || !ds->isOpen() || row == ds->currentIndex())
            return;
        // The edit has to be posted while its row is still the current one.
        ui::DataSource::updateRecord(ds);
        ds->moveTo(row);
    });
    sync();
}

void DBCtrlGrid::setDataSource(ui::DataSource* source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &ui::DataSource::datasetChanged, this, &DBCtrlGrid::watchDataset);
    // The source can also change its dataset later, so the same method serves both the first
    // connection and each datasetChanged.
    watchDataset();
}

db::Dataset* DBCtrlGrid::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

void DBCtrlGrid::watchDataset() {
    // Connections to the previous dataset go first; otherwise it would keep triggering sync(), and
    // watching one dataset twice would double the work.
    for (const QMetaObject::Connection& c : std::as_const(connections_))
        disconnect(c);
    connections_.clear();
    if (db::Dataset* ds = dataset()) {
        connections_ << connect(ds, &db::Dataset::scrolled, this, &DBCtrlGrid::sync)
                     << connect(ds, &db::Dataset::layoutChanged, this, &DBCtrlGrid::sync)
                     << connect(ds, &db::Dataset::stateChanged, this, &DBCtrlGrid::sync)
                     << connect(ds, &db::Dataset::dataChanged, this, [this] { update(); });
    }
    sync();
}

void DBCtrlGrid::setRowCount(int rows) {
    // At least one row, because panelsInView() clamps between 1 and this number and needs a valid
    // range.
    rowCount_ = std::max(1, rows);
    updateGeometry();
    sync();
}

void DBCtrlGrid::addControl(QWidget* control, const QString& fieldName, int x, int width, TextOf textOf) {
    control->setParent(this);
    columns_ << Column{control, fieldName, x, width, std::move(textOf)};
    // All panels share the height of the tallest control plus 8 pixels, and it never shrinks: from
    // the initial 28, a control 24 high raises it to 32.
    panelHeight_ = std::max(panelHeight_, control->sizeHint().height() + 8);
    updateGeometry();
    sync();
}

void DBCtrlGrid::setFixedColumns(int columns, const QList<QWidget*>& withThem) {
    fixedColumns_ = std::max(0, columns);
    fixedWidgets_.clear();
    for (QWidget* w : withThem) {
        // An opaque background lets these widgets hide what scrolls beneath them.
        w->setAutoFillBackground(true);
        fixedWidgets_ << FixedWidget{w, w->x()};
    }
    sync();
}

int DBCtrlGrid::hiddenLeft(const QWidget* w) const {
    if (!page_ || !w || !page_->viewport()->isAncestorOf(w))
        return 0;
    // A widget whose left edge lies at -120 in the viewport has 120 pixels hidden; one at or right
    // of the edge gives 0.
    return std::max(0, -w->mapTo(page_->viewport(), QPoint(0, 0)).x());
}

int DBCtrlGrid::columnX(int column) const {
    const Column& c = columns_[column];
    // With the grid scrolled 120 pixels to the left, a fixed column at x 10 is placed at 130,
    // which is again 10 pixels from the visible edge.
    return column < fixedColumns_ ? c.x + hiddenLeft(this) : c.x;
}

void DBCtrlGrid::placeFixed() {
    for (const FixedWidget& f : std::as_const(fixedWidgets_))
        if (f.widget) {
            f.widget->move(f.x + hiddenLeft(f.widget), f.widget->y());
            f.widget->raise();
        }
}

QString DBCtrlGrid::textAt(int row, int column) const {
    if (column < 0 || column >= columns_.size())
        return QString();
    const Column& c = columns_[column];
    if (c.fieldName.isEmpty()) {
        const auto* label = qobject_cast<const QLabel*>(c.control.data());
        // A label's text may hold link markup, so only its plain text is returned for painting.
        return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QString();
    }
    const db::Dataset* ds = dataset();
    const db::Field* field = ds ? ds->findField(c.fieldName) : nullptr;
    if (!field)
        return QString();
    const QVariant value = ds->valueAt(row, field->index());
    // An explicit text function takes precedence over the lookup list and the general conversion.
    if (c.textOf)
        return c.textOf(value);
    // A lookup box shows its list's text for the key.
    if (const auto* lookup = qobject_cast<const ui::LookupCombo*>(c.control.data()))
        return lookup->textOfKey(value);
    return db::valueToText(value);
}

int DBCtrlGrid::panelsWidth() const {
    int right = 0;
    for (const Column& c : columns_)
        right = std::max(right, c.x + c.width);
    return right + 6;
}

QSize DBCtrlGrid::sizeHint() const {
    return QSize(panelsWidth() + scroll_->sizeHint().width(), rowCount_ * panelHeight_);
}

// Room for two panels at least, so that a row is never edited alone in view.
QSize DBCtrlGrid::minimumSizeHint() const {
    return QSize(sizeHint().width(), std::min(rowCount_, 2) * panelHeight_);
}

int DBCtrlGrid::panelsInView() const {
    // With 28-pixel panels and at most 8 rows, a height of 100 gives 3 panels, 250 gives 8, and 20
    // still gives 1.
    return std::clamp(height() / panelHeight_, 1, rowCount_);
}

int DBCtrlGrid::rowOfPanel(int panel) const {
    const db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || panel < 0 || panel >= panelsInView())
        return -1;
    const int row = top_ + panel;
    return row < ds->recordCount() ? row : -1;
}

void DBCtrlGrid::selectPanel(int panel) {
    db::Dataset* ds = dataset();
    const int row = rowOfPanel(panel);
    // A click on the current panel stops here, so it does not post the edit in progress.
    if (!ds || row < 0 || row == ds->currentIndex())
        return;
    ui::DataSource::updateRecord(ds);
    ds->moveTo(row);
}

void DBCtrlGrid::sync() {
    syncing_ = true;
    db::Dataset* ds = dataset();
    const int count = ds && ds->isOpen() ? std::max(0, ds->recordCount()) : 0;
    const int current = count > 0 ? ds->currentIndex() : -1;
    if (current >= 0) {
        // The view scrolls only as far as needed: with 5 panels and top_ at 0, current row 7 makes
        // top_ 3, putting that row on the last panel.
        if (current < top_)
            top_ = current;
        else if (current >= top_ + panelsInView())
            top_ = current - panelsInView() + 1;
    }
    // When rows disappear or the grid grows, top_ is pulled back so that no panel stays empty
    // while rows remain above: 10 rows in 5 panels allow 5 at most.
    top_ = std::clamp(top_, 0, std::max(0, count - panelsInView()));

    // The bar's value is the current row, not the top one, so its range runs to the last row.
    scroll_->setRange(0, std::max(0, count - 1));
    scroll_->setPageStep(panelsInView());
    scroll_->setValue(std::max(0, current));
    scroll_->setEnabled(count > 1);
    scroll_->setGeometry(width() - scroll_->sizeHint().width(), 0, scroll_->sizeHint().width(), height());

    const int panel = current - top_;
    const int fixedRight = fixedEdge();
    for (int i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        // The pointer clears itself when a control is destroyed; its column stays in the list so
        // that column numbers do not shift.
        if (!c.control)
            continue;
        // A control that scrolled under the fixed columns is painted as the other panels are.
        if (current < 0 || (i >= fixedColumns_ && c.x < fixedRight)) {
            c.control->hide();
            continue;
        }
        const int h = c.control->sizeHint().height();
        // The control is centred in its panel: 22 pixels high on panel 2 of height 28, it starts
        // at y 59.
        c.control->setGeometry(columnX(i), panel * panelHeight_ + (panelHeight_ - h) / 2, c.width, h);
        c.control->show();
        if (i < fixedColumns_)
            c.control->raise();
    }
    placeFixed();
    syncing_ = false;
    update();
}

void DBCtrlGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int width = panelsWidth();
    const db::Dataset* ds = dataset();
    const int current = ds && ds->isOpen() ? ds->currentIndex() : -1;
    const int left = hiddenLeft(this);
    const int fixedRight = fixedEdge();
    for (int panel = 0; panel < panelsInView(); ++panel) {
        const QRect area(0, panel * panelHeight_, width, panelHeight_);
        const int row = rowOfPanel(panel);
        // The row test matters with no current row: an empty panel and current are then both -1
        // and would match.
        const QBrush background = row >= 0 && row == current ? palette().midlight() : palette().window();
        painter.fillRect(area, background);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        if (row < 0)
            continue;
        // The scrolling columns first, then the fixed ones over them.
        for (const bool fixed : {false, true}) {
            // One pixel less than the panel's height keeps the separator line drawn above.
            if (fixed && fixedColumns_ > 0)
                painter.fillRect(QRect(left, area.top(), fixedRight - left, panelHeight_ - 1), background);
            for (int i = 0; i < columns_.size(); ++i) {
                const Column& c = columns_[i];
                // On the current row a visible control shows itself; one hidden under the fixed
                // columns is still painted as text, so its cell does not vanish between passes.
                if (!c.control || (i < fixedColumns_) != fixed || (row == current && c.control->isVisible()))
                    continue;
                const int h = c.control->sizeHint().height();
                const QRect box(columnX(i), area.top() + (panelHeight_ - h) / 2, c.width, h);
                const QString text = textAt(row, i);
                if (c.fieldName.isEmpty()) {
                    painter.setPen(palette().color(QPalette::Link));
                    painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
                    continue;
                }
                painter.fillRect(box, palette().base());
                painter.setPen(palette().color(QPalette::Mid));
                // A one-pixel pen draws a rectangle one pixel beyond its size, hence the
                // reduction.
                painter.drawRect(box.adjusted(0, 0, -1, -1));
                painter.setPen(palette().color(QPalette::Text));
                const auto* edit = qobject_cast<const QLineEdit*>(c.control.data());
                // Painted text follows the line edit's horizontal alignment, so values stay in
                // line when the controls move to another row.
                const Qt::Alignment align =
                    edit ? (edit->alignment() & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
                painter.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | align | Qt::TextSingleLine,
                                 text);
            }
        }
    }
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int panel = at.y() / panelHeight_;
    ui::runGuarded([&] {
        // The row is selected first, so that the search below finds the controls at their new
        // place and the clicked one gets the focus.
        selectPanel(panel);
        const int fixedRight = fixedEdge();
        for (int i = 0; i < columns_.size(); ++i) {
            const Column& c = columns_[i];
            const int x = columnX(i);
            // Fixed columns come first in the list and have been tried by now; a scrolling column
            // beneath them must not take the click.
            if (i >= fixedColumns_ && at.x() < fixedRight)
                break;
            if (c.control && at.x() >= x && at.x() < x + c.width && c.control->isVisible()) {
                c.control->setFocus(Qt::MouseFocusReason);
                break;
            }
        }
    });
}

void DBCtrlGrid::wheelEvent(QWheelEvent* event) {
    db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || ds->isEmpty() || event->angleDelta().y() == 0)
        return;
    // Each wheel event moves one row, whatever its angle; turning up goes to the previous row.
    const int step = event->angleDelta().y() > 0 ? -1 : 1;
    ui::runGuarded([&] {
        ui::DataSource::updateRecord(ds);
        ds->moveTo(ds->currentIndex() + step);
    });
}

void DBCtrlGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sync();
}

void DBCtrlGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once found, the page is kept, so later shows do not connect to its scroll bar again.
    if (page_)
        return;
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            page_ = area;
            // Sideways scrolling changes the offset of the fixed columns, so everything is placed
            // anew.
            connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DBCtrlGrid::sync);
            break;
        }
    sync();
}

int DBCtrlGrid::fixedEdge() const {
    if (fixedColumns_ <= 0 || columns_.isEmpty())
        return 0;
    // The count is capped, as columns may be declared fixed before they are added. The last fixed
    // one sets the edge: x 10, width 80 and 120 hidden pixels give 214 with the 4-pixel gap, so a
    // scrolling column at x 200 counts as covered.
    const Column& last = columns_[std::min(fixedColumns_, int(columns_.size())) - 1];
    return last.x + last.width + 4 + hiddenLeft(this);
}
