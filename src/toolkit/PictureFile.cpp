#include "toolkit/PictureFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cctype>

#include "base/Error.h"
#include "base/RegularFile.h"

namespace lexmoor {

namespace {

// Room for the largest accepted picture at four bytes a pixel.
constexpr int kAllocationLimitMb = 256;

std::string extensionOf(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return fileName.substr(dot + 1);
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* formatName(PictureKind kind) { return kind == PictureKind::Bitmap ? "bmp" : "jpeg"; }

const char* kindName(PictureKind kind) { return kind == PictureKind::Bitmap ? "BMP" : "JPEG"; }

}  // namespace

PictureKind PictureKindOf(const std::string& fileName) {
    const std::string extension = extensionOf(fileName);
    const std::string lower = lowerAscii(extension);
    if (lower == "bmp") {
        return PictureKind::Bitmap;
    }
    if (lower == "jpg" || lower == "jpeg") {
        return PictureKind::Jpeg;
    }
    throw Error("Unknown picture file extension (." + extension + ")");
}

namespace {

bool LargerThan(QSize picture, QSize limit) {
    // A control of no size draws nothing, but its picture is still loaded.
    return !limit.isEmpty() &&
           (picture.width() > limit.width() || picture.height() > limit.height());
}

// With `smallSize` a JPEG is decoded at an eighth of its width and height:
// every byte of it is still read and checked, but the picture made is small.
DecodedPicture decode(QImageReader& reader, const std::string& path, bool smallSize = false,
                      const PictureShown& shown = {}) {
    DecodedPicture result;
    result.kind = PictureKindOf(path);

    const std::string failure =
        "Cannot load picture \"" + path + "\" as " + kindName(result.kind) + ": ";

    // Qt would otherwise pick the decoder from the content; the extension
    // decides here, so a mislabelled file fails.
    reader.setFormat(formatName(result.kind));
    reader.setDecideFormatFromContent(false);
    // Nor does any other decoder get asked (asking loads every picture plugin).
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(kAllocationLimitMb);

    const QSize declared = reader.size();
    if (declared.isValid() &&
        static_cast<long long>(declared.width()) * declared.height() > kMaxPicturePixels) {
        throw Error(failure + "it is " + std::to_string(declared.width()) + " x " +
                    std::to_string(declared.height()) + " pixels, more than we accept");
    }

    if (smallSize && result.kind == PictureKind::Jpeg && declared.isValid()) {
        reader.setScaledSize(
            QSize(std::max(1, declared.width() / 8), std::max(1, declared.height() / 8)));
    }
    // JPEG decodes straight to a part or a reduced size (or a reduced part);
    // the bitmap decoder cannot, and its picture is cut and reduced by the
    // reader right after.
    if (!smallSize && declared.isValid()) {
        QSize part = declared;
        if (LargerThan(declared, shown.clippedTo)) {
            part = declared.boundedTo(shown.clippedTo);
            reader.setClipRect(QRect(QPoint(0, 0), part));
        }
        if (LargerThan(part, shown.scaledTo)) reader.setScaledSize(part.boundedTo(shown.scaledTo));
    }
    if (!reader.read(&result.image)) {
        throw Error(failure + reader.errorString().toStdString());
    }
    // Qt reads a ratio from a name such as "next@2x.bmp"; the controls scale
    // each picture to the device pixels themselves.
    result.image.setDevicePixelRatio(1);
    result.fullSize = declared.isValid() ? declared : result.image.size();
    return result;
}

}  // namespace

DecodedPicture ReadPictureFile(const std::string& path) {
    PictureKindOf(path);  // an unknown extension fails before the file is opened
    QImageReader reader(QString::fromStdString(path));
    return decode(reader, path);
}

namespace {

QSize DeclaredSize(QImageReader& reader, const std::string& path) {
    reader.setFormat(formatName(PictureKindOf(path)));
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

}  // namespace

QSize DeclaredPictureSize(const std::string& path, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return DeclaredSize(reader, path);
}

QSize DeclaredPictureSize(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    return DeclaredSize(reader, path);
}

namespace {

DecodedPicture decodeBytes(const std::string& path, const QByteArray& bytes, bool smallSize,
                           const PictureShown& shown = {}) {
    PictureKindOf(path);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader, path, smallSize, shown);
}

}  // namespace

DecodedPicture DecodePictureBytes(const std::string& path, const QByteArray& bytes,
                                  const PictureShown& shown) {
    return decodeBytes(path, bytes, false, shown);
}

void CheckPictureBytes(const std::string& path, const QByteArray& bytes) {
    decodeBytes(path, bytes, true);
}

namespace {
// Pictures are also read ahead on another thread.
std::atomic<std::size_t> pictureFileReads = 0;
}  // namespace

std::size_t PictureFileReadsForTesting() { return pictureFileReads; }

QByteArray ReadPictureFileBytes(const std::string& nativePath) {
    ++pictureFileReads;
    std::string read;
    ReadRegularFile(nativePath, static_cast<std::size_t>(kMaxPictureFileBytes),
                    "picture \"" + nativePath + "\"", read);
    return QByteArray::fromStdString(read);
}

void CheckPictureFile(const std::string& nativePath) {
    PictureKindOf(nativePath);  // an unknown extension fails before the file is opened
    CheckPictureBytes(nativePath, ReadPictureFileBytes(nativePath));
}

}  // namespace lexmoor
