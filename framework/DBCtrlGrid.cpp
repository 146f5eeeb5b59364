#include "framework/DBCtrlGrid.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

DBCtrlGrid::DBCtrlGrid(QWidget* parent) : QWidget(parent) {
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("ScrollBar"));
    scroll_->setFocusPolicy(Qt::NoFocus);
    ui::connectGuarded(scroll_, &QScrollBar::valueChanged, this, [this](int row) {
        if (syncing_)
            return;
        db::Dataset* ds = dataset();
        if (!ds || !ds->isOpen() || row == ds->currentIndex())
            return;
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
    watchDataset();
}

db::Dataset* DBCtrlGrid::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

void DBCtrlGrid::watchDataset() {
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
    rowCount_ = std::max(1, rows);
    updateGeometry();
    sync();
}

void DBCtrlGrid::addControl(QWidget* control, const QString& fieldName, int x, int width) {
    control->setParent(this);
    columns_ << Column{control, fieldName, x, width};
    panelHeight_ = std::max(panelHeight_, control->sizeHint().height() + 8);
    updateGeometry();
    sync();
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

int DBCtrlGrid::rowOfPanel(int panel) const {
    const db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || panel < 0 || panel >= rowCount_)
        return -1;
    const int row = top_ + panel;
    return row < ds->recordCount() ? row : -1;
}

void DBCtrlGrid::selectPanel(int panel) {
    db::Dataset* ds = dataset();
    const int row = rowOfPanel(panel);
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
        if (current < top_)
            top_ = current;
        else if (current >= top_ + rowCount_)
            top_ = current - rowCount_ + 1;
    }
    top_ = std::clamp(top_, 0, std::max(0, count - rowCount_));

    scroll_->setRange(0, std::max(0, count - 1));
    scroll_->setPageStep(rowCount_);
    scroll_->setValue(std::max(0, current));
    scroll_->setEnabled(count > 1);
    scroll_->setGeometry(width() - scroll_->sizeHint().width(), 0, scroll_->sizeHint().width(), height());

    const int panel = current - top_;
    for (const Column& c : std::as_const(columns_)) {
        if (!c.control)
            continue;
        if (current < 0) {
            c.control->hide();
            continue;
        }
        const int h = c.control->sizeHint().height();
        c.control->setGeometry(c.x, panel * panelHeight_ + (panelHeight_ - h) / 2, c.width, h);
        c.control->show();
    }
    syncing_ = false;
    update();
}

void DBCtrlGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int width = panelsWidth();
    const db::Dataset* ds = dataset();
    const int current = ds && ds->isOpen() ? ds->currentIndex() : -1;
    for (int panel = 0; panel < rowCount_; ++panel) {
        const QRect area(0, panel * panelHeight_, width, panelHeight_);
        const int row = rowOfPanel(panel);
        painter.fillRect(area, row >= 0 && row == current ? palette().midlight() : palette().window());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        if (row < 0 || row == current)
            continue;
        for (const Column& c : columns_) {
            if (!c.control)
                continue;
            const db::Field* field = ds->findField(c.fieldName);
            const QString text = field ? db::valueToText(ds->valueAt(row, field->index())) : QString();
            const int h = c.control->sizeHint().height();
            const QRect box(c.x, area.top() + (panelHeight_ - h) / 2, c.width, h);
            painter.fillRect(box, palette().base());
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                             text);
        }
    }
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int panel = at.y() / panelHeight_;
    ui::runGuarded([&] {
        selectPanel(panel);
        for (const Column& c : std::as_const(columns_))
            if (c.control && at.x() >= c.x && at.x() < c.x + c.width && c.control->isVisible()) {
                c.control->setFocus(Qt::MouseFocusReason);
                break;
            }
    });
}

void DBCtrlGrid::wheelEvent(QWheelEvent* event) {
    db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || ds->isEmpty() || event->angleDelta().y() == 0)
        return;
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
