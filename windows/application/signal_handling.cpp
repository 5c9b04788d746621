/*
 * Turns Unix signals into a Qt signal by way of a socket pair: the handler writes the number as
 * one byte, the notifier wakes the event loop, and readPending emits it from ordinary code. A
 * handler may call only async-signal-safe functions, so it does no more than that. The descriptors
 * and the saved actions are file-wide, since a plain signal handler is given no object to work on.
 */
#include "signal_handling.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array HandledSignals = {SIGTERM, SIGHUP, SIGINT};

// The two ends of the pipe from the handler to the event loop; the handler
// only writes the signal's number into it.
int readEnd = -1;
// -1 also says that no active object owns the pair, which the constructor tests.
int writeEnd = -1;
std::array<struct sigaction, HandledSignals.size()> previousActions{};

void OnSignal(int signalNumber) {
    // write may change errno while the interrupted code has yet to read its own value.
    const int savedErrno = errno;
    const char number = static_cast<char>(signalNumber);
    // Non-blocking: with the pipe full, signals already wait to be read.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

bool InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
        if (::sigaction(HandledSignals[i], &action, &previousActions[i]) != 0)
            return false;
    }
    return true;
}

void RestoreHandlers() {
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        ::sigaction(HandledSignals[i], &previousActions[i], nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    // A second object finds the pair taken and stays inactive, leaving the first one's handlers
    // alone.
    if (writeEnd != -1 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    readEnd = ends[0];
    writeEnd = ends[1];
    if (!InstallHandlers()) {
        RestoreHandlers();
        ::close(readEnd);
        ::close(writeEnd);
        readEnd = writeEnd = -1;
        return;
    }
    notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
}

TerminationSignals::~TerminationSignals() {
    if (!isActive())
        return;
    // The handlers go first: a signal after the close would write to a closed descriptor, or to
    // one reused for something else.
    RestoreHandlers();
    // The notifier must stop watching the descriptor before it is closed.
    delete notifier_;
    ::close(readEnd);
    ::close(writeEnd);
    readEnd = writeEnd = -1;
}

void TerminationSignals::readPending() {
    char numbers[16];
    ssize_t count = 0;
    // Reads until the non-blocking end is empty, so signals that queued up before one wake-up are
    // each emitted.
    while ((count = ::read(readEnd, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit received(numbers[i]);
    }
}
