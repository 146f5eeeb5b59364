#pragma once

#include <QDateTime>
#include <functional>

typedef struct pg_conn PGconn;
class QDialog;
class QWidget;
class TF_Erro;
class TDataModule_Library;

namespace ui {
template <typename T> class ScreenRef;
}

// Module-wide references to the shared objects, set while each object lives.
extern ui::ScreenRef<TF_Erro> F_Erro;
extern ui::ScreenRef<TDataModule_Library> DataModule_Library;

namespace entry {

// The start-up block: the module's application object and its shared objects, in a fixed order.
// Runs when the library is loaded (or at the first export called, when no QApplication existed then).
void load();
// What unloading the library does: the application object goes with everything it still owns.
void unload();
bool loaded();

// The exports' work.
void DBSync(PGconn* handle);
void Ex_F_ApuracaoIcmsIPI(bool modal);
void LibExit();

// True when the server's clock and the local one differ by more than 3 hours (0.125 day; exactly that
// passes).
bool RelogiosMuitoDiferentes(const QDateTime& servidor, const QDateTime& local);

// The local clock the clock rule compares with (replaceable in tests).
std::function<QDateTime()>& relogioLocal();
// Creates the period list as a screen of the given owner; empty until the period list is built.
std::function<QDialog*(QWidget* owner)>& criaListaPeriodos();

} // namespace entry
