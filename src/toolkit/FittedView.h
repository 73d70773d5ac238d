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

// Chooses the fitted view for a screen of this many device pixels; called
// before the application object exists, since Qt reads its scale factor
// when it starts. Every window is then drawn FitFactorFor(screenPixels)
// times its design size by Qt's own scaling, text and pictures at the
// screen's resolution. Unscaled (the screen's size could not be read), the
// design keeps its size and is only centred.
void ChooseFittedView(QSize screenPixels);
void ChooseFittedViewUnscaled();
bool FittedViewChosen();

// The size of a window that covers a screen of `screenSize` (Qt's pixels).
// Scaled by a fraction, the screen is a fraction of a pixel wider than Qt
// says; the window takes the pixel more, or the screen's last column of
// pixels would be left unpainted.
QSize CoveringSize(QSize screenSize);

// Where the design's top-left corner lies in an area of this size, in the
// area's own pixels: centred, never left of or above the area.
QPoint DesignOrigin(QSize area);

// In the fitted view, the window's controls are laid in a frame of the design
// screen's size centred in the window, the window's background around it.
// A dialog keeps its own size and is moved by the same offset on the screen.
// Without the fitted view nothing changes.
void LayInDesignFrame(QWidget* window);

}  // namespace lexmoor
