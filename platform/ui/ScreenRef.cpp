#include "platform/ui/ScreenRef.h"

#include <new>

namespace ui {

namespace {
// References are globals of the module; a plain pointer chain needs no initialisation order.
ScreenRefBase* firstRef = nullptr;
} // namespace

ScreenRefBase::ScreenRefBase() : next_(firstRef) {
    new (objectStorage_) QPointer<QObject>();
    firstRef = this;
}

void emptyScreenRefs(const QObject* root) {
    for (ScreenRefBase* ref = firstRef; ref; ref = ref->next_) {
        for (const QObject* object = ref->object().data(); object; object = object->parent()) {
            if (object == root) {
                ref->object().clear();
                break;
            }
        }
    }
}

} // namespace ui
