#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

class QLabel;
class QPushButton;

namespace parents {

// The window's controls made one way: named for a screen reader as they
// read on the screen.

// A push button whose accessible name is its text.
QPushButton* Button(const QString& text);

// A label for a line of what the window says (wrapped, selectable with the
// mouse, read out as its text).
QLabel* SayingLabel();

// A label for what a button came to (a check's verdict, what a change did):
// read-only, but reached with the keyboard, so that the focus can be moved
// to it and a screen reader reads it out (Qt 6.4 has no other way to have
// it spoken on AT-SPI).
QLabel* ResultLabel();

// Moves the keyboard focus to `result` when it says something and is shown:
// a screen reader reads what the focus lands on.
void FocusResult(QLabel* result);

// A list row's picture: the thumbnail, or an empty frame of its size.
QIcon IconOf(const QImage& thumbnail);

}  // namespace parents
