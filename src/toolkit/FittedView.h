#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace lexmoor {

// The screen the windows were designed for: every place and size in them is
// a pixel of it.
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;

// The largest uniform factor that fits the design screen into a screen of
// this many device pixels.
double FitFactorFor(QSize screenPixels);

// Chooses the fitted view; called before the application object exists,
// since Qt reads its scale factor when it starts. With `factor` (from
// FitFactorFor) every window is drawn `factor` times its design size by Qt's
// own scaling, text and pictures at the screen's resolution; without one
// (the screen's size could not be read) the design stays at its own size
// and is only centred.
void ChooseFittedView(double factor);
void ChooseFittedViewUnscaled();
bool FittedViewChosen();

// Where the design's top-left corner lies in an area of this size, in the
// area's own pixels: centred, never left of or above the area.
QPoint DesignOrigin(QSize area);

// In the fitted view, the window's controls are laid in a frame of the design
// screen's size centred in the window, the window's background around it.
// A dialog keeps its own size and is moved by the same offset on the screen.
// Without the fitted view nothing changes.
void LayInDesignFrame(QWidget* window);

}  // namespace lexmoor
