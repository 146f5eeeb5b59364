/*
 * Implements a numeric line edit whose value is stored only as its text: Value() parses that text
 * and fixedText() produces it. A key press first runs the key handler, then applyKey(), where
 * filterCharacter() accepts, alters or refuses a typed character, and last a check that restores
 * the earlier text if the value is no longer finite. Without the focus, paintEvent() draws
 * formattedText() in place of the raw text. The decimal separator is read from the shared format
 * settings at each use.
 */
#include "platform/ui/NumEdit.h"

#include "platform/db/FormatSettings.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

QChar decimalSeparator() {
    return db::formatSettings().decimalSeparator;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Switching windows or opening a popup does not count as entering the box, so focusInEvent() then
// neither reformats a half-typed value nor selects it again.
bool outsideTheWindow(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : CustomEdit(parent) {
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Keeps the digits and the first decimal separator and skips all other characters. With a comma as
// the separator, "-1.234,56" is reduced to "1234.56" and gives -1234.56.
double TNumEdit::Value() const {
    const QString current = text();
    // The placeholder a box without a value shows at design time.
    if (!objectName().isEmpty() && current == objectName())
        return 0;
    const QChar separator = decimalSeparator();
    QString kept;
    bool separatorKept = false;
    for (const QChar c : current) {
        if (isDigit(c)) {
            kept += c;
        } else if (c == separator && !separatorKept) {
            kept += QLatin1Char('.');
            separatorKept = true;
        }
    }
    // The added zero lets incomplete text parse: nothing kept gives 0, and ".5" is read as "0.5".
    // A minus counts only as the first character of the text, and a lone minus gives plain 0.
    double value = (QLatin1Char('0') + kept).toDouble();
    if (!kept.isEmpty() && current.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

QString TNumEdit::fixedText(double value) const {
    QString text = QString::number(value, 'f', m_decimals);
    // A value that rounds to zero loses its sign: -0.001 with two decimals is first "-0.00" and
    // ends as "0.00".
    if (text.startsWith(QLatin1Char('-')) && !std::any_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('1') && c <= QLatin1Char('9');
        }))
        text.remove(0, 1);
    text.replace(QLatin1Char('.'), decimalSeparator());
    return text;
}

void TNumEdit::setValue(double value) {
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // Rewriting the text rounds the stored value: going from two decimals to one turns 1.26 into
    // 1.3, and going back gives 1.30.
    m_decimals = std::clamp(decimals, 0, 15);
    setValue(Value());
}

void TNumEdit::setShowSeparator(bool on) {
    m_showSeparator = on;
    // The text itself does not change, so the repaint has to be requested here.
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    QLineEdit::setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

QString TNumEdit::formattedText() const {
    return m_showSeparator ? db::floatToTextGrouped(Value(), m_decimals) : fixedText(Value());
}

bool TNumEdit::wholeTextSelected() const {
    return hasSelectedText() && selectedText() == text();
}

bool TNumEdit::exitAllowed() {
    const double value = Value();
    // Both limits at 0 switch the check off; otherwise both ends belong to the range.
    if ((m_minValue == 0 && m_maxValue == 0) || (m_minValue <= value && value <= m_maxValue)) {
        update();
        return true;
    }
    if (m_onOutOfRange)
        runGuarded([this] {
            // The handler is called through a copy, so it may replace m_onOutOfRange while it is
            // running.
            const Handler handler = m_onOutOfRange;
            handler(this);
        });
    else
        QApplication::beep();
    // Also reached when the handler throws, because runGuarded() lets no exception out.
    selectAll();
    return false;
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    const bool entering = !outsideTheWindow(event);
    // The group separators go while the value is edited.
    if (entering)
        setText(fixedText(Value()));
    CustomEdit::focusInEvent(event);
    if (entering) {
        selectAll();
        // The focus arrives before the mouse press, whose standard handling would drop the
        // selection just made. The flag makes mousePressEvent() select the text again, once.
        m_selectOnClick = event->reason() == Qt::MouseFocusReason;
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    CustomEdit::focusOutEvent(event);
    update();
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    CustomEdit::mousePressEvent(event);
    // The click that gave the box the focus selects the whole text rather than placing the caret.
    if (m_selectOnClick) {
        m_selectOnClick = false;
        selectAll();
    }
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    if (m_onKeyDown)
        runGuarded([&] { m_onKeyDown(this, event); });
    // Saved after the handler has run, so refusing the key does not undo a text the handler has
    // set.
    const QString before = text();
    const int position = cursorPosition();
    applyKey(event);
    // More digits than a double holds (typed or pasted) would make the value infinite: the key is refused.
    if (!std::isfinite(Value())) {
        setText(before);
        setCursorPosition(position);
        QApplication::beep();
    }
}

void TNumEdit::applyKey(QKeyEvent* event) {
    // The clipboard keys skip filterCharacter(), so the check in keyPressEvent() is what catches a
    // pasted number that is too large.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Paste)) {
        CustomEdit::keyPressEvent(event);
        return;
    }
    QChar typed;
    if (event->key() == Qt::Key_Backspace) {
        typed = QLatin1Char('\b');
    } else {
        const QString chars = event->text();
        const bool character =
            chars.size() == 1 && chars.at(0).isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Keys that type nothing (arrows, Delete, Home, Enter, Tab) get the standard handling.
        if (!character) {
            CustomEdit::keyPressEvent(event);
            return;
        }
        typed = chars.at(0);
    }
    // Accepted even if the filter refuses the character, so that a swallowed key does not pass on
    // to the parent widget.
    event->accept();
    if (filterCharacter(typed)) {
        if (typed == QLatin1Char('\b'))
            backspace();
        else
            insert(QString(typed));
    }
}

bool TNumEdit::filterCharacter(QChar& typed) {
    const QChar separator = decimalSeparator();
    const QChar backspaceKey = QLatin1Char('\b');
    const QChar minus = QLatin1Char('-');
    // Comma and point both act as the separator key, whichever of them the format settings use.
    if (typed == QLatin1Char(',') || typed == QLatin1Char('.'))
        typed = separator;
    const bool accepted = typed == backspaceKey || typed == minus || isDigit(typed) || typed == separator;
    // Nothing can be typed before the minus sign, and no separator without decimals.
    if (!accepted || (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && typed != minus) ||
        (typed == separator && m_decimals == 0)) {
        QApplication::beep();
        return false;
    }

    // When everything is selected, the typed character replaces it all, so the rules about the
    // existing sign and separator do not apply.
    const bool whole = wholeTextSelected();
    if (typed == minus) {
        if (whole)
            return true;
        // The sign flips wherever the caret stands; the caret keeps its place among the digits.
        const double value = Value();
        // With the caret after the 2, "12,50" becomes "-12,50" and the caret moves from 2 to 3. A
        // value of 0 has no sign to flip, so the key then changes nothing.
        const int position = cursorPosition();
        if (value < 0) {
            setText(text().mid(1));
            setCursorPosition(std::max(0, position - 1));
        } else if (value > 0) {
            setText(minus + text());
            setCursorPosition(position + 1);
        }
        return false;
    }

    if (typed == separator && !whole) {
        const int existing = text().indexOf(separator);
        if (existing >= 0) {
            // A second separator is not inserted; the caret jumps past the existing one, so in
            // "12,50" it lands before the 5.
            setCursorPosition(existing + 1);
            return false;
        }
        const int position = cursorPosition();
        // The tail that will become decimals is cut to fit. With two decimals, a separator typed
        // after the 1 of "12345" first leaves "123", and the insertion then gives "1,23".
        if (text().size() - position > m_decimals) {
            setText(text().left(position + m_decimals));
            setCursorPosition(position);
        }
        return true;
    }

    // The decimals are full: a digit typed among them pushes the last one out; at the end it does not fit.
    // Backspace removes a character and is left alone.
    const int separatorAt = text().indexOf(separator);
    // A selection is exempt because the typed digit replaces it.
    if (typed != backspaceKey && separatorAt >= 0 && cursorPosition() > separatorAt &&
        text().size() - separatorAt - 1 >= m_decimals && !hasSelectedText()) {
        if (cursorPosition() < text().size()) {
            const int position = cursorPosition();
            // With two decimals, a 5 typed right after the comma of "12,34" first shortens the
            // text to "12,3"; the caret is put back, and the insertion gives "12,53".
            setText(text().left(text().size() - 1));
            setCursorPosition(position);
        } else {
            QApplication::beep();
            return false;
        }
    }
    return true;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    // While editing, the base class has to paint, since it draws the caret and the selection.
    // Below, the grouped text is only drawn and text() stays as it is, so group separators do not
    // enter the stored value.
    if (hasFocus()) {
        CustomEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setFont(font());
    painter.drawText(area, int(Alignment()) | Qt::AlignVCenter | Qt::TextSingleLine, formattedText());
}

} // namespace ui
