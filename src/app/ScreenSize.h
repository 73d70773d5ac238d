#pragma once

#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lexmoor {

// One monitor as the platform describes it, in the pixels Qt counts in
// before any scale factor of ours: the device's on X, the compositor's
// logical ones on Wayland (an output of 1920 x 1080 set to 2x is 960 x 540
// there, and Qt draws it at twice that itself).
struct Monitor {
    QRect area;
    bool primary = false;
};

struct Monitors {
    std::vector<Monitor> list;
    // Where the pointer is, when the platform says (X does, Wayland does not).
    std::optional<QPoint> pointer;
};

// The monitor the windows open on: the primary one, else the one the pointer
// is on, else the first. Nothing when there is none.
std::optional<QRect> ChooseMonitor(const Monitors& monitors);

// The platforms Qt tries when it starts, in its order, as the environment
// (read through `variable`) makes it choose: QT_QPA_PLATFORM when set,
// otherwise Wayland in a Wayland session, then X.
std::vector<std::string> PlatformsQtTries(const std::function<const char*(const char*)>& variable);

// The chosen monitor of the first platform Qt will try that answers, asked
// before Qt starts (Qt reads its scale factor when it starts, and the factor
// depends on the monitor). Nothing when no display answers or Qt would use a
// platform without monitors (offscreen), and nothing when a display takes the
// connection but has not answered within 5 seconds.
std::optional<QRect> MonitorBeforeQt();

}  // namespace lexmoor
