#include "platform/ui/ScreenRef.h"

namespace ui {

namespace {
// References are globals of the module; a plain pointer chain needs no initialisation order.
ScreenRefBase* firstRef = nullptr;
} // namespace

ScreenRefBase::ScreenRefBase() : next_(firstRef) {
    if (next_)
        next_->previous_ = this;
    firstRef = this;
}

ScreenRefBase::~ScreenRefBase() {
    if (previous_)
        previous_->next_ = next_;
    else
        firstRef = next_;
    if (next_)
        next_->previous_ = previous_;
}

void emptyScreenRefs(const QObject* root) {
    for (ScreenRefBase* ref = firstRef; ref; ref = ref->next_) {
        for (const QObject* object = ref->object_.data(); object; object = object->parent()) {
            if (object == root) {
                ref->object_.clear();
                break;
            }
        }
    }
}

} // namespace ui
