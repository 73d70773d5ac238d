#include "packtools/WholePicture.h"

#include <cstdint>
#include <cstdlib>

#include "packtools/Say.h"

namespace packtools {

namespace {

std::string StopsEarly(qsizetype size) {
    return Say(PackTools::tr("its data stops early, after %1 bytes: part of it would show grey"),
               size);
}

uint32_t LittleEndian(const QByteArray& bytes, qsizetype at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

unsigned char Byte(const QByteArray& bytes, qsizetype at) {
    return static_cast<unsigned char>(bytes[at]);
}

// A JPEG is a run of marked segments; the image data after each start of
// scan runs to the next marker, and the last marker is the end of image.
// Whole when that end is reached inside the file.
std::optional<std::string> JpegNotWhole(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    qsizetype at = 2;  // after the start of image
    for (;;) {
        // A marker: 0xFF, any fill bytes 0xFF, then its code. Stray bytes
        // before it are passed over, as the decoder passes over them.
        while (at < size && Byte(bytes, at) != 0xFF) ++at;
        while (at < size && Byte(bytes, at) == 0xFF) ++at;
        if (at >= size) return StopsEarly(size);
        const unsigned char code = Byte(bytes, at++);
        if (code == 0xD9) return std::nullopt;                         // end of image
        if ((code >= 0xD0 && code <= 0xD7) || code == 0x01) continue;  // no length
        if (at + 2 > size) return StopsEarly(size);
        const qsizetype length = (Byte(bytes, at) << 8) | Byte(bytes, at + 1);
        if (length < 2) return Say(PackTools::tr("its data is damaged at byte %1"), at - 1);
        at += length;
        if (at > size) return StopsEarly(size);
        if (code != 0xDA) continue;
        // Image data: a 0xFF in it is followed by 0 (a data byte) or a
        // restart code; anything else is the next marker.
        for (;;) {
            while (at < size && Byte(bytes, at) != 0xFF) ++at;
            if (at + 1 >= size) return StopsEarly(size);
            const unsigned char next = Byte(bytes, at + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                at += 2;
            } else if (next == 0xFF) {
                ++at;  // a fill byte before a marker
            } else {
                break;
            }
        }
    }
}

// A BMP's header says where its pixels start and how they are laid out:
// uncompressed rows of a known size, or a stated size of compressed data.
std::optional<std::string> BmpNotWhole(const QByteArray& bytes) {
    constexpr qsizetype kFileHeader = 14;
    const qsizetype size = bytes.size();
    if (size < kFileHeader + 4) return StopsEarly(size);
    const uint32_t pixelsAt = LittleEndian(bytes, 10, 4);
    const uint32_t infoSize = LittleEndian(bytes, kFileHeader, 4);
    if (size < kFileHeader + static_cast<qsizetype>(infoSize)) return StopsEarly(size);
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t dataSize = 0;
    if (infoSize == 12) {  // the oldest header
        width = LittleEndian(bytes, 18, 2);
        height = LittleEndian(bytes, 20, 2);
        bitsPerPixel = LittleEndian(bytes, 24, 2);
    } else if (infoSize >= 40) {
        width = static_cast<int32_t>(LittleEndian(bytes, 18, 4));
        height = static_cast<int32_t>(LittleEndian(bytes, 22, 4));
        bitsPerPixel = LittleEndian(bytes, 28, 2);
        compression = LittleEndian(bytes, 30, 4);
        dataSize = LittleEndian(bytes, 34, 4);
    } else {
        return std::nullopt;  // a header Qt refuses by itself
    }
    constexpr uint32_t kRgb = 0;
    constexpr uint32_t kBitFields = 3;
    constexpr uint32_t kAlphaBitFields = 6;
    int64_t needed = 0;
    if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
        const int64_t rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
        needed = static_cast<int64_t>(pixelsAt) + rowBytes * std::abs(height);
    } else {
        needed = static_cast<int64_t>(pixelsAt) + dataSize;  // run-length data
    }
    if (size < needed) return StopsEarly(size);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WhyPictureIsNotWhole(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xD8")) return JpegNotWhole(bytes);
    if (bytes.startsWith("BM")) return BmpNotWhole(bytes);
    return std::nullopt;
}

}  // namespace packtools
