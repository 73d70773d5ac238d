#pragma once

#include <optional>

#include "app/ScreenSize.h"

namespace lexmoor {

// The outputs of the Wayland display $WAYLAND_DISPLAY, each where and as
// large as the compositor lays it out in logical pixels (as Qt sees it),
// asked over one short connection. Wayland tells of no primary output and
// no pointer: the first output is the one Qt calls primary. Nothing when no
// Wayland display answers.
std::optional<Monitors> ReadWaylandOutputs();

}  // namespace lexmoor
