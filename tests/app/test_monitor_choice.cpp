// Which monitor the windows open on, and which platform's monitors are
// asked for it: the one Qt will start on.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "app/ScreenSize.h"

namespace lexmoor {
namespace {

// Two equal monitors side by side, kRight starting at x = 1920 where kLeft ends, and a smaller
// panel at the origin.
const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1920, 1080);
const QRect kPanel(0, 0, 1366, 768);

TEST(ChooseMonitor, ThePrimaryElseThePointersElseTheFirst) {
    // Each monitor is its rectangle and whether it is the primary; the pointer's position follows,
    // if known. The point (2000, 900) lies in kRight, whose x runs from 1920 to 3839, while (-1,
    // 5) lies left of both monitors. The Wayland case lists kRight before kLeft, which tells the
    // first listed from the leftmost.
    const struct {
        const char* what;
        Monitors monitors;
        std::optional<QRect> chosen;
    } cases[] = {
        {"the primary, wherever the pointer is",
         {{{kLeft, false}, {kRight, true}}, QPoint(5, 5)},
         kRight},
        {"no primary: the pointer's",
         {{{kPanel, false}, {kRight, false}}, QPoint(2000, 900)},
         kRight},
        {"no primary, the pointer on none",
         {{{kLeft, false}, {kRight, false}}, QPoint(-1, 5)},
         kLeft},
        {"no primary, no pointer (Wayland)",
         {{{kRight, false}, {kLeft, false}}, std::nullopt},
         kRight},
        {"no monitor", {{}, QPoint(0, 0)}, std::nullopt},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ChooseMonitor(each.monitors), each.chosen) << each.what;
    }
}

TEST(PlatformsQtTries, FollowsTheEnvironmentAsQtDoes) {
    using Environment = std::map<std::string, std::string>;
    // A colon ends a platform's name and starts its options, and a semicolon separates platforms:
    // "wayland-egl:option;xcb" gives wayland-egl, then xcb.
    const struct {
        Environment environment;
        std::vector<std::string> platforms;
    } cases[] = {
        {{{"DISPLAY", ":0"}}, {"xcb"}},
        {{}, {"xcb"}},
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {"wayland", "xcb"}},
        {{{"XDG_SESSION_TYPE", "wayland"}}, {"wayland", "xcb"}},
        {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, {"xcb"}},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {"xcb"}},
        {{{"QT_QPA_PLATFORM", "wayland-egl:option;xcb"}}, {"wayland-egl", "xcb"}},
        {{{"QT_QPA_PLATFORM", "offscreen:configfile=x.json"}}, {"offscreen"}},
        {{{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":0"}}, {"xcb"}},
    };
    for (const auto& each : cases) {
        // Stands in for getenv, with null for a name the case does not set. The pointer stays
        // valid because the case owns the string.
        const auto variable = [&](const char* name) -> const char* {
            const auto found = each.environment.find(name);
            return found == each.environment.end() ? nullptr : found->second.c_str();
        };
        std::string described;
        for (const auto& [name, value] : each.environment) described += name + "=" + value + " ";
        EXPECT_EQ(PlatformsQtTries(variable), each.platforms) << described;
    }
}

// A display server that takes connections and never answers: a UNIX socket
// listening where the display's name leads, never accepting.
class SilentDisplay {
public:
    explicit SilentDisplay(const std::string& path) : path_(path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the array holds, so the zeroed last byte still ends
        // the path.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        // The kernel completes connections to a listening socket by itself, so a client connects
        // without any accept() and then waits for an answer.
        listening_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     listen(fd_, 8) == 0;
    }
    ~SilentDisplay() {
        close(fd_);
        // Closing a UNIX socket leaves its file behind, and a later case could not bind the same
        // path while it exists.
        unlink(path_.c_str());
    }
    bool listening() const { return listening_; }

private:
    std::string path_;
    int fd_ = -1;
    bool listening_ = false;
};

// The environment a test sets, put back afterwards.
class Variables {
public:
    void set(const char* name, const char* value) {
        // Only the first call for a name saves its old value, so setting it twice still restores
        // what was there before; nullopt records that it was unset.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Variables() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Our own waits on a display server that never answers end after five
// seconds; the monitors are then unknown (Qt's primary screen), and no other
// display is asked.
TEST(MonitorBeforeQt, ADisplayThatNeverAnswersIsGivenUpAfterFiveSeconds) {
    char folder[] = "/tmp/lexmoor-silent-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    mkdir("/tmp/.X11-unix", 01777);
    // Counts up from 90 to the first display number without a socket file, so that no running
    // server's socket is taken.
    int display = 90;
    while (access(("/tmp/.X11-unix/X" + std::to_string(display)).c_str(), F_OK) == 0) ++display;
    const std::string xName = ":" + std::to_string(display);
    const struct {
        const char* what;
        std::string socket;
        const char* wayland;
        const char* x;
    } cases[] = {
        {"Wayland", std::string(folder) + "/wayland-silent", "wayland-silent", nullptr},
        {"X", "/tmp/.X11-unix/X" + std::to_string(display), nullptr, xName.c_str()},
        {"Wayland, then a silent X", std::string(folder) + "/wayland-silent", "wayland-silent",
         xName.c_str()},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        SilentDisplay server(each.socket);
        // Only the third case needs a second server: asking X after Wayland would add another
        // five-second wait and pass the eight-second limit below.
        std::optional<SilentDisplay> x;
        if (each.wayland && each.x) x.emplace("/tmp/.X11-unix/X" + std::to_string(display));
        ASSERT_TRUE(server.listening());
        // Made anew for each case, so the environment is put back before the next case changes it.
        Variables variables;
        variables.set("XDG_RUNTIME_DIR", folder);
        variables.set("WAYLAND_DISPLAY", each.wayland);
        variables.set("DISPLAY", each.x);
        // Unset, so that the two display variables alone decide the platform, whatever session the
        // test runs in.
        variables.set("QT_QPA_PLATFORM", nullptr);
        variables.set("XDG_SESSION_TYPE", nullptr);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(MonitorBeforeQt(), std::nullopt);
        const auto waited = std::chrono::steady_clock::now() - started;
        EXPECT_GE(waited, std::chrono::milliseconds(4900));
        // One wait, not one for each display.
        EXPECT_LT(waited, std::chrono::seconds(8));
    }
    // Removes the folder only if it is empty, which it is once each server has unlinked its
    // socket.
    rmdir(folder);
}

}  // namespace
}  // namespace lexmoor
