#pragma once

#include "platform/ui/DataBound.h"
#include "platform/ui/ExitHooks.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

class QAbstractButton;

namespace ui {

// Root of the module's one-line editors (edit boxes, date edits, numeric edits), with the exit hooks.
class CustomEdit : public WithExitHooks<QLineEdit> {
    Q_OBJECT
public:
    explicit CustomEdit(QWidget* parent = nullptr);

signals:
    // A key pressed in the box, before the box handles it; a handler that sets *handled keeps it from the
    // box.
    void keyDown(QKeyEvent* event, bool* handled);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A plain edit box.
class Edit : public CustomEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
};

// An edit box bound to a field: it shows the field's value of the current row; typing puts the dataset
// into its edit state, and the text goes into the field when the box is left or its text committed.
class DBEdit : public Edit, public DataBound {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    void commitPending() override;

    // An amount of money: shown in the module's money text ("1.297,80", an empty amount as zero), typed with
    // or without group separators.
    bool money() const { return money_; }
    void setMoney(bool on = true);

private:
    void showField();
    bool money_ = false;
};

// A multi-line text box; Enter breaks the line in it.
class Memo : public WithExitHooks<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

signals:
    // A key pressed in the box, before the box handles it (as CustomEdit::keyDown).
    void keyDown(QKeyEvent* event, bool* handled);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A memo bound to a text field, like DBEdit. Read-only, it can still be focused and scrolled.
class DBMemo : public Memo, public DataBound {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    void commitPending() override;

private:
    void showField();
    bool showing_ = false;
};

// The text of a box with an input mask as a field stores it: the mask's trailing separators left
// by digits not typed are dropped, and a box with nothing typed but separators gives an empty text.
QString textoSemMascara(const QString& texto, const QString& mascara);

// A date box that may be empty: "dd/mm/yyyy" typed into a mask, or picked from a calendar.
class DateEdit : public CustomEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date shown; an invalid date when the box is empty or its text is no date.
    QDate date() const;
    // An invalid date empties the box.
    void setDate(const QDate& date);
    // Nothing typed but the separators.
    bool isEmpty() const;

    // A text that is no date refuses to go anywhere: the exit fails with the conversion's message.
    void commitPending() override;

    // Reads a typed date ("d/m/yyyy", blanks ignored); invalid when it is none.
    static QDate parse(const QString& text);

    // High enough for the calendar button as well as the text.
    QSize minimumSizeHint() const override;

signals:
    // The user picked a date from the calendar.
    void datePicked(const QDate& date);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCalendar();
    QAbstractButton* calendarButton_;
};

// A date box bound to a date or date-time field.
class DBDateEdit : public DateEdit, public DataBound {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    void commitPending() override;

private:
    void showField();
};

} // namespace ui
