#pragma once

#include <functional>

class QWidget;

namespace lexmoor {

// Runs `then` once, from the event loop, right after `window` has been
// painted for the first time: work that can wait until the user sees the
// window does not hold its first picture back.
void AfterFirstPaint(QWidget* window, std::function<void()> then);

}  // namespace lexmoor
