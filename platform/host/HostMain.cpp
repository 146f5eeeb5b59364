// korva-host [--dsn CONNINFO] [--module PATH] [--company N] [--language N] [--session NAME=VALUE]...
//            [--open | --open-modal]
// Without --dsn the embedded default database is used (created and filled on first use).

#include "platform/host/HostDatabase.h"
#include "platform/host/HostSignals.h"
#include "platform/host/HostWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>

#ifndef KORVA_MODULE_PATH
// Used when the build sets no path. A name without a slash makes dlopen() search the system's
// library folders, not the current one.
#define KORVA_MODULE_PATH "libkorva_apuracao.so"
#endif

// Returns 1 when the database or the module cannot be made ready, otherwise the event loop's exit
// code.
int main(int argc, char** argv) {
    // The C library would otherwise look at /etc/localtime again for every local date-time the module makes.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korva-host"));
    // Ended from outside, the host still unloads the module and stops the server it started.
    quitOnTermination();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host program of the fiscal-assessment module"));
    parser.addHelpOption();
    const QCommandLineOption dsn(QStringLiteral("dsn"),
                                 QStringLiteral("libpq connection string of the ERP database"),
                                 QStringLiteral("conninfo"));
    const QCommandLineOption module(QStringLiteral("module"), QStringLiteral("path of the module's library"),
                                    QStringLiteral("path"), QStringLiteral(KORVA_MODULE_PATH));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("the session's company"),
                                     QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Portuguese, 2 Spanish, 3 English"),
                                      QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption session(QStringLiteral("session"), QStringLiteral("a further session parameter"),
                                     QStringLiteral("NAME=VALUE"));
    const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("open the module at start"));
    const QCommandLineOption openModal(QStringLiteral("open-modal"),
                                       QStringLiteral("open the module modally at start"));
    parser.addOptions({dsn, module, company, language, session, open, openModal});
    // Ends the program by itself on --help or an unknown option, so neither of them starts a
    // server or touches a database.
    parser.process(app);

    // The language goes first and so gets order number 1 in the session rows; the --session values
    // follow from 2 in command-line order.
    QStringList params{QStringLiteral("LANGUAGE=") + parser.value(language)};
    params += parser.values(session);

    // Declared before the window because locals are destroyed in reverse: the window refers to the
    // database and unloads the module in its destructor, also on the error return below.
    std::unique_ptr<HostDatabase> database;
    std::unique_ptr<HostWindow> window;
    try {
        database = std::make_unique<HostDatabase>(parser.value(dsn));
        // The session must have its company before loadModule() hands this same connection to the
        // module.
        database->startSession(parser.value(company).toDouble());
        window = std::make_unique<HostWindow>(*database, parser.value(module), params);
        window->loadModule();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korva-host: %s\n", e.what());
        // Needs no running event loop, as the box runs its own; the line on stderr serves a start
        // from a terminal.
        QMessageBox::critical(nullptr, QStringLiteral("Korva ERP"), QString::fromUtf8(e.what()));
        return 1;
    }
    window->show();
    if (parser.isSet(open) || parser.isSet(openModal)) {
        // With both options given, modal wins.
        const bool modal = parser.isSet(openModal);
        // Fires once exec() is running, with the window already shown. Capturing the pointer by
        // reference is sound because main() stays in exec() meanwhile. Exceptions are caught here
        // since they must not pass through Qt's event loop.
        QTimer::singleShot(0, window.get(), [&window, modal] {
            try {
                window->openModule(modal);
            } catch (const std::exception& e) {
                QMessageBox::critical(window.get(), QStringLiteral("Korva ERP"), QString::fromUtf8(e.what()));
            }
        });
    }
    const int rc = QApplication::exec();
    window.reset(); // LibExit and unload before the database goes
    return rc;
}
