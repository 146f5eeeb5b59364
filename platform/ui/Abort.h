#pragma once

#include <exception>

namespace ui {

// The silent abort: ends the current action with no message. The guard drops it before the module's
// exception handler sees it. It derives from std::exception so that code catching every failure (to undo
// its own work) catches it too.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace ui
