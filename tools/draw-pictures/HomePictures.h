#pragma once

#include <QString>
#include <QStringList>

namespace draw {

// The pictures built into the home window (resources/main/) and the window
// icon in the sizes the window and the package need (resources/icons/).
// Returns the files written.
QStringList DrawHomePictures(const QString& repo);

}  // namespace draw
