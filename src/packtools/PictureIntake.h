#pragma once

// Pictures as parents have them (a phone's HEIC, a chat app's WebP, photos
// that say in their data which way is up): which files the tools take as
// pictures, and reading one, in one place that the maker and the window's
// thumbnails ask.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <string>

namespace packtools {

// A picture file by its extension: any format Qt reads here (WebP through
// Qt's image-format plugins), SVG drawings, and HEIC/HEIF.
bool IsPictureSuffix(const QString& suffix);

struct PictureRead {
    QImage image;  // null when it cannot be read
    QSize size;    // the picture's own size, turned up, when known
    bool tooLarge = false;
    std::string why;  // the decoder's words when it cannot be read
};

// The picture in `bytes`, turned the way up its data says. Where the
// decoder can, a picture larger than `largestSide` either way is reduced
// while it is decoded; one that cannot be, and has more than `maxPixels`,
// is not read (tooLarge). `allocationLimitMb` bounds what decoding takes.
PictureRead ReadPicture(const QByteArray& bytes, int largestSide, long long maxPixels,
                        int allocationLimitMb);

}  // namespace packtools
