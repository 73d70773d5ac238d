#pragma once

#include <QByteArray>
#include <QSize>
#include <string>
#include <vector>

namespace lessonmaker {

// The trainer's picture area: a picture of this size shows whole in word mode
// and keeps its shape when the quiz halves it.
inline constexpr int kPictureWidth = 600;
inline constexpr int kPictureHeight = 400;

// A sharper copy of a lesson's picture for screens with more pixels, saved
// beside it under Qt's name ("cat@2x.jpg" beside "cat.jpg"): the same
// picture at `scale` times its width and height.
struct PictureVariant {
    int scale;
    QByteArray bytes;
};

// A picture ready for the lesson.
struct LessonPicture {
    QByteArray bytes;
    std::string extension;  // "bmp" or "jpg"
    QSize sourceSize;
    bool converted = false;  // false: the file is taken as it is
    // At 2x and 3x, where the source has the pixels (see PrepareLessonPicture).
    std::vector<PictureVariant> variants;
};

// A BMP or JPEG that the program loads as it is and that fills the picture
// area exactly is taken unchanged. Anything else Qt reads is fitted into the
// area without distortion, centred on white, and becomes a JPEG; so do its
// variants at twice and three times the area where the source has the pixels
// for them: a drawing always, a photo when it is at least that much larger
// than it is shown. Fails with a parent's explanation when the file is no
// picture Qt can read, or a JPEG or BMP that is cut off.
LessonPicture PrepareLessonPicture(const std::string& path);

}  // namespace lessonmaker
