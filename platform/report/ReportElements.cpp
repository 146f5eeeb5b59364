/*
 * Draws the elements of a band on a page: texts, pictures, lines and frames. Elements keep their
 * geometry in millimetres, while paint() works on a rectangle in page units, so the two are
 * converted with kUnitsPerMm. A text bound to a field is not stored: text() reads the dataset's
 * current row at each call. Measuring and painting must therefore happen with the same row
 * current, or a stretching memo gets the height of another row's text.
 */
#include "platform/report/ReportElements.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace report {

namespace {

int alignmentFlags(Align alignment) {
    switch (alignment) {
    case Align::Right:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The style hint lets Qt choose another sans serif face where Arial is not installed.
QFont defaultFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    return font;
}

} // namespace

Element::Element(Band* band) : QObject(band) {}

Band* Element::band() const {
    return static_cast<Band*>(parent());
}

Report* Element::report() const {
    return band()->report();
}

void Element::setGeometry(double left, double top, double width, double height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

TextElement::TextElement(Band* band) : Element(band), m_font(defaultFont()) {}

QFont TextElement::pageFont() const {
    QFont font = m_font;
    // pointSizeF() is -1 for a font set in pixels, which then counts as 10 points. Those become 10
    // * 25.4 / 72 * 100 = 352.8, rounded to 353 units.
    const double points = m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 10.0;
    // Pixel sizes in page units keep text and geometry in one scale whatever the device.
    font.setPixelSize(std::max(1, qRound(points * 25.4 / 72.0 * kUnitsPerMm)));
    // Unhinted metrics are the same on screen, printer and PDF, so measured widths hold everywhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TextElement::textWidth(const QString& text) const {
    return QFontMetricsF(pageFont()).horizontalAdvance(text) / kUnitsPerMm;
}

QRectF TextElement::textRect(const QRectF& rect, const QString& text) const {
    const QFontMetricsF metrics(pageFont());
    const double height = std::max(rect.height(), metrics.height());
    // Only the vertical place comes from the element here. Page coordinates count from the paper's
    // edge, so the area starts at the left margin: with 10 mm margins on upright A4 it runs from
    // 1000 to 20000.
    if (m_alignToBand) {
        const Report* r = report();
        return QRectF(r->page().margins.left() * kUnitsPerMm, rect.top(), r->bandWidth() * kUnitsPerMm,
                      height);
    }
    if (m_fixedWidth)
        return QRectF(rect.left(), rect.top(), rect.width(), height);
    // The area is as wide as the text. In an element from 0 to 2000, a text 600 wide starts at 0,
    // at 1400 when right-aligned and at 700 when centred.
    const double width = metrics.horizontalAdvance(text);
    double x = rect.left();
    if (m_alignment == Align::Right)
        x = rect.right() - width;
    else if (m_alignment == Align::Center)
        x = rect.center().x() - width / 2;
    return QRectF(x, rect.top(), width, height);
}

void TextElement::paint(QPainter& painter, const QRectF& rect) const {
    const QString content = text();
    const QRectF area = textRect(rect, content);
    if (!m_transparent)
        painter.fillRect(area, m_color);
    painter.setFont(pageFont());
    painter.setPen(m_textColor);
    painter.drawText(area, alignmentFlags(m_alignment) | Qt::AlignTop | Qt::TextSingleLine, content);
}

Label::Label(Band* band, const QString& text) : TextElement(band), m_text(text) {}

DataField::DataField(Band* band, const QString& fieldName) : TextElement(band), m_fieldName(fieldName) {}

// Destroying the field's own dataset clears the QPointer, and the field then reads the report's
// dataset.
db::Dataset* DataField::dataset() const {
    return m_dataset ? m_dataset.data() : report()->dataset();
}

void DataField::setDataset(db::Dataset* dataset) {
    m_dataset = dataset;
}

QVariant DataField::value() const {
    db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return QVariant();
    return ds->fieldByName(m_fieldName).value();
}

QString DataField::text() const {
    // Without a row the formatter is still called, with an invalid QVariant, and must cope with
    // it.
    const QVariant v = value();
    return m_formatter ? m_formatter(v) : db::valueToText(v);
}

Memo::Memo(Band* band) : TextElement(band) {}

db::Dataset* Memo::dataset() const {
    return m_dataset ? m_dataset.data() : report()->dataset();
}

void Memo::setDataset(db::Dataset* dataset) {
    m_dataset = dataset;
}

QString Memo::text() const {
    // A field name takes precedence over the fixed text, which is not used even when the dataset
    // has no row.
    if (m_fieldName.isEmpty())
        return m_text;
    db::Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return QString();
    return db::valueToText(ds->fieldByName(m_fieldName).value());
}

double Memo::requiredHeight() const {
    if (!m_stretch)
        return height();
    // Measures with the width, font and word wrap that paint() uses, so the lines counted are
    // those drawn; the huge height leaves the text room to grow. A result of 1240 units makes a 5
    // mm memo 12.4 mm high, one of 300 leaves it at 5.
    const QFontMetricsF metrics(pageFont());
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, width() * kUnitsPerMm, 1e9),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
    return std::max(height(), needed.height() / kUnitsPerMm);
}

void Memo::paint(QPainter& painter, const QRectF& rect) const {
    // The background fills the whole rectangle; band alignment and a width that follows the text
    // have no effect on a memo.
    if (!transparent())
        painter.fillRect(rect, color());
    painter.setFont(pageFont());
    painter.setPen(textColor());
    int flags = Qt::AlignLeft;
    if (alignment() == Align::Right)
        flags = Qt::AlignRight;
    else if (alignment() == Align::Center)
        flags = Qt::AlignHCenter;
    painter.drawText(rect, flags | Qt::AlignTop | Qt::TextWordWrap, text());
}

SysData::SysData(Band* band, SysDataKind kind) : TextElement(band), m_kind(kind) {}

QString SysData::text() const {
    const Report* r = report();
    const db::FormatSettings& fs = db::formatSettings();
    const QDateTime when = r->printDateTime();
    QString value;
    switch (m_kind) {
    case SysDataKind::DateTime:
        value = when.toString(m_format.isEmpty() ? fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat
                                                 : m_format);
        break;
    case SysDataKind::Date:
        value = when.toString(m_format.isEmpty() ? fs.shortDateFormat : m_format);
        break;
    case SysDataKind::Time:
        value = when.toString(m_format.isEmpty() ? fs.longTimeFormat : m_format);
        break;
    case SysDataKind::PageNumber:
        value = QString::number(r->currentPageNumber());
        break;
    }
    return m_prefix + value;
}

Image::Image(Band* band) : Element(band) {}

void Image::paint(QPainter& painter, const QRectF& rect) const {
    if (m_picture.isNull())
        return;
    if (m_stretch) {
        painter.drawImage(rect, m_picture);
        return;
    }
    // An image without a resolution counts as 96 dots per inch. At 4 dots per millimetre, 200
    // pixels take 50 mm, or 5000 units.
    const double dotsPerMm = m_picture.dotsPerMeterX() > 0 ? m_picture.dotsPerMeterX() / 1000.0 : 96 / 25.4;
    const QSizeF size(m_picture.width() / dotsPerMm * kUnitsPerMm,
                      m_picture.height() / dotsPerMm * kUnitsPerMm);
    // The image may be larger than the element, so it is clipped; save and restore keep that clip
    // from cutting off elements painted later.
    painter.save();
    painter.setClipRect(rect);
    painter.drawImage(QRectF(rect.topLeft(), size), m_picture);
    painter.restore();
}

Shape::Shape(Band* band, ShapeKind kind) : Element(band), m_kind(kind) {}

void Shape::paint(QPainter& painter, const QRectF& rect) const {
    QPen pen(m_penColor, m_penWidth * kUnitsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so moving the path in by half the pen keeps frames and
    // outer lines inside the rectangle: 12.5 units for the default 0.25 mm.
    const double half = m_penWidth * kUnitsPerMm / 2;
    switch (m_kind) {
    case ShapeKind::HorizontalLine:
        painter.drawLine(QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y()));
        break;
    case ShapeKind::VerticalLine:
        painter.drawLine(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
        break;
    case ShapeKind::Rectangle:
        painter.drawRect(rect.adjusted(half, half, -half, -half));
        break;
    case ShapeKind::TopAndBottomLines:
        painter.drawLine(QPointF(rect.left(), rect.top() + half), QPointF(rect.right(), rect.top() + half));
        painter.drawLine(QPointF(rect.left(), rect.bottom() - half),
                         QPointF(rect.right(), rect.bottom() - half));
        break;
    }
}

} // namespace report
