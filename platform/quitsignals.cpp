/*
 * Turns SIGTERM and SIGINT into either a call on the event loop or an immediate exit. The first
 * onQuitSignals call with a handler opens a non-blocking socket pair and watches its read end with
 * a QSocketNotifier. The installed signal handler then only writes one byte to the write end, and
 * the notifier drains the bytes and calls the stored handler. endAtQuitSignals instead installs a
 * handler that removes the unfinished save and exits with the stored status.
 */
#include "platform/quitsignals.h"

#include "platform/safesave.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace vk {

namespace {

// The signal handler may only write a byte; the event loop reads it on the other end.
int signalPipe[2] = {-1, -1};

extern "C" void noteQuitSignal(int)
{
    // The result is ignored: on a full non-blocking socket the write fails at once, and the bytes
    // already pending still wake the loop.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// Used only when endAtQuitSignals has not set a status.
volatile std::sig_atomic_t endStatus = 1;

extern "C" void endAtOnce(int)
{
    removeUnfinishedSave();
    ::_exit(endStatus);
}

struct QuitSignalState {
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> handler;
};

QuitSignalState& state()
{
    static QuitSignalState quitSignals;
    return quitSignals;
}

void installHandlers(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

void endAtQuitSignals(int status)
{
    endStatus = status;
    installHandlers(endAtOnce);
}

void onQuitSignals(std::function<void()> handler)
{
    QuitSignalState& s = state();
    s.handler = std::move(handler);
    if (!s.handler) {
        installHandlers(SIG_DFL);
        return;
    }
    if (!s.notifier) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
            return; // the signals keep their default action
        s.notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(s.notifier.get(), &QSocketNotifier::activated, s.notifier.get(), [] {
            char bytes[16];
            // Draining every pending byte means several signals that arrived together lead to one
            // handler call.
            while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            if (state().handler)
                state().handler();
        });
    }
    installHandlers(noteQuitSignal);
}

} // namespace vk
