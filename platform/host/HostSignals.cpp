/*
 * Turns SIGTERM and SIGINT into an ordinary quit of the event loop: the handler writes a byte into
 * one end of a socket pair, and a notifier on the other end calls quit() outside signal context.
 */
#include "platform/host/HostSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler may do almost nothing: it writes a byte that the event loop reads.
int signalPipe[2] = {-1, -1};

extern "C" void onTermination(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

void quitOnTermination() {
    if (signalPipe[0] >= 0)
        return;
    // Non-blocking at both ends: a full buffer cannot hang the handler, and the read loop below
    // stops once it is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        throw std::runtime_error("cannot create the termination pipe");
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        // Drained completely, or the notifier would fire again for leftover bytes.
        while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT})
        if (::sigaction(sig, &action, nullptr) != 0)
            throw std::runtime_error("cannot install the termination handler");
}
