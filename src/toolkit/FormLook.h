#pragma once

class QWidget;

namespace lexmoor {

// What every window of the program shares: a white background and the
// 11-pixel "MS Sans Serif" font its controls inherit, and in the fitted view
// the design frame its controls are laid in (see FittedView.h).
void ApplyFormLook(QWidget* form);

}  // namespace lexmoor
