#include "Canvas.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <stdexcept>

namespace draw {

namespace {

void MakeFolderFor(const QString& path) { QDir().mkpath(QFileInfo(path).absolutePath()); }

void Write(const QImage& image, const QString& path, const char* format, int quality) {
    MakeFolderFor(path);
    QImageWriter writer(path, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
    }
}

}  // namespace

QImage NewCanvas(QSize size, const QColor& fill) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void SmoothPainting(QPainter& painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
}

void SaveBmp24(const QImage& image, const QString& path) {
    // Without an alpha channel Qt writes three bytes a pixel.
    Write(image.convertToFormat(QImage::Format_RGB888), path, "bmp", -1);
}

void SaveJpeg(const QImage& image, const QString& path, int quality) {
    // Qt's JPEG writer gives a baseline file unless asked for progressive.
    Write(image.convertToFormat(QImage::Format_RGB32), path, "jpg", quality);
}

void SaveByExtension(const QImage& image, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "bmp") {
        SaveBmp24(image, path);
    } else if (suffix == "jpg" || suffix == "jpeg") {
        SaveJpeg(image, path);
    } else {
        Write(image, path, "png", -1);
    }
}

}  // namespace draw
