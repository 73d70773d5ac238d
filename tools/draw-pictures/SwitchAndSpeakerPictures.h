#pragma once

#include <QString>
#include <QStringList>

namespace draw {

// The four fixed pictures of data/img: the auto-play switch off
// ("handplay.bmp") and on ("playing.bmp"), 250 x 55, and the speaker idle
// ("laba.jpg") and playing ("laba2.jpg"), 64 x 64. Returns the files written.
QStringList DrawSwitchAndSpeakerPictures(const QString& repo);

}  // namespace draw
