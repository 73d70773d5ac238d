#include "app/ScreenSize.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string_view>
#include <thread>

#include "app/WaylandOutputs.h"
#include "app/XMonitors.h"

namespace lexmoor {

namespace {

// A display server that takes the connection and never answers would hold
// the start for ever: xcb's connection and replies and Wayland's roundtrips
// wait without end. The monitors are read on a thread of their own, waited
// for this long, and then left to it: the thread may stay blocked until the
// program ends, holding nothing the program uses.
constexpr auto kLongestWaitForTheDisplay = std::chrono::seconds(5);

struct NoAnswer {};

// What `read` answers, or NoAnswer once the wait is over.
std::optional<Monitors> ReadWithin(std::optional<Monitors> (*read)()) {
    auto answer = std::make_shared<std::promise<std::optional<Monitors>>>();
    std::future<std::optional<Monitors>> answered = answer->get_future();
    std::thread([answer, read] { answer->set_value(read()); }).detach();
    if (answered.wait_for(kLongestWaitForTheDisplay) != std::future_status::ready) throw NoAnswer();
    return answered.get();
}

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// "wayland-egl:option" is the plugin wayland-egl.
std::string PluginName(std::string_view platform) {
    return std::string(platform.substr(0, platform.find(':')));
}

}  // namespace

std::optional<QRect> ChooseMonitor(const Monitors& monitors) {
    if (monitors.list.empty()) return std::nullopt;
    for (const Monitor& monitor : monitors.list) {
        if (monitor.primary) return monitor.area;
    }
    if (monitors.pointer) {
        for (const Monitor& monitor : monitors.list) {
            if (monitor.area.contains(*monitors.pointer)) return monitor.area;
        }
    }
    return monitors.list.front().area;
}

std::vector<std::string> PlatformsQtTries(const std::function<const char*(const char*)>& variable) {
    std::vector<std::string> platforms;
    const char* chosen = variable("QT_QPA_PLATFORM");
    if (IsSet(chosen)) {
        // A list to try in turn, separated by semicolons.
        std::string_view rest(chosen);
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            if (end != 0) platforms.push_back(PluginName(rest.substr(0, end)));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return platforms;
    }
    // Qt's own order: Wayland first in a Wayland session, then X; X is also
    // the default it falls back to.
    const char* sessionType = variable("XDG_SESSION_TYPE");
    if (IsSet(variable("WAYLAND_DISPLAY")) ||
        (sessionType && std::string_view(sessionType) == "wayland")) {
        platforms.push_back("wayland");
    }
    platforms.push_back("xcb");
    return platforms;
}

std::optional<QRect> MonitorBeforeQt() {
    const auto variable = [](const char* name) { return std::getenv(name); };
    try {
        for (const std::string& platform : PlatformsQtTries(variable)) {
            std::optional<Monitors> monitors;
            if (platform.starts_with("wayland")) {
                monitors = ReadWithin(&ReadWaylandOutputs);
            } else if (platform == "xcb") {
                monitors = ReadWithin(&ReadXMonitors);
            } else {
                // offscreen, eglfs, vnc ...: no monitors to ask about here.
                return std::nullopt;
            }
            // Qt goes on to the next platform when a display refuses.
            if (monitors) return ChooseMonitor(*monitors);
        }
    } catch (const NoAnswer&) {
        // Connected but silent: the monitors are unknown, and not asked for
        // again of another display; Qt's primary screen it is.
    }
    return std::nullopt;
}

}  // namespace lexmoor
