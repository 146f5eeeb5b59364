#pragma once

#include <QList>

#include <functional>

class QFocusEvent;
class QObject;
class QWidget;

namespace ui {

// The enter and exit hooks of an editor, separate from Qt's focus signals. A screen binds OnExit; the
// control runs it when the focus leaves it for another control of its window, or when code takes the focus
// off (clearActiveControl). Leaving the window (another application, a popup menu) is not an exit.
//
// The exit in order: the control may refuse it (exitAllowed(): the focus returns and nothing else happens);
// its pending text is written into its data (commitPending()); then OnExit runs with the control as sender.
// A failure on a focus change goes through the guard; a failed commit also puts the focus back, so the
// user can correct the text.
class ExitAware {
public:
    using Handler = std::function<void(QObject* sender)>;

    virtual ~ExitAware();

    const Handler& onExit() const { return onExit_; }
    void setOnExit(Handler handler) { onExit_ = std::move(handler); }
    // Detaches the exit handler and returns it (ExecutaOnExit puts it back).
    Handler takeOnExit();

    const Handler& onEnter() const { return onEnter_; }
    void setOnEnter(Handler handler) { onEnter_ = std::move(handler); }

    // False keeps the focus in the control: the exit does not happen and OnExit does not run.
    virtual bool exitAllowed() { return true; }
    // Writes the text typed but not yet written into the control's data field (nothing for plain editors).
    virtual void commitPending() {}

    // The exit run by code, as clearActiveControl does: false when the control refused it; failures of the
    // commit or of OnExit pass to the caller.
    bool leave();

protected:
    explicit ExitAware(QWidget* self) : self_(self) {}
    // Called by the control's focusInEvent and focusOutEvent.
    void focusEntered(QFocusEvent* event);
    void focusLeft(QFocusEvent* event);

private:
    QWidget* self_;
    Handler onExit_;
    Handler onEnter_;
    bool leaving_ = false;
};

// The exit hooks of a widget: the widget itself or the control it is part of (the line edit inside a
// combo), up to its window; nullptr when none.
ExitAware* exitAwareOf(QWidget* widget);

// The control that has the focus in the screen (the window's focus widget, also while the window is not
// the active one), resolved to the control that owns its exit hooks; nullptr when none.
QWidget* activeControl(QWidget* screen);

// Takes the focus off the screen's focused control, as a click elsewhere would: its pending text is written
// into its data field and its OnExit runs. Returns false when the control refused to let go (the focus
// stays); failures pass to the caller. True when nothing had the focus.
bool clearActiveControl(QWidget* screen);

// The reading order of a screen's controls: inside each container its parts row by row, top to bottom, and
// left to right within a row (two parts share a row when their middles are less than half the lower one's
// height apart), by their geometry once laid out. A container whose property kOrdemTabExplicita is true
// keeps the order its screen gave its parts (their order in the given list, the focus chain's).
inline constexpr const char* kOrdemTabExplicita = "ordemTabExplicita";
QList<QWidget*> ordemDeLeitura(QWidget* raiz, const QList<QWidget*>& controles);

} // namespace ui
