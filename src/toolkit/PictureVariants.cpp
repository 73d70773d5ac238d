#include "toolkit/PictureVariants.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <set>
#include <vector>

#include "base/Error.h"
#include "toolkit/WholePicture.h"

namespace lexmoor {

namespace {

QSize DevicePixels(QSize size, qreal ratio) { return (QSizeF(size) * ratio).toSize(); }

// A regular file itself, not a link to one.
bool IsPlainFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The variants to try, best first: the smallest that covers, then the
// largest of those that do not.
std::vector<int> VariantsToTry(double needed) {
    std::vector<int> covering, smaller;
    for (int scale = 2; scale <= kLargestPictureVariant; ++scale) {
        (scale + 1e-9 >= needed ? covering : smaller).push_back(scale);
    }
    covering.insert(covering.end(), smaller.rbegin(), smaller.rend());
    return covering;
}

// A damaged variant is passed over at every load; it is told of once a run.
void TellOfDamagedVariant(const std::string& path, const std::string& why) {
    static std::mutex mutex;
    static std::set<std::string> told;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!told.insert(path).second) return;
    std::cerr << "Lexmoor: the sharper picture \"" << path << "\" is not used: " << why << ".\n";
}

// Where a picture comes from: a file whose bytes were read, or a built-in
// one read by its path.
struct Source {
    const std::string& path;
    const QByteArray& bytes;
    bool builtIn;
};

// The picture itself, decoded as it always was: a stretched one at the
// device pixels it covers (never enlarged), one at its own size only within
// the control; a built-in one whole.
LoadedPicture OwnPixels(const Source& source, const PicturePlacement& placement) {
    const std::string& path = source.path;
    const QByteArray& bytes = source.bytes;
    LoadedPicture loaded;
    if (source.builtIn) {
        loaded.decoded = ReadPictureFile(path);
        loaded.span = loaded.decoded.fullSize;
        return loaded;
    }
    PictureShown shown;
    if (placement.stretch && !placement.whole) {
        shown.scaledTo = DevicePixels(placement.size, placement.ratio);
    } else if (!placement.whole) {
        shown.clippedTo = placement.size;
    }
    loaded.decoded = DecodePictureBytes(path, bytes, shown);
    // A part within the control is decoded at the picture's own size.
    loaded.span = shown.clippedTo.isEmpty() ? loaded.decoded.fullSize : loaded.decoded.image.size();
    return loaded;
}

// What of the variant at `scale` is decoded: the part drawn, straight at the
// device pixels it covers where it is not wanted whole.
PictureShown VariantShown(QSize picture, const PicturePlacement& placement, int scale,
                          QSize& span) {
    span = picture;
    if (placement.whole) return {};
    if (placement.stretch) return {DevicePixels(placement.size, placement.ratio), {}};
    const QSize drawn = picture.boundedTo(placement.size);
    const QSize device = DevicePixels(drawn, placement.ratio);
    if (drawn == picture) return {device, {}};
    span = drawn;
    return {device, drawn * scale};
}

std::optional<LoadedPicture> VariantPixels(const Source& source, QSize picture, int scale,
                                           const PicturePlacement& placement) {
    LoadedPicture loaded;
    loaded.scale = scale;
    loaded.variantPath = PictureVariantPath(source.path, scale);
    try {
        const std::string& path = loaded.variantPath;
        QByteArray bytes;
        if (source.builtIn) {
            // Read once: a built-in variant is packed, and unpacked at each
            // reading.
            QFile file(QString::fromStdString(path));
            if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
            bytes = file.readAll();
        } else {
            // The picture's folder was checked to lie in the program's; a
            // link could lead anywhere from it.
            if (!IsPlainFile(path)) return std::nullopt;
            // Taken before the read, so a change during it shows in the next stamp.
            loaded.variantStamp = FileStamp::Of(path);
            if (!loaded.variantStamp) return std::nullopt;
            bytes = ReadPictureFileBytes(path);
        }
        // Qt's decoder would draw the rest of a cut-off file grey, and warn
        // on its own of a damaged one it is only asked the size of. The
        // built-in pictures are whole: they are checked when they are made.
        if (!source.builtIn && !DecodesWhole(PictureKindOf(path), bytes)) {
            TellOfDamagedVariant(path, "its data stops early or lacks lines");
            return std::nullopt;
        }
        if (!IsVariantOfSize(DeclaredPictureSize(path, bytes), picture, scale)) return std::nullopt;
        const PictureShown shown = VariantShown(picture, placement, scale, loaded.span);
        loaded.decoded = DecodePictureBytes(path, bytes, shown);
    } catch (const Error& error) {
        if (!source.builtIn && loaded.variantStamp)
            TellOfDamagedVariant(loaded.variantPath, error.what());
        return std::nullopt;
    }
    loaded.decoded.fullSize = picture;
    return loaded;
}

}  // namespace

std::string PictureVariantPath(const std::string& path, int scale) {
    if (scale == 1) return path;
    const std::string suffix = "@" + std::to_string(scale) + "x";
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + suffix;
    }
    return path.substr(0, dot) + suffix + path.substr(dot);
}

bool IsVariantOfSize(QSize variant, QSize picture, int scale) {
    return picture.isValid() && !picture.isEmpty() &&
           std::abs(variant.width() - scale * picture.width()) < scale &&
           std::abs(variant.height() - scale * picture.height()) < scale;
}

double ScaleNeeded(QSize pictureSize, const PicturePlacement& placement) {
    if (!placement.stretch || placement.whole) return placement.ratio;
    if (pictureSize.isEmpty()) return 1;
    const QSize device = DevicePixels(placement.size, placement.ratio);
    return std::max(static_cast<double>(device.width()) / pictureSize.width(),
                    static_cast<double>(device.height()) / pictureSize.height());
}

namespace {

LoadedPicture Load(const Source& source, const PicturePlacement& placement) {
    // At the device's own scale nothing but the picture itself is looked at.
    const bool mayNeedVariant = placement.ratio > 1 || (placement.stretch && !placement.whole);
    QSize picture;
    if (mayNeedVariant) {
        picture = source.builtIn ? DeclaredPictureSize(source.path)
                                 : DeclaredPictureSize(source.path, source.bytes);
    }
    const double needed = picture.isValid() ? ScaleNeeded(picture, placement) : 1;
    if (needed > 1) {
        for (int scale : VariantsToTry(needed)) {
            std::optional<LoadedPicture> variant = VariantPixels(source, picture, scale, placement);
            if (!variant) continue;
            // The lesson names the picture itself: whatever is drawn, its
            // failures are the ones reported.
            if (!source.builtIn) CheckPictureBytes(source.path, source.bytes);
            return std::move(*variant);
        }
    }
    return OwnPixels(source, placement);
}

}  // namespace

LoadedPicture LoadForPlacement(const std::string& path, const QByteArray& bytes,
                               const PicturePlacement& placement) {
    return Load({path, bytes, false}, placement);
}

LoadedPicture LoadBuiltInForPlacement(const std::string& path, const PicturePlacement& placement) {
    return Load({path, {}, true}, placement);
}

}  // namespace lexmoor
