#pragma once

#include "platform/db/FormatSettings.h"
#include "platform/ui/Language.h"

#include <QObject>
#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace ui {

// The module's own application object, separate from the host's QApplication. Its hidden parent widget
// owns the module's shared dialogs, the error screen, the data module and the period lists; it holds the
// handler of exceptions that escape UI handlers, the module's format settings and its language
// dispatcher. One exists at a time, from the module's load to its unload; destroying it empties the
// screen references into its widgets, deletes them and removes the module's translator, so the module
// can be unloaded and loaded again in the same process.
class ModuleApplication : public QObject {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(const std::exception&)>;

    // Needs the host's QApplication; throws std::logic_error when one already exists.
    ModuleApplication();
    ~ModuleApplication() override;

    static ModuleApplication* instance();

    // Parent of the module's windows; never shown.
    QWidget* owner() const { return owner_.get(); }

    const ExceptionHandler& exceptionHandler() const { return exceptionHandler_; }
    void setExceptionHandler(ExceptionHandler handler) { exceptionHandler_ = std::move(handler); }

    // The module's format settings (reset to the module's defaults when the application object is created).
    db::FormatSettings& formatSettings() const { return db::formatSettings(); }

    LanguageDispatcher& languageDispatcher() const { return *languageDispatcher_; }

private:
    std::unique_ptr<LanguageDispatcher> languageDispatcher_;
    std::unique_ptr<QWidget> owner_;
    ExceptionHandler exceptionHandler_;
};

} // namespace ui
