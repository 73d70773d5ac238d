/*
 * Chooses fonts, finds the size at which a text fits a box, and paints the text as a filled path.
 * DrawLettering centres but never shrinks, so a caller either gets its font size from
 * FittingPixelSize first or picks one known to fit.
 */
#include "Lettering.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace draw {

QFont ChineseFont(int pixelSize, bool bold) {
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont LatinFont(int pixelSize) {
    QFont font("Comic Neue");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

int FittingPixelSize(QFont font, const QString& text, const QSizeF& box, int maxPixelSize) {
    // Counts down, so the first size that fits is the largest. 6 is the floor and is returned
    // without measuring.
    for (int size = maxPixelSize; size > 6; --size) {
        font.setPixelSize(size);
        const QRectF bounds = QFontMetricsF(font).tightBoundingRect(text);
        if (bounds.width() <= box.width() && bounds.height() <= box.height()) return size;
    }
    return 6;
}

void DrawLettering(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                   const LetteringStyle& style) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Centre on the ink, not on the font's line box, so that Chinese and Latin
    // text both sit in the visual middle.
    const QRectF ink = path.boundingRect();
    path.translate(box.center() - ink.center());

    painter.save();
    if (style.shadow.alpha() > 0) {
        painter.fillPath(path.translated(style.shadowOffset), style.shadow);
    }
    if (style.outlineWidth > 0 && style.outline.alpha() > 0) {
        // The stroke straddles the glyph edge and the fill then covers its inner half, so a width
        // of 8 shows as 4.
        painter.strokePath(path, QPen(style.outline, style.outlineWidth, Qt::SolidLine,
                                      Qt::RoundCap, Qt::RoundJoin));
    }
    painter.fillPath(path, style.fill);
    painter.restore();
}

}  // namespace draw
