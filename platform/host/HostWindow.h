#pragma once

#include "entry/Exports.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

class HostDatabase;

// The host's main window: loads the module, hands it the connection and opens it from the menu.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(HostDatabase& database, QString modulePath, QStringList sessionParams,
               QWidget* parent = nullptr);
    ~HostWindow() override;

    // dlopen, resolve the exports, write the session rows and call DBSync.
    void loadModule();
    // LibExit, then dlclose.
    void unloadModule();
    void openModule(bool modal);

private:
    HostDatabase& m_database;
    QString m_modulePath;
    QStringList m_sessionParams;
    void* m_library = nullptr;
    DBSyncFn m_dbSync = nullptr;
    ExFApuracaoIcmsIPIFn m_open = nullptr;
    LibExitFn m_libExit = nullptr;
};
