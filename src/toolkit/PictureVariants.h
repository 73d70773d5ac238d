#pragma once

#include <QByteArray>
#include <QSize>
#include <optional>
#include <string>

#include "base/FileStamp.h"
#include "toolkit/PictureFile.h"

namespace lexmoor {

// A picture may have sharper variants beside it for screens with more
// pixels, under Qt's names: "cat@2x.jpg" and "cat@3x.jpg" beside "cat.jpg"
// (":/go/next@2x.bmp" beside ":/go/next.bmp"), of the same kind and twice
// and three times as wide and as high. The picture itself stays what the
// lesson names and what the windows lay out: its size is the size of every
// variant in the windows, and it is what is drawn wherever its own pixels
// cover the device pixels it lands on, at 1024 x 768 always.
inline constexpr int kLargestPictureVariant = 3;

// "dir/cat.jpg" -> "dir/cat@2x.jpg" (scale 1: the path itself).
std::string PictureVariantPath(const std::string& path, int scale);
// Whether `variant` is `scale` times the picture's size, allowing for the
// rounding of a picture made by halving or thirding its variant.
bool IsVariantOfSize(QSize variant, QSize picture, int scale);

// How a control places its picture: all that decides what is decoded.
struct PicturePlacement {
    QSize size;       // the control's, in its own pixels
    qreal ratio = 1;  // device pixels to one of them
    bool stretch = false;
    // All of the picture is wanted: the control takes its size, or a bitmap
    // loses its background colour, which its bottom-left pixel gives.
    bool whole = false;
    bool operator==(const PicturePlacement&) const = default;
};

// The scale of the variant whose pixels cover the device pixels a picture
// of `pictureSize` is drawn on: 1 or less where its own pixels do.
double ScaleNeeded(QSize pictureSize, const PicturePlacement& placement);

// A picture's pixels as loaded for a placement.
struct LoadedPicture {
    DecodedPicture decoded;  // fullSize is the picture's own size, whatever was read
    int scale = 1;           // where the pixels come from: 1, the picture itself; 2 or 3, a variant
    // The part of the picture the pixels hold, in the picture's own pixels:
    // all of it, or the part within the control from its top-left corner.
    QSize span;
    std::string variantPath;                // the variant read, when one was
    std::optional<FileStamp> variantStamp;  // its stamp when it was read
};

// The picture file at `path` (of this platform), whose `bytes` were read, for
// the placement. Decoded from the smallest variant beside it that covers the
// device pixels it is drawn on (the largest there is when none does), or from
// the picture itself where its own pixels cover them or no variant can be
// used: a variant missing, unreadable, damaged, not of its scale's size or
// a link (which could lead out of the program's folder, where the picture's
// own path was checked to stay) is passed over, as if it were not there.
// Fails exactly as the picture itself fails, which is checked also when a
// variant is drawn.
LoadedPicture LoadForPlacement(const std::string& path, const QByteArray& bytes,
                               const PicturePlacement& placement);
// The same for a picture built into the program (a Qt resource path), which
// is decoded whole and not checked again.
LoadedPicture LoadBuiltInForPlacement(const std::string& path, const PicturePlacement& placement);

}  // namespace lexmoor
