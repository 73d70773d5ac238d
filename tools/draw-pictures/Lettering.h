#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace draw {

// Chinese lettering: WenQuanYi Micro Hei has both the simplified and the
// traditional characters the pictures carry.
QFont ChineseFont(int pixelSize, bool bold = true);
// Round, friendly Latin lettering for the English words.
QFont LatinFont(int pixelSize);

// The largest pixel size, at most maxPixelSize, at which text fits the box.
int FittingPixelSize(QFont font, const QString& text, const QSizeF& box, int maxPixelSize);

struct LetteringStyle {
    QColor fill = Qt::black;
    QColor outline = Qt::transparent;  // drawn behind the fill, outlineWidth wide
    qreal outlineWidth = 0;
    QColor shadow = Qt::transparent;  // a copy of the text offset down-right
    QPointF shadowOffset{2, 2};
};

// Draws text centred in box as outlines, so the outline and the shadow hug
// the glyphs at any size.
void DrawLettering(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                   const LetteringStyle& style);

}  // namespace draw
