// The host's way: dlopen the module, call its exports, LibExit, dlclose; then all over again in the same
// process.

#include "entry/Exports.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

int moduleWidgets() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        n += w->objectName() == QLatin1String("ModuleApplication") ||
             w->objectName() == QLatin1String("F_Erro");
    return n;
}

} // namespace

TEST(ModuleLibrary, LoadsUnloadsAndLoadsAgainInOneProcess) {
    TestDatabase testDb;
    for (int round = 0; round < 2; ++round) {
        // Spanish installs the module's translator; unloading must take it away again.
        pgExec(testDb.conn(), "INSERT INTO korva.korva_session VALUES ('*BDE*LANGUAGE', '2', 1)");
        void* lib = dlopen(KORVA_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
        auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
        ASSERT_TRUE(dbSync && libExit && dlsym(lib, "Ex_F_ApuracaoIcmsIPI"));
        EXPECT_EQ(dlsym(lib, "_ZN5entry4loadEv"), nullptr) << "only the three entry points are exported";
        EXPECT_EQ(moduleWidgets(), 2) << "the start-up ran when the library loaded";
        dbSync(nullptr, testDb.conn(), nullptr);
        EXPECT_EQ(QCoreApplication::translate("ui::MessageBox", "Confirmação"), "Confirmación");
        libExit();
        EXPECT_EQ(moduleWidgets(), 1) << "LibExit released the error screen";
        EXPECT_EQ(dlclose(lib), 0);
        EXPECT_EQ(moduleWidgets(), 0) << "unloading left a widget behind";
        EXPECT_EQ(QCoreApplication::translate("ui::MessageBox", "Confirmação"), "Confirmação")
            << "unloading left the module's translator installed";
        EXPECT_EQ(PQstatus(testDb.conn()), CONNECTION_OK) << "the host's connection stays open";
    }
}

// The host's way with the period list open from its menu: reloading the module and quitting leave nothing
// behind that Qt deletes later, and no warning of an object deleted twice.
TEST(ModuleLibrary, ReloadsAndUnloadsCleanlyWithThePeriodListOpen) {
    TestDatabase testDb;
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                                                const QString& text) { warnings << text; });
    for (int round = 0; round < 2; ++round) {
        pgExec(testDb.conn(), "SELECT pkg_korva.set_empresa(1)");
        void* lib = dlopen(KORVA_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
        auto open = reinterpret_cast<ExFApuracaoIcmsIPIFn>(dlsym(lib, "Ex_F_ApuracaoIcmsIPI"));
        auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
        dbSync(nullptr, testDb.conn(), nullptr);
        open(nullptr, 0);
        QCoreApplication::processEvents();
        libExit();
        QCoreApplication::processEvents();
        EXPECT_EQ(dlclose(lib), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(moduleWidgets(), 0);
    }
    qInstallMessageHandler(previous);
    for (const QString& w : warnings)
        EXPECT_FALSE(w.contains(QStringLiteral("deleted directly"))) << w.toStdString();
}

// An exception in an entry point's work stays in the module: it is shown on the module's error screen and
// the call returns to the host.
TEST(ModuleLibrary, AnExceptionInAnEntryPointIsShownAndDoesNotReachTheHost) {
    TestDatabase testDb;
    void* lib = dlopen(KORVA_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    dbSync(nullptr, testDb.conn(), nullptr);
    // The module's own modal screens are real ones here: each is noted and closed as it appears.
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown << modal->objectName();
            modal->close();
        }
    });
    closer.start(20);
    bool escaped = false;
    try {
        dbSync(nullptr, nullptr, nullptr);
    } catch (...) {
        escaped = true;
    }
    closer.stop();
    EXPECT_FALSE(escaped) << "an exception crossed the entry point";
    EXPECT_EQ(shown.size(), 1) << "the error was shown once";
    libExit();
    EXPECT_EQ(dlclose(lib), 0);
}
