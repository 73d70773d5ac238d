#include "app/ScreenSize.h"

#include <cstdlib>
#include <string_view>

#include "app/WaylandOutputs.h"
#include "app/XMonitors.h"

namespace lexmoor {

namespace {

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
    for (const std::string& platform : PlatformsQtTries(variable)) {
        std::optional<Monitors> monitors;
        if (platform.starts_with("wayland")) {
            monitors = ReadWaylandOutputs();
        } else if (platform == "xcb") {
            monitors = ReadXMonitors();
        } else {
            // offscreen, eglfs, vnc ...: no monitors to ask about here.
            return std::nullopt;
        }
        // Qt goes on to the next platform when a display does not answer.
        if (monitors) return ChooseMonitor(*monitors);
    }
    return std::nullopt;
}

}  // namespace lexmoor
