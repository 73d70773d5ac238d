/*
 * Turns end signals and Qt's Quit event into one call of endRun_, and session save requests into
 * calls of commitData_. OnEndSignal only writes a byte to a pipe; the notifier then wakes the
 * event loop, where signalArrived empties the pipe and calls end. The pipe and endUnderway are
 * shared by the whole process, because a signal handler is given no object to work on.
 */
#include "toolkit/EndRequests.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <utility>

#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

namespace lexmoor {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Shared with the signal handler, which may run on any thread.
int pipeRead = -1;
int pipeWrite = -1;
std::atomic<bool> endUnderway{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnEndSignal(int signalNumber) {
    // The first signal finds false and goes on to the pipe; a second finds true.
    if (endUnderway.exchange(true)) {
        // The end is already being handled (the progress may be being saved):
        // the user insists, so the signal does what it does by default.
        std::signal(signalNumber, SIG_DFL);
        // The signal is blocked while its handler runs, so it stays pending and takes its default
        // action when the handler returns.
        raise(signalNumber);
        return;
    }
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    if (write(pipeWrite, &byte, 1) < 0) {
        // The pipe holds a byte already: the event loop will come.
    }
    errno = savedErrno;
}

void SetDisposition(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // While one of them is handled, the others wait.
    for (int other : kEndSignals) sigaddset(&action.sa_mask, other);
    // System calls that can be restarted go on after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void EndEventLoop(int exitCode) {
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitCode);
}

EndRequests::EndRequests(std::function<void()> commitData, std::function<void()> endRun)
    : commitData_(std::move(commitData)), endRun_(std::move(endRun)) {
    int fds[2];
    // Non-blocking, so that a full pipe cannot hang the handler and the reading loop in
    // signalArrived stops once the pipe is empty.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("Cannot make the pipe for the end signals");
    }
    pipeRead = fds[0];
    pipeWrite = fds[1];
    endUnderway = false;
    notifier_ = new QSocketNotifier(pipeRead, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { signalArrived(); });
    // Comes after the pipe is made, since the handler writes to it at once.
    for (int signalNumber : kEndSignals) SetDisposition(signalNumber, OnEndSignal);

    QCoreApplication::instance()->installEventFilter(this);
#ifndef QT_NO_SESSIONMANAGER
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { commitData_(); });
    }
#endif
}

EndRequests::~EndRequests() {
    // The handlers go first, then the notifier, and the descriptors both of them use are closed
    // last.
    for (int signalNumber : kEndSignals) SetDisposition(signalNumber, SIG_DFL);
    delete notifier_;
    close(pipeRead);
    close(pipeWrite);
    pipeRead = pipeWrite = -1;
}

void EndRequests::signalArrived() {
    char bytes[16];
    // The values are dropped: several signals lead to the same single end.
    while (read(pipeRead, bytes, sizeof bytes) > 0) {
    }
    end();
}

void EndRequests::end() {
    if (ended_) return;
    ended_ = true;
    // A Quit event gets here without a signal; setting the flag makes the next signal end the
    // program at once.
    endUnderway = true;
    endRun_();
}

bool EndRequests::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && !ended_) {
        end();
        // Keeps Qt from quitting by itself, which leaves the end of the loop to endRun_. Once
        // ended_ is set, a further Quit event passes through.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lexmoor
