#pragma once

class QWidget;

namespace ui {

// The hourglass for the length of a scope; nested ones stack, each restores what was before it.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The "not allowed" cursor over a locked control; switching it off gives back the inherited cursor.
void setNotAllowedCursor(QWidget* widget, bool notAllowed);

} // namespace ui
