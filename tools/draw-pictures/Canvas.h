#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

namespace draw {

// The colour that the windows treat as see-through in a bitmap (they take it
// from the bottom-left pixel). Only the background may use it exactly; light
// parts of a drawing use kNearWhite so that they never turn into holes.
inline const QColor kPaper(255, 255, 255);
inline const QColor kNearWhite(255, 252, 246);

// An opaque canvas filled with one colour.
QImage NewCanvas(QSize size, const QColor& fill = kPaper);

// A painter with anti-aliasing and smooth scaling switched on.
void SmoothPainting(QPainter& painter);

// The windows load pictures by extension: 24-bit BMP and baseline JPEG.
void SaveBmp24(const QImage& image, const QString& path);
void SaveJpeg(const QImage& image, const QString& path, int quality = 88);
// Chooses the writer by the path's extension (".bmp", ".jpg" or ".png").
void SaveByExtension(const QImage& image, const QString& path);

}  // namespace draw
