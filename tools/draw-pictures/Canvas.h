#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace draw {

// The colour that the windows treat as see-through in a bitmap (they take it
// from the bottom-left pixel). Only the background may use it exactly; light
// parts of a drawing use kNearWhite so that they never turn into holes.
inline const QColor kPaper(255, 255, 255);
inline const QColor kNearWhite(255, 252, 246);

// An opaque canvas filled with one colour.
QImage NewCanvas(QSize size, const QColor& fill = kPaper);
// The canvas of a picture of `size` drawn at `scale`: that many times as wide
// and as high.
QImage NewCanvas(QSize size, int scale, const QColor& fill = kPaper);

// A painter with anti-aliasing and smooth scaling switched on.
void SmoothPainting(QPainter& painter);
// The same, drawing at `scale`: the drawing code keeps the coordinates of the
// picture at its own size, and every line and letter is laid down at the
// canvas's resolution.
void SmoothPainting(QPainter& painter, int scale);

// Every picture the windows show is written at its own size and, for screens
// with more pixels, at twice and three times it, under Qt's names:
// "next.bmp", "next@2x.bmp", "next@3x.bmp".
inline constexpr int kScales[] = {1, 2, 3};
QString ScaledPath(const QString& path, int scale);
// Draws the picture at every scale and writes each (by the path's extension);
// adds the files written to `written`.
void SaveAtEveryScale(const std::function<QImage(int scale)>& draw, const QString& path,
                      QStringList& written);

// The windows load pictures by extension: 24-bit BMP and baseline JPEG.
void SaveBmp24(const QImage& image, const QString& path);
void SaveJpeg(const QImage& image, const QString& path, int quality = 88);
// Chooses the writer by the path's extension (".bmp", ".jpg" or ".png").
void SaveByExtension(const QImage& image, const QString& path);

}  // namespace draw
