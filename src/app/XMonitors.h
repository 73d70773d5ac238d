#pragma once

#include <optional>

#include "app/ScreenSize.h"

namespace lexmoor {

// The monitors of the X display $DISPLAY (its RandR monitors; the whole
// screen where the server has none to tell) and where the pointer is, asked
// over one short connection. Nothing when no X display answers.
std::optional<Monitors> ReadXMonitors();

}  // namespace lexmoor
