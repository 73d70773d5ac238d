#pragma once

class QWidget;

namespace lexmoor {

// `cover` is a full-screen window shown over `covered` (the trainer over the
// home window). Qt keeps every window's pixels for repainting, a whole
// screen's worth for each; while `cover` is shown and has been drawn,
// `covered` gives its pixels up, and it is painted afresh as `cover` hides.
// Its window stays mapped underneath all the while, so nothing else about it
// changes; the X server leaves `cover`'s last picture on screen until the
// fresh paint replaces it, so no empty window shows in between.
void ReleasePixelsWhileCovered(QWidget* covered, QWidget* cover);

}  // namespace lexmoor
