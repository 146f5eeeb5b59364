/*
 * Main window that loads the module's library, hands it the database connection and opens it from
 * the menu. m_library tells whether the module is loaded: loadModule() does nothing when it is
 * set, unloadModule() when it is null. Opening loads on demand, and the three function pointers
 * are valid only between those two calls.
 */
#include "platform/host/HostWindow.h"

#include "platform/host/HostDatabase.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <dlfcn.h>
#include <stdexcept>

HostWindow::HostWindow(HostDatabase& database, QString modulePath, QStringList sessionParams, QWidget* parent)
    : QMainWindow(parent), m_database(database), m_modulePath(std::move(modulePath)),
      m_sessionParams(std::move(sessionParams)) {
    setWindowTitle(QStringLiteral("Korva ERP"));
    resize(900, 600);
    QMenu* fiscal = menuBar()->addMenu(QStringLiteral("&Fiscal"));
    QAction* open = fiscal->addAction(QStringLiteral("&Apuração ICMS e IPI"));
    QAction* openModal = fiscal->addAction(QStringLiteral("Apuração ICMS e IPI (&modal)"));
    QMenu* system = menuBar()->addMenu(QStringLiteral("&Sistema"));
    QAction* reload = system->addAction(QStringLiteral("&Recarregar módulo"));
    system->addSeparator();
    QAction* quit = system->addAction(QStringLiteral("&Sair"));
    // Wraps a menu action so that an exception ends in a message box; it must not travel out of a
    // slot into Qt.
    auto guarded = [this](auto fn) {
        return [this, fn]() {
            try {
                fn();
            } catch (const std::exception& e) {
                QMessageBox::critical(this, QStringLiteral("Korva ERP"), QString::fromUtf8(e.what()));
            }
        };
    };
    connect(open, &QAction::triggered, this, guarded([this] { openModule(false); }));
    connect(openModal, &QAction::triggered, this, guarded([this] { openModule(true); }));
    connect(reload, &QAction::triggered, this, guarded([this] {
                unloadModule();
                loadModule();
            }));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    statusBar()->addWidget(new QLabel(m_database.description(), this));
}

// Uses code that may still need the connection, so the database must outlive the window.
HostWindow::~HostWindow() {
    unloadModule();
}

void HostWindow::loadModule() {
    if (m_library)
        return;
    // RTLD_NOW makes an unresolved symbol fail here instead of at some later call; RTLD_LOCAL
    // keeps the module's symbols out of other libraries' lookups.
    m_library = dlopen(m_modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    m_dbSync = reinterpret_cast<DBSyncFn>(dlsym(m_library, "DBSync"));
    m_open = reinterpret_cast<ExFApuracaoIcmsIPIFn>(dlsym(m_library, "Ex_F_ApuracaoIcmsIPI"));
    m_libExit = reinterpret_cast<LibExitFn>(dlsym(m_library, "LibExit"));
    // All three or nothing: clearing m_library lets a later call try again.
    if (!m_dbSync || !m_open || !m_libExit) {
        dlclose(m_library);
        m_library = nullptr;
        throw std::runtime_error("the module does not export DBSync, Ex_F_ApuracaoIcmsIPI and LibExit");
    }
    m_database.writeSessionRows(m_sessionParams);
    m_dbSync(nullptr, m_database.conn(), nullptr);
}

void HostWindow::unloadModule() {
    if (!m_library)
        return;
    // Must run before dlclose(), which may unmap the code it points to.
    m_libExit();
    dlclose(m_library);
    m_library = nullptr;
    m_dbSync = nullptr;
    m_open = nullptr;
    m_libExit = nullptr;
}

void HostWindow::openModule(bool modal) {
    loadModule();
    m_open(nullptr, modal ? 1 : 0);
}
