#pragma once

#include <QString>
#include <QStringList>

namespace draw {

// The pictures built into the trainer window (resources/go/). Returns the
// files written.
QStringList DrawTrainerPictures(const QString& repo);

}  // namespace draw
