/*
 * Line, memo and date editors, plain and bound to a field. In the bound ones a user's change marks
 * the FieldLink as modified; commitPending() calls its updateRecord(), and the callback handed to
 * the link in the constructor writes the box's content into the field. Changes of the field come
 * back through dataChange to showField(), which leaves the box alone while the link is modified,
 * so typed text is not overwritten. A date text that cannot be read throws, and that makes the
 * exit of the box fail.
 */
#include "platform/ui/Edits.h"

#include "platform/db/Dataset.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {

[[noreturn]] void notADate(const QString& text) {
    throw std::runtime_error(db::notADateText(text).toStdString());
}

// The calendar button inside a date box: just its icon, the size of a line edit's own icon buttons, which
// the box places at its right end and gives the height the button needs.
class CalendarButton : public QAbstractButton {
public:
    explicit CalendarButton(QWidget* parent) : QAbstractButton(parent) {
        setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        // A click on the button must not take the focus from the box: that would count as an exit
        // and try to commit a half-typed date before the calendar opens.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }

    QSize sizeHint() const override {
        const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        return QSize(icon + 6, icon + 2);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        icon().paint(&p, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
};

int frameWidth(const QLineEdit* edit) {
    return edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
}

} // namespace

// ---------------------------------------------------------------- CustomEdit, Edit

CustomEdit::CustomEdit(QWidget* parent) : WithExitHooks(parent) {}

void CustomEdit::keyPressEvent(QKeyEvent* event) {
    // The flag is read as soon as emit returns, so a handler has to be connected directly; a
    // queued one would write to a local variable that no longer exists.
    bool handled = false;
    emit keyDown(event, &handled);
    if (handled) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

Edit::Edit(QWidget* parent) : CustomEdit(parent) {}

// ---------------------------------------------------------------- DBEdit

QString textoSemMascara(const QString& texto, const QString& mascara) {
    // Without a mask the text is kept as typed, final punctuation included. With one, only the end
    // is trimmed: "12/03/" becomes "12/03" and "//" becomes empty, while separators between typed
    // characters stay.
    if (mascara.isEmpty())
        return texto;
    QString t = texto;
    while (!t.isEmpty() && !t.back().isLetterOrNumber())
        t.chop(1);
    return t;
}

DBEdit::DBEdit(QWidget* parent)
    : Edit(parent), DataBound(new FieldLink(this, [this](db::Field& f) {
          f.setAsString(money_ ? db::moneyTextToPlain(text()) : textoSemMascara(text(), inputMask()));
      })) {
    connect(link_, &FieldLink::dataChange, this, &DBEdit::showField);
    startEditOnTyping(this, this, [this] { showField(); });
}

void DBEdit::commitPending() {
    link_->updateRecord();
}

void DBEdit::setMoney(bool on) {
    money_ = on;
    if (on)
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Shows the field's value again in the new format; a text still being typed stays until it is
    // written.
    showField();
}

void DBEdit::showField() {
    if (link_->modified())
        return;
    const db::Field* f = link_->field();
    setText(!f ? QString() : money_ ? db::moneyText(f->value()) : f->asString());
}

// ---------------------------------------------------------------- Memo

Memo::Memo(QWidget* parent) : WithExitHooks(parent) {
    // Otherwise Tab would be inserted into the text and could not be used to leave the memo.
    setTabChangesFocus(true);
}

void Memo::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    emit keyDown(event, &handled);
    if (handled) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(QWidget* parent)
    : Memo(parent), DataBound(new FieldLink(this, [this](db::Field& f) { f.setAsString(toPlainText()); })) {
    connect(link_, &FieldLink::dataChange, this, &DBMemo::showField);
    // textChanged also fires when showField() fills the box, and showing_ tells that apart from
    // the user's typing. When the link refuses the change, the field's text is put back over what
    // was typed.
    connectGuarded(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_ && !link_->setModified())
            showField();
    });
}

void DBMemo::commitPending() {
    link_->updateRecord();
}

void DBMemo::showField() {
    if (link_->modified())
        return;
    const db::Field* f = link_->field();
    const QString text = f ? f->asString() : QString();
    // Setting an equal text would still move the cursor to the start and drop the undo history.
    if (text == toPlainText())
        return;
    showing_ = true;
    setPlainText(text);
    showing_ = false;
}

// ---------------------------------------------------------------- DateEdit

DateEdit::DateEdit(QWidget* parent) : CustomEdit(parent), calendarButton_(new CalendarButton(this)) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    connectGuarded(calendarButton_, &QAbstractButton::clicked, this, &DateEdit::showCalendar);
    // The right margin keeps the typed text from running underneath the button.
    setTextMargins(0, 0, calendarButton_->sizeHint().width(), 0);
    // A whole date and the calendar button always fit, whatever width the screen's layout gives.
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000"));
    setMinimumWidth(text + style()->pixelMetric(QStyle::PM_SmallIconSize) + 16);
}

QSize DateEdit::minimumSizeHint() const {
    QSize size = CustomEdit::minimumSizeHint();
    // The button lies inside the frame, so the frame counts twice: a button 18 high with a frame
    // of 2 needs 22, even if the line edit alone would accept 20.
    const int button = calendarButton_->minimumSizeHint().height() + 2 * frameWidth(this);
    size.setHeight(std::max(size.height(), button));
    return size;
}

void DateEdit::resizeEvent(QResizeEvent* event) {
    CustomEdit::resizeEvent(event);
    // Inside the frame at the right end, centred; a box lower than it needs clips the button evenly.
    const QSize button = calendarButton_->sizeHint();
    const int frame = frameWidth(this);
    calendarButton_->setGeometry(width() - frame - button.width(), (height() - button.height()) / 2,
                                 button.width(), button.height());
}

QDate DateEdit::parse(const QString& text) {
    QString t = text;
    // Blanks of unfilled mask positions go before the split, so "5 /3 /2024" gives the parts 5, 3
    // and 2024.
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    const QStringList parts = t.split(QLatin1Char('/'));
    // The year needs four characters, so "05/03/24" is refused rather than read as the year 24.
    if (parts.size() != 3 || parts.at(2).size() != 4)
        return QDate();
    bool okDay = false, okMonth = false, okYear = false;
    const int day = parts.at(0).toInt(&okDay);
    const int month = parts.at(1).toInt(&okMonth);
    const int year = parts.at(2).toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return QDate();
    // Ranges are left to QDate: "31/02/2024" consists of good numbers but still gives an invalid
    // date.
    return QDate(year, month, day);
}

QDate DateEdit::date() const {
    return parse(text());
}

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

bool DateEdit::isEmpty() const {
    // The mask's slashes are part of text() even when no digit has been typed, so emptiness is
    // judged by what remains without them and without blanks.
    QString t = text();
    t.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return t.isEmpty();
}

void DateEdit::commitPending() {
    // An empty box passes; only a text that is there and cannot be read as a date stops the exit.
    if (!isEmpty() && !date().isValid())
        notADate(text());
}

void DateEdit::showCalendar() {
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    // Each opening creates a new calendar, which deletes itself when it closes, whether by a pick
    // or by a click outside it.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    if (date().isValid())
        calendar->setSelectedDate(date());
    connectGuarded(calendar, &QCalendarWidget::clicked, this, [this, calendar](const QDate& picked) {
        // The popup is closed before the pick is announced, so the receivers of datePicked run
        // with it already off the screen.
        calendar->close();
        emit datePicked(picked);
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

// ---------------------------------------------------------------- DBDateEdit

DBDateEdit::DBDateEdit(QWidget* parent)
    : DateEdit(parent), DataBound(new FieldLink(this, [this](db::Field& f) {
          // An empty box makes the field null; it is not treated as a wrong date.
          if (isEmpty()) {
              f.clear();
              return;
          }
          // For a date-time field holding 10/05/2024 14:30, a typed 12/05/2024 stores 12/05/2024
          // 14:30; a null field gets midnight.
          const QDate d = date();
          if (!d.isValid())
              notADate(text());
          // A date-time keeps the time it had: the box shows and changes only the date.
          if (f.category() == db::FieldCategory::DateTime)
              f.setAsDateTime(QDateTime(d, f.isNull() ? QTime(0, 0) : f.asDateTime().time()));
          else
              f.setAsDate(d);
      })) {
    connect(link_, &FieldLink::dataChange, this, &DBDateEdit::showField);
    startEditOnTyping(this, this, [this] { showField(); });
    // A date picked from the calendar goes into the field at once.
    connectGuarded(this, &DateEdit::datePicked, this, [this](const QDate& picked) {
        // The link is marked before the box is filled. A refusal puts the field's own date back,
        // and once marked, a dataChange in between cannot replace the picked date through
        // showField().
        if (!link_->setModified()) {
            showField();
            return;
        }
        setDate(picked);
        link_->updateRecord();
    });
}

void DBDateEdit::commitPending() {
    link_->updateRecord();
}

void DBDateEdit::showField() {
    if (link_->modified())
        return;
    const db::Field* f = link_->field();
    // A null field is shown as an empty box, since setDate() clears the text for an invalid date.
    setDate(f && !f->isNull() ? f->asDate() : QDate());
}

} // namespace ui
