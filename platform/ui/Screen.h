#pragma once

#include <QDialog>
#include <functional>

class QKeyEvent;

namespace ui {

// The module's window class: a dialog, shown modally through showModal() or non-modally with show(), with
// what the base screens expect of a form:
// - a detachable show handler, run each time the screen is shown (and by code, with a sender);
// - an activate handler, run each time the screen becomes the active window;
// - key preview: previewKey() sees every key pressed in one of its controls before the control does;
//   formKeyPress() sees the keys that reach the screen itself;
// - one place where every way of closing passes (close box, Esc, accept(), reject(), done()): closeQuery()
//   may keep the screen open.
class Screen : public QDialog {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);
    ~Screen() override;

    using ShowHandler = std::function<void(QObject* sender)>;
    const ShowHandler& showHandler() const { return showHandler_; }
    void setShowHandler(ShowHandler handler) { showHandler_ = std::move(handler); }
    // Detaches the show handler and returns it.
    ShowHandler takeShowHandler();
    // Runs the show handler as the showing does, with the given sender; nothing when detached.
    void runShowHandler(QObject* sender);

    using ActivateHandler = std::function<void()>;
    void setActivateHandler(ActivateHandler handler) { activateHandler_ = std::move(handler); }

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on);

    void done(int result) override;
    // The first showing places the screen whole on the desktop's free area, its frame included, centred on
    // its caller (the window it belongs to, else the active one): the size its content asks for unless code
    // sized it (Qt's own first size stops at two thirds of the desktop), never larger than that area; a
    // content taller or wider than the area scrolls inside the screen. So it opens whole also where no window
    // manager places or maximises it.
    void setVisible(bool visible) override;

protected:
    // A key of one of the screen's controls, before the control gets it (only with key preview on).
    // True keeps the key from the control.
    virtual bool previewKey(QKeyEvent* event);
    // A key that reached the screen itself (the focused control did not take it).
    virtual void formKeyPress(QKeyEvent* event);
    // Asked before the screen closes with the given result: false keeps it open. A failure is reported
    // through the guard and keeps it open too.
    virtual bool closeQuery(int result);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab pass over read-only fields: the user tabs from one thing to fill to the next.
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToDesktop();
    // Bounds the screen to the desktop's free area and moves it back inside where it reaches past an edge.
    void keepOnDesktop();

    ShowHandler showHandler_;
    ActivateHandler activateHandler_;
    bool keyPreview_ = false;
    bool openedOnce_ = false;
    bool sizedByCode_ = false;
    bool scrollsTall_ = false;
    bool scrollsWide_ = false;
    bool placing_ = false;
};

// Places a window centred over another (its caller), moved as little as needed to lie whole on the caller's
// desktop area.
void centraSobre(QWidget* janela, const QWidget* chamador);

// A text, number or date field that shows a value the user cannot change.
bool isReadOnlyField(const QWidget* widget);

// Enter or the keypad's Enter.
bool isEnterKey(const QKeyEvent* event);
// A memo: a multi-line text editor, where Enter breaks the line.
bool isMemo(const QWidget* widget);
// In a data grid (the grid itself or an editor inside it), moves the grid's selected column to the next
// visible one, from the last back to the first, and returns true; false elsewhere.
bool moveToNextGridColumn(QWidget* focused);
// Moves the focus from the given control to the next control of its window in tab order.
void focusNextControl(QWidget* focused);

// The Enter rule of the screens that preview keys (edit, plain and print screens): in a data grid the
// selected column moves and the key still reaches the grid; in a memo nothing happens; anywhere else the
// key is swallowed and the focus moves to the next control. Returns true when the key is swallowed.
bool previewEnterRule(QKeyEvent* event, QWidget* focused);
// The Enter rule of list screens, for an Enter that reached the screen: in a data grid the selected column
// moves; anywhere else the key is consumed and the focus moves to the next control.
void listEnterRule(QKeyEvent* event, QWidget* focused);

} // namespace ui
