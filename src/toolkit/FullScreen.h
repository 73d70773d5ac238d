#pragma once

class QWidget;

namespace lexmoor {

// Borderless and full screen on the program's screen (ProgramScreen), from
// its top-left corner, every time the window is shown or becomes active. The
// window's controls keep their fixed places (in the fitted view, in the
// design frame centred in it).
void ApplyFullScreen(QWidget* window);

}  // namespace lexmoor
