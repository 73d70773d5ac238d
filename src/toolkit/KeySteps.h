#pragma once

// Keys that step: a key acts on its first press and not again until it has
// been let go. Holding a key down makes the X server repeat it, as presses
// alone or as release-and-press pairs with the same timestamp, and Qt marks
// only some of them as repeats; a child holding Right would race through a
// lesson and its quiz.

class QWidget;

namespace lexmoor {

// From now on `window` receives only the first press of a key held down:
// further presses of it are taken away before they arrive, whether or not
// Qt marks them as repeats, and so is a press that follows its key's release
// within a few milliseconds (the X server's repeat pair). One record of the
// keys held serves every window, so a key let go over another window counts
// as let go; it is forgotten when a window so watched hides or the focus
// moves to another window (a message box, say), which may swallow releases.
void StepOncePerPress(QWidget* window);

// A release followed by a press of the same key within this time is one
// held key repeating, not a second press: no hand is that quick.
inline constexpr int kRepeatPairMilliseconds = 25;

}  // namespace lexmoor
