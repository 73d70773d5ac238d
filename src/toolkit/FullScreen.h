#pragma once

class QWidget;

namespace lexmoor {

// Borderless, maximised, covering the whole primary screen from its top-left
// corner. The window's controls keep their fixed places (in the fitted view,
// in the design frame centred in it).
void ApplyFullScreen(QWidget* window);

}  // namespace lexmoor
