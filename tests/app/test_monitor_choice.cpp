// Which monitor the windows open on, and which platform's monitors are
// asked for it: the one Qt will start on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ScreenSize.h"

namespace lexmoor {
namespace {

const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1920, 1080);
const QRect kPanel(0, 0, 1366, 768);

TEST(ChooseMonitor, ThePrimaryElseThePointersElseTheFirst) {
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
        const auto variable = [&](const char* name) -> const char* {
            const auto found = each.environment.find(name);
            return found == each.environment.end() ? nullptr : found->second.c_str();
        };
        std::string described;
        for (const auto& [name, value] : each.environment) described += name + "=" + value + " ";
        EXPECT_EQ(PlatformsQtTries(variable), each.platforms) << described;
    }
}

}  // namespace
}  // namespace lexmoor
