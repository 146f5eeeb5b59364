#include "platform/ui/ModuleApplication.h"

#include "platform/ui/ScreenRef.h"

#include <QWidget>
#include <stdexcept>

namespace ui {

namespace {
ModuleApplication* currentApplication = nullptr;
} // namespace

ModuleApplication::ModuleApplication()
    : languageDispatcher_(std::make_unique<LanguageDispatcher>()), owner_(std::make_unique<QWidget>()) {
    if (currentApplication)
        throw std::logic_error("The module's application object already exists");
    owner_->setObjectName(QStringLiteral("ModuleApplication"));
    // A module loaded again starts from its own settings, not from what the previous load left.
    db::formatSettings() = db::FormatSettings();
    currentApplication = this;
}

ModuleApplication::~ModuleApplication() {
    emptyScreenRefs(owner_.get());
    owner_.reset();
    languageDispatcher_.reset();
    exceptionHandler_ = nullptr;
    currentApplication = nullptr;
}

ModuleApplication* ModuleApplication::instance() {
    return currentApplication;
}

} // namespace ui
