// The library's exports (loading and unloading: entry/ModuleMain.cpp).
//
// The host is not C++ code of ours: no exception may cross into it. Each entry point catches what its work
// throws, shows it through the module's error screen (a plain error box when that screen is not there) and
// returns.

#include "entry/Exports.h"

#include "entry/ModuleMain.h"
#include "platform/ui/Guard.h"

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

KORVA_EXPORT void DBSync(void*, PGconn* handle, void*) {
    ui::runGuarded([handle] { entry::DBSync(handle); });
}

KORVA_EXPORT void Ex_F_ApuracaoIcmsIPI(void*, unsigned char modal) {
    ui::runGuarded([modal] { entry::Ex_F_ApuracaoIcmsIPI(modal != 0); });
}

KORVA_EXPORT void LibExit() {
    ui::runGuarded([] { entry::LibExit(); });
}
