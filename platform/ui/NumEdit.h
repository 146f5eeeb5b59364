#pragma once

#include "platform/ui/Edits.h"

#include <functional>

class QKeyEvent;

namespace ui {

// The numeric edit box. Its value lives in its text (digits, at most one decimal separator of the module's
// format settings, an optional leading minus): while it has the focus it shows that plain text for
// editing; without the focus it paints the value with Decimals decimals, grouped when ShowSeparator is
// set. Typed keys are filtered so that the text stays a number with at most Decimals decimals. A range
// (MinValue..MaxValue, both 0 for none) is checked on leaving the box: a value outside it keeps the focus
// in the box, runs OnOutOfRange (a beep when none is set) and OnExit does not run.
class TNumEdit : public CustomEdit {
    Q_OBJECT
public:
    using KeyHandler = std::function<void(QObject* sender, QKeyEvent* event)>;

    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    // Writes the value as text in fixed notation with Decimals decimals, without group separators.
    void setValue(double value);
    int Decimals() const { return m_decimals; }
    // Reformats the current value with the new number of decimals.
    void setDecimals(int decimals);
    double MinValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);
    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    // Left, right or centre; with the focus the whole text is selected again.
    void setAlignment(Qt::Alignment alignment);

    const Handler& onOutOfRange() const { return m_onOutOfRange; }
    void setOnOutOfRange(Handler handler) { m_onOutOfRange = std::move(handler); }
    // Runs for every key pressed in the box, before the key filter.
    void setOnKeyDown(KeyHandler handler) { m_onKeyDown = std::move(handler); }

    // The text painted while the box does not have the focus.
    QString formattedText() const;
    // The value as the box writes it: fixed notation, Decimals decimals, no group separators.
    QString fixedText(double value) const;

    bool exitAllowed() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool wholeTextSelected() const;
    // Applies the key filter to a typed character; false when the character is swallowed.
    bool filterCharacter(QChar& typed);
    // The key's own effect on the text, before the check that the value stays a finite number.
    void applyKey(QKeyEvent* event);

    int m_decimals = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_showSeparator = true;
    bool m_selectOnClick = false;
    Handler m_onOutOfRange;
    KeyHandler m_onKeyDown;
};

} // namespace ui
