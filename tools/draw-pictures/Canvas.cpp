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

QImage NewCanvas(QSize size, int scale, const QColor& fill) {
    return NewCanvas(size * scale, fill);
}

void SmoothPainting(QPainter& painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
}

void SmoothPainting(QPainter& painter, int scale) {
    SmoothPainting(painter);
    // At scale 1 the painter is left exactly as it was, so the pictures at
    // their own size come out as they always did, byte for byte.
    if (scale != 1) painter.scale(scale, scale);
}

QString ScaledPath(const QString& path, int scale) {
    if (scale == 1) return path;
    const int dot = path.lastIndexOf('.');
    const int slash = path.lastIndexOf('/');
    const QString suffix = QString("@%1x").arg(scale);
    if (dot <= slash) return path + suffix;
    return path.left(dot) + suffix + path.mid(dot);
}

void SaveAtEveryScale(const std::function<QImage(int scale)>& draw, const QString& path,
                      QStringList& written) {
    for (int scale : kScales) {
        const QString scaledPath = ScaledPath(path, scale);
        SaveByExtension(draw(scale), scaledPath);
        written << scaledPath;
    }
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
