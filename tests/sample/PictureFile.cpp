/*
 * Decodes pictures, measures how far two of them differ, and reads facts straight from BMP and
 * JPEG headers. The two decoding functions take a path and choose the format from its suffix,
 * while the two header checks work on the byte string that ReadBytes returns, so they need no
 * decoder. No state is kept between calls.
 */
#include "PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace sample {

QImage ReadAsExtensionSays(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(false);
    // Lowercased, so that a file ending in .JPG asks for the same decoder as .jpg.
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    return reader.read();
}

QImage ReadReducedTo(const QString& path, QSize size) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(false);
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    reader.setScaledSize(size);
    return reader.read();
}

QString VariantPath(const QString& path, int scale) {
    const int dot = path.lastIndexOf('.');
    return path.left(dot) + QString("@%1x").arg(scale) + path.mid(dot);
}

double MeanDifference(const QImage& a, const QImage& b) {
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    // 255 is the largest mean possible, so a null picture or a size mismatch fails a check against
    // a small limit. The loops also rely on equal sizes, as they index both pictures by the first
    // one's width and height.
    if (first.size() != second.size() || first.isNull()) return 255;
    double sum = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* one = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* two = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            sum += std::abs(qRed(one[x]) - qRed(two[x])) +
                   std::abs(qGreen(one[x]) - qGreen(two[x])) +
                   std::abs(qBlue(one[x]) - qBlue(two[x]));
        }
    }
    // For one pixel, (10, 20, 30) against (13, 20, 24) sums to 3 + 0 + 6 = 9, and 9 / 3 gives 3.0.
    return sum / (3.0 * first.width() * first.height());
}

std::string ReadBytes(const QString& path) {
    QFile file(path);
    // A file that can't be opened looks like an empty one; both header checks below then answer 0
    // or false.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), bytes.size());
}

int BmpBitsPerPixel(const std::string& bytes) {
    if (bytes.size() < 30 || bytes.compare(0, 2, "BM") != 0) return 0;
    // The field is little-endian at offsets 28 and 29, hence the minimum of 30 bytes: 0x18 0x00
    // gives 24.
    return static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
}

bool IsBaselineJpeg(const std::string& bytes) {
    if (bytes.size() < 4 || bytes.compare(0, 2, "\xFF\xD8") != 0) return false;
    // Walk the marker segments up to the first start-of-frame.
    size_t at = 2;
    while (at + 4 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xC0) return true;
        // C4, C8 and CC lie in the start-of-frame range but do not start a frame, so the walk
        // steps over them.
        if (marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            return false;  // progressive, lossless or arithmetic-coded
        }
        const size_t length = static_cast<unsigned char>(bytes[at + 2]) << 8 |
                              static_cast<unsigned char>(bytes[at + 3]);
        // The big-endian length counts its own two bytes but not the two of the marker: a segment
        // at 2 with length 16 puts the next marker at 20.
        at += 2 + length;
    }
    return false;
}

}  // namespace sample
