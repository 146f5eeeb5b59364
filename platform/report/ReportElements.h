#pragma once

#include "platform/db/Dataset.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>

class QPainter;

namespace report {

class Band;
class Report;

// Report geometry is in millimetres; pages are drawn in hundredths of a millimetre ("units").
inline constexpr double kUnitsPerMm = 100.0;

enum class Align { Left, Right, Center };

// Something printed in a band: its place is relative to the band's top left corner, in millimetres.
// Elements are children of their band; deleting one removes it from the band.
class Element : public QObject {
    Q_OBJECT
public:
    Band* band() const;
    Report* report() const;

    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    double right() const { return m_left + m_width; }
    void setLeft(double mm) { m_left = mm; }
    void setTop(double mm) { m_top = mm; }
    void setWidth(double mm) { m_width = mm; }
    void setHeight(double mm) { m_height = mm; }
    void setGeometry(double left, double top, double width, double height);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The height the element takes with the current row (a stretching memo grows past its own).
    virtual double requiredHeight() const { return m_height; }
    // Draws the element into `rect` (units) of the page being generated.
    virtual void paint(QPainter& painter, const QRectF& rect) const = 0;

protected:
    explicit Element(Band* band);

private:
    double m_left = 0;
    double m_top = 0;
    double m_width = 20;
    double m_height = 5;
    bool m_visible = true;
};

// An element that prints one text in a font.
class TextElement : public Element {
    Q_OBJECT
public:
    // The text printed for the current row and page.
    virtual QString text() const = 0;

    const QFont& font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    void setFontSize(double points) { m_font.setPointSizeF(points); }
    void setBold(bool bold) { m_font.setBold(bold); }

    Align alignment() const { return m_alignment; }
    void setAlignment(Align alignment) { m_alignment = alignment; }
    // Aligned to the band's edges instead of the element's own.
    bool alignToBand() const { return m_alignToBand; }
    void setAlignToBand(bool on) { m_alignToBand = on; }
    // Off: the width follows the text, anchored at the edge or centre that the alignment names.
    bool fixedWidth() const { return m_fixedWidth; }
    void setFixedWidth(bool on) { m_fixedWidth = on; }
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on) { m_transparent = on; }
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    const QColor& textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

    // Width of a text in this element's font, in millimetres.
    double textWidth(const QString& text) const;
    // The font as it is drawn on pages (pixel size in units).
    QFont pageFont() const;

    void paint(QPainter& painter, const QRectF& rect) const override;

protected:
    explicit TextElement(Band* band);
    // Where the text goes, given the element's rectangle (units) on the page.
    QRectF textRect(const QRectF& rect, const QString& text) const;

private:
    QFont m_font;
    Align m_alignment = Align::Left;
    bool m_alignToBand = false;
    bool m_fixedWidth = true;
    bool m_transparent = true;
    QColor m_color = Qt::white;
    QColor m_textColor = Qt::black;
};

// A fixed text (a caption).
class Label : public TextElement {
    Q_OBJECT
public:
    explicit Label(Band* band, const QString& text = QString());
    QString text() const override { return m_text; }
    void setText(const QString& text) { m_text = text; }

private:
    QString m_text;
};

// A field of a dataset (the report's unless one is given); its text is the module's value-to-text of the
// field's value, or what the formatter makes of it.
class DataField : public TextElement {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const QVariant&)>;
    explicit DataField(Band* band, const QString& fieldName = QString());

    const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name) { m_fieldName = name; }
    db::Dataset* dataset() const;
    void setDataset(db::Dataset* dataset);
    void setFormatter(Formatter formatter) { m_formatter = std::move(formatter); }

    // The field's value in the current row; Null when the dataset is closed or empty.
    QVariant value() const;
    QString text() const override;

private:
    QString m_fieldName;
    QPointer<db::Dataset> m_dataset;
    Formatter m_formatter;
};

// A text of several lines, word-wrapped in its width; with stretch on it grows downwards to hold its
// whole text and its band grows with it. Bound to a field when it has a field name.
class Memo : public TextElement {
    Q_OBJECT
public:
    explicit Memo(Band* band);

    QString text() const override;
    void setText(const QString& text) { m_text = text; }
    const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name) { m_fieldName = name; }
    db::Dataset* dataset() const;
    void setDataset(db::Dataset* dataset);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

    double requiredHeight() const override;
    void paint(QPainter& painter, const QRectF& rect) const override;

private:
    QString m_text;
    QString m_fieldName;
    QPointer<db::Dataset> m_dataset;
    bool m_stretch = true;
};

// What the report knows while printing: the date and time of printing and the page number.
enum class SysDataKind { DateTime, Date, Time, PageNumber };

class SysData : public TextElement {
    Q_OBJECT
public:
    explicit SysData(Band* band, SysDataKind kind = SysDataKind::DateTime);

    SysDataKind kind() const { return m_kind; }
    void setKind(SysDataKind kind) { m_kind = kind; }
    // Printed before the value.
    const QString& prefix() const { return m_prefix; }
    void setPrefix(const QString& text) { m_prefix = text; }
    // Qt date-time pattern for the date and time kinds; empty: the module's short date and long time.
    const QString& displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& pattern) { m_format = pattern; }

    QString text() const override;

private:
    SysDataKind m_kind;
    QString m_prefix;
    QString m_format;
};

// A picture; stretched to the element's rectangle, or at its own physical size.
class Image : public Element {
    Q_OBJECT
public:
    explicit Image(Band* band);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture) { m_picture = picture; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }

    void paint(QPainter& painter, const QRectF& rect) const override;

private:
    QImage m_picture;
    bool m_stretch = true;
};

enum class ShapeKind { HorizontalLine, VerticalLine, Rectangle, TopAndBottomLines };

// A line or a frame. A horizontal line runs across the middle of the element's height, a vertical one
// down the middle of its width.
class Shape : public Element {
    Q_OBJECT
public:
    explicit Shape(Band* band, ShapeKind kind = ShapeKind::HorizontalLine);

    ShapeKind kind() const { return m_kind; }
    void setKind(ShapeKind kind) { m_kind = kind; }
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double mm) { m_penWidth = mm; }
    const QColor& penColor() const { return m_penColor; }
    void setPenColor(const QColor& color) { m_penColor = color; }

    void paint(QPainter& painter, const QRectF& rect) const override;

private:
    ShapeKind m_kind;
    double m_penWidth = 0.25;
    QColor m_penColor = Qt::black;
};

} // namespace report
