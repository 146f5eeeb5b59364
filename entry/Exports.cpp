// The library's exports (loading and unloading: entry/ModuleMain.cpp).

#include "entry/Exports.h"

#include "entry/ModuleMain.h"

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

KORVA_EXPORT void DBSync(void*, PGconn* handle, void*) {
    entry::DBSync(handle);
}

KORVA_EXPORT void Ex_F_ApuracaoIcmsIPI(void*, unsigned char modal) {
    entry::Ex_F_ApuracaoIcmsIPI(modal != 0);
}

KORVA_EXPORT void LibExit() {
    entry::LibExit();
}
