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

// A list row's picture: the thumbnail, or an empty frame of its size.
QIcon IconOf(const QImage& thumbnail);

}  // namespace parents
