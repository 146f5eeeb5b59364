#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <new>
#include <type_traits>

namespace ui {

class ScreenRefBase;

// Empties every module-wide reference that names root or one of its descendants. The module application
// calls it before deleting its widgets, so no reference names a screen whose destructor is running.
void emptyScreenRefs(const QObject* root);

// Common part of the references: they are chained so that emptyScreenRefs() can find them.
//
// A reference's destructor does nothing (it is trivial), so that a reference stays usable until the module
// is unmapped: the module's globals are destroyed in an order that spans its files, and the teardown of the
// module deletes screens whose destructors empty their references after some of those globals have gone.
// References are therefore globals of the module only.
class ScreenRefBase {
public:
    ScreenRefBase(const ScreenRefBase&) = delete;
    ScreenRefBase& operator=(const ScreenRefBase&) = delete;

protected:
    ScreenRefBase();
    ~ScreenRefBase() = default;
    // The guarded pointer to the screen, built in place once and never destroyed.
    QPointer<QObject>& object() const {
        return *std::launder(reinterpret_cast<QPointer<QObject>*>(objectStorage_));
    }

private:
    friend void emptyScreenRefs(const QObject* root);
    alignas(QPointer<QObject>) mutable unsigned char objectStorage_[sizeof(QPointer<QObject>)];
    ScreenRefBase* next_ = nullptr;
};

// A module-wide reference to a screen (F_Erro, F_ApuracaoIcmsIPI, ...), declared as a global of the
// module. The screen sets it while it lives. It is empty before the screen is destroyed when destroyed
// through destroy() or by the module application's teardown, and at the latest once the screen is gone
// whichever way it was deleted.
template <typename T> class ScreenRef : public ScreenRefBase {
public:
    ScreenRef() = default;

    T* get() const { return object() ? screen_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    void set(T* screen) {
        static_assert(std::is_base_of_v<QObject, T>, "a screen reference names a QObject");
        screen_ = screen;
        object() = screen;
    }
    void clear() {
        screen_ = nullptr;
        object().clear();
    }
    // Empties the reference, then destroys the screen it named.
    void destroy() {
        const std::unique_ptr<QObject> doomed(object().data());
        clear();
    }

private:
    T* screen_ = nullptr;
};

static_assert(std::is_trivially_destructible_v<ScreenRef<QObject>>,
              "a reference must stay usable while the module's globals are destroyed");

} // namespace ui
