#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace draw {

// The emoji drawn by the colour emoji font and cropped to its ink, with a
// transparent background. Its size is the font's own, not the final one.
QImage EmojiImage(const QString& emoji);

// Draws the emoji as large as fits into box, centred, keeping its shape.
void DrawEmoji(QPainter& painter, const QRectF& box, const QString& emoji);

}  // namespace draw
