#pragma once

// The module's three entry points, as the host program calls them by name.

typedef struct pg_conn PGconn;

extern "C" {
// Adopts the host's open database connection (the second argument; the others are not used).
typedef void (*DBSyncFn)(void* application, PGconn* handle, void* reserved);
// Opens the assessment period list; modal is one byte, non-zero for modal (the first argument is not used).
typedef void (*ExFApuracaoIcmsIPIFn)(void* application, unsigned char modal);
// Releases the module's shared objects before the host unloads the library.
typedef void (*LibExitFn)();
}
