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
// this many pixels, lowered by the least that has Qt paint a window as large
// as the screen all over (see PaintedAllOver).
double FitFactorFor(QSize screenPixels);

// Chooses the fitted view for the monitor the windows open on, of this many
// pixels as the platform counts them before Qt scales anything: the device's
// on X, the compositor's logical ones on Wayland (which Qt multiplies by the
// output's scale itself). Called before the application object exists,
// since Qt reads its scale factor when it starts. Every window is then drawn
// FitFactorFor(screenPixels) times its design size by Qt's own scaling,
// text and pictures at the device's resolution. Unscaled (the screen's size
// could not be read), the design keeps its size and is only centred.
void ChooseFittedView(QSize screenPixels);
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
