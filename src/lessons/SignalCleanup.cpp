#include "lessons/SignalCleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <thread>
#include <vector>

#include "lessons/PackFiles.h"

namespace lessonmaker::signalcleanup {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::recursive_mutex& Mutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::vector<std::string>& Paths() {
    static std::vector<std::string> paths;
    return paths;
}

struct PendingUndo {
    std::size_t id;
    std::function<void()> putBack;
};

std::vector<PendingUndo>& Undos() {
    static std::vector<PendingUndo> undos;
    return undos;
}

int signalPipe[2] = {-1, -1};

// All a handler may do safely: hand the signal to the thread below.
extern "C" void OnEndingSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

[[noreturn]] void EndBySignal(int signal) {
    {
        // Waits for a step under way; the run never goes on after this.
        Mutex().lock();
        for (auto undo = Undos().rbegin(); undo != Undos().rend(); ++undo) {
            try {
                undo->putBack();
            } catch (...) {
                // The next run finishes what is left.
            }
        }
        for (const std::string& path : Paths()) {
            // A voice still writing can put a file back between the walk and
            // the last rmdir: a second pass takes that too.
            for (int pass = 0; pass < 3 && !RemoveFolder(path); ++pass) {
            }
        }
    }
    // Ends as the signal would have, so the caller sees how the run ended.
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void Watch() {
    for (;;) {
        unsigned char byte = 0;
        const ssize_t got = read(signalPipe[0], &byte, 1);
        if (got == 1) EndBySignal(byte);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
    }
}

}  // namespace

void Install() {
    if (pipe2(signalPipe, O_CLOEXEC) != 0) return;
    for (const int signal : kEndingSignals) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction ending {};
        ending.sa_handler = OnEndingSignal;
        sigemptyset(&ending.sa_mask);
        ending.sa_flags = SA_RESTART;
        sigaction(signal, &ending, nullptr);
    }
    std::thread(Watch).detach();
}

void Add(const std::string& path) {
    const std::lock_guard lock(Mutex());
    Paths().push_back(path);
}

void Forget(const std::string& path) {
    const std::lock_guard lock(Mutex());
    std::erase(Paths(), path);
}

Undo::Undo(std::function<void()> putBack) {
    static std::size_t lastId = 0;
    const std::lock_guard lock(Mutex());
    id_ = ++lastId;
    Undos().push_back({id_, std::move(putBack)});
}

Undo::~Undo() {
    const std::lock_guard lock(Mutex());
    std::erase_if(Undos(), [this](const PendingUndo& undo) { return undo.id == id_; });
}

std::unique_lock<std::recursive_mutex> Step() { return std::unique_lock(Mutex()); }

}  // namespace lessonmaker::signalcleanup
