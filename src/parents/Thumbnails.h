#pragma once

#include <QImage>
#include <QSize>
#include <string>

namespace parents {

// The size pictures are shown at in the window's lists: the lesson
// picture's 3:2, small enough for a row.
inline constexpr QSize kThumbnailSize{96, 64};

// The picture at `path` fitted into `size`, decoded at that size where the
// format allows (a phone's photo is not decoded whole for a list row). A
// null image when it cannot be read. Off the window's thread: it reads the
// file.
QImage Thumbnail(const std::string& path, QSize size = kThumbnailSize);

}  // namespace parents
