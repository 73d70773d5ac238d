// The signals that end the program, sent to a child process that runs an
// event loop with the watcher: each reaches the end handler on the loop, and
// a second one while the end is under way ends the process at once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "toolkit/EndRequests.h"

namespace lexmoor {
namespace {

using namespace std::chrono_literals;

struct Child {
    pid_t pid = -1;
    int reports = -1;  // what the child says, a byte at a time

    // Waits for the next byte the child says; 0 when it said nothing.
    char heard() const {
        char byte = 0;
        return read(reports, &byte, 1) == 1 ? byte : 0;
    }
    // The child's wait status, or -1 when it is still running after `limit`.
    int status(std::chrono::milliseconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(5ms);
        }
        return status;
    }
};

// Forks a child that runs an event loop with the watcher; it says 'r' once
// the loop runs, and its end handler is endRun (given the report pipe).
// The child's exit code is that of its loop.
Child StartChild(const std::function<void(int)>& endRun) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int report = fds[1];
        int argc = 1;
        char name[] = "end_requests_child";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        const EndRequests watcher([] {}, [&] { endRun(report); });
        QTimer::singleShot(0, [report] {
            if (write(report, "r", 1) != 1) _exit(90);
        });
        _exit(QCoreApplication::exec());
    }
    close(fds[1]);
    return {pid, fds[0]};
}

TEST(EndRequests, EachEndSignalReachesTheEndHandlerOnTheEventLoop) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        const Child child = StartChild([](int) { EndEventLoop(7); });
        ASSERT_EQ(child.heard(), 'r');
        kill(child.pid, signalNumber);
        const int status = child.status(10s);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7)
            << "signal " << signalNumber << ", wait status " << status;
        close(child.reports);
    }
}

// The end handler here takes ten seconds (a save that hangs); the second
// SIGTERM does not wait for it.
TEST(EndRequests, ASecondSignalWhileEndingEndsAtOnce) {
    const Child child = StartChild([](int report) {
        if (write(report, "s", 1) != 1) _exit(91);
        std::this_thread::sleep_for(10s);
        EndEventLoop(7);
    });
    ASSERT_EQ(child.heard(), 'r');
    kill(child.pid, SIGTERM);
    ASSERT_EQ(child.heard(), 's');
    const auto sent = std::chrono::steady_clock::now();
    kill(child.pid, SIGTERM);
    const int status = child.status(5s);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s);
    close(child.reports);
}

}  // namespace
}  // namespace lexmoor
