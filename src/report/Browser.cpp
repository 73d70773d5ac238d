/*
 * Starts xdg-open as a child process and polls it until it ends or the wait runs out. Exit status
 * 0 and still running at the deadline both return normally; a failed start or another ending
 * throws, with HowItEnded putting the wait status into words for the message.
 */
#include "report/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/Error.h"
#include "report/ReportText.h"

extern char** environ;

namespace recordreport {

namespace {

// xdg-open hands the page on and ends at once where a browser runs.
constexpr std::chrono::seconds kLongestWait{3};
constexpr std::chrono::milliseconds kLookEvery{20};

std::string HowItEnded(int status) {
    if (WIFEXITED(status)) return Say(RecordReport::tr("exit status %1"), WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return Say(RecordReport::tr("ended by signal %1"), WTERMSIG(status));
    return Say(RecordReport::tr("status %1"), status);
}

}  // namespace

void OpenInBrowser(const std::string& page) {
    // Passed as an argument and not through a shell, so spaces or quotes in the path need no
    // escaping.
    const char* const arguments[] = {"xdg-open", page.c_str(), nullptr};
    pid_t opener = 0;
    const int started = posix_spawnp(&opener, "xdg-open", nullptr, nullptr,
                                     const_cast<char* const*>(arguments), environ);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (started != 0) {
        throw lexmoor::Error(Say(RecordReport::tr("The page is written to %1, but xdg-open could "
                                                  "not start to show it: %2"),
                                 page, std::strerror(started)));
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, so the loop looks at most
        // about 150 times in the 3 seconds, then ends without an error.
        const pid_t ended = waitpid(opener, &status, WNOHANG);
        if (ended < 0 && errno == EINTR) continue;
        if (ended < 0) return;  // no longer ours to ask about
        if (ended == opener) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
            throw lexmoor::Error(Say(RecordReport::tr("The page is written to %1, but xdg-open "
                                                      "could not show it (%2)"),
                                     page, HowItEnded(status)));
        }
        std::this_thread::sleep_for(kLookEvery);
    }
}

}  // namespace recordreport
