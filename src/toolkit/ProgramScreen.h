#pragma once

#include <QPoint>

class QScreen;
class QWidget;

namespace lexmoor {

// The monitor the program's windows open on is chosen before Qt starts, from
// the platform's own list (see app/ScreenSize). Qt keeps every screen's
// top-left corner where the platform puts it, whatever the scale factor, so
// the corner names that screen.
void ChooseProgramScreen(QPoint topLeft);

// The screen at the chosen corner; Qt's primary screen when none was chosen
// or no screen lies there any more.
QScreen* ProgramScreen();

// Puts a top-level window on that screen, at its top-left corner, before it
// is shown: a window manager maximises a window (or makes it full screen) on
// the monitor it lies on.
void OpenOnProgramScreen(QWidget* window);

}  // namespace lexmoor
