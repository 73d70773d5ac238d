#pragma once

#include <QByteArray>
#include <QSize>
#include <string>

namespace lessonmaker {

// The trainer's picture area: a picture of this size shows whole in word mode
// and keeps its shape when the quiz halves it.
inline constexpr int kPictureWidth = 600;
inline constexpr int kPictureHeight = 400;

// A picture ready for the lesson.
struct LessonPicture {
    QByteArray bytes;
    std::string extension;  // "bmp" or "jpg"
    QSize sourceSize;
    bool converted = false;  // false: the file is taken as it is
};

// A BMP or JPEG that the program loads as it is and that fills the picture
// area exactly is taken unchanged. Anything else Qt reads is fitted into the
// area without distortion, centred on white, and becomes a JPEG. Fails with
// a parent's explanation when the file is no picture Qt can read, or a JPEG
// or BMP that is cut off.
LessonPicture PrepareLessonPicture(const std::string& path);

}  // namespace lessonmaker
