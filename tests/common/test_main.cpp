// Test entry: Qt runs headless (test discovery runs this program at build time, with no display).

#include "platform/erpdb/PgCluster.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>

int main(int argc, char** argv) {
    // As the host does: the time zone is read once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // The desktop the screens are made for: 1366 x 768 pixels, also where the caller asks for the plain
    // offscreen platform (whose own screen is smaller).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KORVA_TEST_DESKTOP);
    // Qt wants a private runtime folder; the build folder's own, checked like the cluster's.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        try {
            erpdb::PgCluster::makePrivateDir(QStringLiteral(KORVA_TEST_RUNTIME_DIR));
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        qputenv("XDG_RUNTIME_DIR", KORVA_TEST_RUNTIME_DIR);
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
