#pragma once

class QWidget;

namespace lexmoor {

// What every window of the program shares: a white background and the
// 11-pixel "MS Sans Serif" font its controls inherit, in the fitted view the
// design frame its controls are laid in (see FittedView.h), and the program's
// screen to open on (see ProgramScreen.h).
void ApplyFormLook(QWidget* form);

}  // namespace lexmoor
