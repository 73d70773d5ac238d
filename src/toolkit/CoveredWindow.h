#pragma once

class QWidget;

namespace lexmoor {

// `cover` is a full-screen window shown over `covered` (the trainer over the
// home window). Qt keeps every window's pixels for repainting, a whole
// screen's worth for each; while `cover` is shown and has been drawn,
// `covered` gives its pixels up. Its window stays mapped underneath all the
// while, so nothing else about it changes; the X server leaves `cover`'s
// last picture on screen until a fresh paint replaces it, so no empty window
// shows in between.
//
// `covered` is painted afresh the moment it may be seen again: as `cover`
// hides, when the window system exposes it (Alt+Tab raised it, `cover` was
// lowered or minimised) and when it becomes the active window. Until it has
// been painted, no press of a key or a mouse button reaches it, nor the rest
// of such a click: the screen showed another window's picture where it is.
void ReleasePixelsWhileCovered(QWidget* covered, QWidget* cover);

}  // namespace lexmoor
