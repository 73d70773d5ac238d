#pragma once

// What a screen reader (over Qt's accessibility, AT-SPI on Linux) finds in
// the program's windows. The windows are pictures drawn for a child's mouse;
// a parent who cannot see them follows and helps with a screen reader and
// the keyboard. Pictures that act on a click are push buttons with names
// (Picture::setButtonName), reached with Tab; nothing hidden is exposed.

#include <QList>
#include <QString>

class QWidget;

namespace lexmoor {

class Picture;

// Serves `window` to screen readers: of its controls only those shown are
// exposed (a hidden label still holds whatever it last said), and the window
// itself holds the keyboard focus until Tab moves it, so that no picture
// takes the focus (and shows its mark) unasked when the window is activated.
// Called before the window's controls are made: Qt keeps the accessible form
// of a control from the first time anyone asks for it.
void ServeScreenReaders(QWidget* window);

// Says `text` through the screen reader, as the thing the keyboard focus is
// on (or the window itself) describing itself anew: a screen reader speaks
// a change of the focused object's description. The same text said twice
// in a row is spoken twice.
void Announce(QWidget* window, const QString& text);

// The picture of `window` that holds the keyboard focus and is shown, if
// any: Space and Enter press it, as a mouse click would.
Picture* PictureWithKeyboardFocus(QWidget* window);

// The Tab order of a window's pictures, in the order they are read. Set on
// each showing: the fitted view moves the controls into its frame as the
// window is shown, which may leave them in their making order.
void SetTabOrder(const QList<QWidget*>& controls);

}  // namespace lexmoor
