#pragma once

#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <optional>
#include <string>

namespace lexmoor {

// Bitmaps can be drawn transparent; JPEG pictures cannot.
enum class PictureKind { Bitmap, Jpeg };

struct DecodedPicture {
    QImage image;
    PictureKind kind = PictureKind::Bitmap;
    // The picture's own size; `image` is smaller when only part of it was
    // wanted (see PictureShown).
    QSize fullSize;
};

// How much of a picture is drawn, so that no more of it is kept: the part of
// it within `clippedTo` from its top-left corner (none: all of it), scaled to
// `scaledTo` (device pixels; none: at its own size). Neither: all of it, as
// it is. A picture smaller than asked is never enlarged here.
struct PictureShown {
    QSize scaledTo;
    QSize clippedTo;
    bool operator==(const PictureShown&) const = default;
};

// Larger pictures are refused before they are decoded.
constexpr long long kMaxPicturePixels = 40'000'000;
// A picture file is read whole before it is decoded; no real picture is near this.
constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

// The decoder a file name asks for, by its extension, case ignored: bmp, jpg
// or jpeg. Anything else fails with "Unknown picture file extension (.%s)".
PictureKind PictureKindOf(const std::string& fileName);

// Decodes the file (a path of this platform, or a Qt resource path) strictly
// as its extension says; content that does not decode that way fails with an
// error naming the file.
DecodedPicture ReadPictureFile(const std::string& path);
// The size the picture's header declares, read without decoding its pixels
// (invalid when the header cannot be read): of a file's bytes already read
// (`path` names the decoder), or of the file itself (a Qt resource path).
QSize DeclaredPictureSize(const std::string& path, const QByteArray& bytes);
QSize DeclaredPictureSize(const std::string& path);
// The same for the bytes of a file already read; `path` names the decoder
// and the file in errors.
// With `shown`, only what is drawn is decoded: a large JPEG is decoded at a
// reduced size cheaply (and only the part that is drawn is kept).
DecodedPicture DecodePictureBytes(const std::string& path, const QByteArray& bytes,
                                  const PictureShown& shown = {});
// Fails as DecodePictureBytes would, but keeps no picture: a JPEG is decoded
// at an eighth of its size, which still reads and checks all of its data.
void CheckPictureBytes(const std::string& path, const QByteArray& bytes);

// The bytes of a picture file, read as a picture control reads them before
// decoding: a regular file only, opened without blocking, at most
// kMaxPictureFileBytes; anything else fails with an error naming the file.
QByteArray ReadPictureFileBytes(const std::string& nativePath);
// How many picture files have been read so far in this process.
std::size_t PictureFileReadsForTesting();
// Fails exactly as a picture control loading the file would, and keeps no
// picture.
void CheckPictureFile(const std::string& nativePath);

}  // namespace lexmoor
