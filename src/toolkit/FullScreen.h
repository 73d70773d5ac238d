#pragma once

class QWidget;

namespace lexmoor {

// Borderless, maximised, covering the whole primary screen from its top-left
// corner. The window's controls keep their fixed places.
void ApplyFullScreen(QWidget* window);

}  // namespace lexmoor
