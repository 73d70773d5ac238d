#pragma once

#include <QSize>
#include <optional>

namespace lexmoor {

// The size in device pixels of the X display's default screen ($DISPLAY),
// asked before Qt starts, which needs it to choose its scale factor. Nothing
// when no X display answers (another platform, or none).
std::optional<QSize> ScreenSizeBeforeQt();

}  // namespace lexmoor
