#pragma once

class QWidget;

namespace lexmoor {

// What every window of the program shares: a white background and the
// 11-pixel "MS Sans Serif" font its controls inherit.
void ApplyFormLook(QWidget* form);

}  // namespace lexmoor
