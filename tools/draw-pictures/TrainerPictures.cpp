/*
 * Draws the trainer's pictures, two arrows, the parents' tag, the tick, the exclamation mark, the
 * next-part button and the exit word, and saves them below resources/go. DrawTrainerPictures hands
 * each drawing function to SaveAtEveryScale together with its file name and the shared list of
 * written files. Each function makes its own canvas and works in base-size coordinates, so the
 * pictures do not depend on one another or on their order.
 */
#include "TrainerPictures.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "Canvas.h"
#include "Lettering.h"

namespace draw {

namespace {

const QColor kRed(226, 36, 36);
const QColor kDarkRed(150, 16, 16);

// The shaft shades from light at the top to base at the bottom, border outlines the arrow, and
// textOutline goes around the word.
struct ArrowColours {
    QColor light, base, border, textOutline;
};

// A fat arrow of 150 x 60 with its word written on the shaft.
QImage DrawArrow(bool pointsRight, const ArrowColours& colours, const QString& word, int scale) {
    QImage image = NewCanvas(QSize(150, 60), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);
    painter.save();
    if (!pointsRight) {
        // Draw the right-pointing shape mirrored; the word is written afterwards.
        painter.translate(150, 0);
        // Together with the shift this maps x to 150 - x, so the tip moves from 145 to 5 and the
        // tail from 6 to 144.
        painter.scale(-1, 1);
    }
    QPainterPath arrow;
    arrow.moveTo(6, 14);
    arrow.lineTo(104, 14);
    arrow.lineTo(104, 4);
    arrow.lineTo(145, 30);
    arrow.lineTo(104, 56);
    arrow.lineTo(104, 46);
    arrow.lineTo(6, 46);
    arrow.closeSubpath();
    QLinearGradient fill(0, 4, 0, 56);
    fill.setColorAt(0, colours.light);
    fill.setColorAt(1, colours.base);
    painter.setPen(QPen(colours.border, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(arrow);
    // Ends the mirroring. It has to come before the lettering, or the word on the left arrow would
    // be written backwards.
    painter.restore();

    // The second box is the first one mirrored: 9 to 113 becomes 37 to 141. Both reach 9 units
    // past the shoulder into the head, which gives the word more room.
    const QRectF shaft = pointsRight ? QRectF(9, 15, 104, 30) : QRectF(37, 15, 104, 30);
    LetteringStyle style;
    style.fill = kNearWhite;
    style.outline = colours.textOutline;
    style.outlineWidth = 3;
    // Both words start from size 24 and are shrunk only as far as their own length requires.
    DrawLettering(painter, shaft, word,
                  LatinFont(FittingPixelSize(LatinFont(24), word, shaft.size(), 24)), style);
    return image;
}

QImage DrawTipsTag(int scale) {
    QImage image = NewCanvas(QSize(107, 68), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);
    QPainterPath tag;
    // A rectangle whose left side runs to a point at y 34, half way between 5 and 63. The eyelet
    // sits at the same height.
    tag.moveTo(24, 5);
    tag.lineTo(102, 5);
    tag.lineTo(102, 63);
    tag.lineTo(24, 63);
    tag.lineTo(4, 34);
    tag.closeSubpath();
    QLinearGradient fill(0, 5, 0, 63);
    fill.setColorAt(0, QColor(255, 190, 90));
    fill.setColorAt(1, QColor(250, 140, 30));
    painter.setPen(QPen(QColor(205, 100, 10), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(tag);
    // The eyelet of the tag.
    painter.setPen(QPen(QColor(205, 100, 10), 2));
    painter.setBrush(kNearWhite);
    painter.drawEllipse(QPointF(19, 34), 4.5, 4.5);

    LetteringStyle style;
    style.fill = kNearWhite;
    style.outline = QColor(170, 80, 0);
    style.outlineWidth = 3;
    // DrawLettering sets a single line, so each half of the label gets its own call and box, one
    // above the other. Both use the same fixed size, so the lines match.
    DrawLettering(painter, QRectF(30, 8, 68, 26), QString::fromUtf8("父母"), ChineseFont(24),
                  style);
    DrawLettering(painter, QRectF(30, 35, 68, 26), QString::fromUtf8("提示"), ChineseFont(24),
                  style);
    return image;
}

// The marks are shown clipped to 120 x 120 and to 153 x 108 from the top-left
// corner, so both keep their ink inside the top-left 120 x 108.
void StrokeTwice(QPainter& painter, const QPainterPath& path, qreal width) {
    // The wider dark stroke goes first and the red one covers its middle, leaving a rim of 3 on
    // each side. The tick's width of 17 gives a dark stroke of 23.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kDarkRed, width + 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(kRed, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

QImage DrawTick(int scale) {
    QImage image = NewCanvas(QSize(150, 120), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);
    QPainterPath tick;
    // With the dark stroke reaching 11.5 beyond the path, the ink ends near x 115.5 and y 99.5,
    // inside the 120 x 108 that stays visible. Check this sum again when moving a point or
    // widening the stroke.
    tick.moveTo(20, 58);
    tick.lineTo(46, 88);
    tick.quadTo(70, 44, 104, 18);
    StrokeTwice(painter, tick, 17);
    return image;
}

QImage DrawExclamation(int scale) {
    QImage image = NewCanvas(QSize(150, 120), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);
    // The bar tapers downwards, from 16 wide at the top to 8 at the foot.
    QPainterPath bar;
    bar.moveTo(52, 14);
    bar.lineTo(68, 14);
    bar.lineTo(64, 62);
    bar.lineTo(56, 62);
    bar.closeSubpath();
    const QPointF dot(60, 86);
    // The mark is filled, so it is painted in two passes of its own and not with StrokeTwice. The
    // pen of 14 widens the bar by 7 all round and the red pen of 8 by 4, which leaves a dark rim
    // of 3. The dot's radii of 14 and 10 leave 4.
    painter.setPen(QPen(kDarkRed, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kDarkRed);
    painter.drawPath(bar);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(dot, 14, 14);
    painter.setPen(QPen(kRed, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kRed);
    painter.drawPath(bar);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(dot, 10, 10);
    return image;
}

QImage DrawNextPart(int scale) {
    QImage image = NewCanvas(QSize(150, 60), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);
    const QColor leaf(143, 174, 139);
    const QColor vein(98, 128, 94);
    const QPointF centre(22, 27);
    painter.setPen(QPen(vein, 3, Qt::SolidLine, Qt::RoundCap));
    // The stem comes first so that the leaves cover its upper end, and the small hub is painted
    // last, over the place where the leaves meet.
    painter.drawLine(centre, centre + QPointF(6, 22));
    painter.setPen(QPen(vein, 1.5));
    painter.setBrush(leaf);
    // The centres are 14 apart and the radius is 8.5, so neighbouring leaves overlap and read as
    // one clover.
    for (const QPointF& offset : {QPointF(-7, -7), QPointF(7, -7), QPointF(-7, 7), QPointF(7, 7)}) {
        painter.drawEllipse(centre + offset, 8.5, 8.5);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(vein);
    painter.drawEllipse(centre, 2.5, 2.5);

    const QString words = QString::fromUtf8("下一部分");
    const QRectF box(44, 10, 102, 40);
    // Only the fill is set. The style's outline and shadow are transparent by default, so the
    // words are drawn plain.
    LetteringStyle style;
    style.fill = QColor(78, 110, 74);
    DrawLettering(painter, box, words,
                  ChineseFont(FittingPixelSize(ChineseFont(26), words, box.size(), 26)), style);
    return image;
}

QImage DrawExitWord(int scale) {
    QImage image = NewCanvas(QSize(120, 60), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);
    LetteringStyle style;
    style.fill = Qt::black;
    // Two characters at 36 take about 72 of the 104 units, so no fitting is needed.
    DrawLettering(painter, QRectF(8, 6, 104, 48), QString::fromUtf8("退出"), ChineseFont(36),
                  style);
    return image;
}

}  // namespace

QStringList DrawTrainerPictures(const QString& repo) {
    const QString go = repo + "/resources/go/";
    QStringList written;
    const ArrowColours orange{QColor(255, 196, 90), QColor(250, 132, 20), QColor(206, 96, 0),
                              QColor(190, 84, 0)};
    const ArrowColours purple{QColor(200, 150, 235), QColor(140, 80, 196), QColor(100, 50, 160),
                              QColor(90, 40, 140)};
    // The arrows need a lambda to bind direction, colours and word. The drawing functions below
    // take just the scale and are passed as they are.
    SaveAtEveryScale([&](int scale) { return DrawArrow(true, orange, "NEXT", scale); },
                     go + "next.bmp", written);
    SaveAtEveryScale([&](int scale) { return DrawArrow(false, purple, "PREVIOUS", scale); },
                     go + "previous.bmp", written);
    SaveAtEveryScale(DrawTipsTag, go + "tips.bmp", written);
    SaveAtEveryScale(DrawTick, go + "tick.bmp", written);
    SaveAtEveryScale(DrawExclamation, go + "exclamation.bmp", written);
    SaveAtEveryScale(DrawNextPart, go + "nextpart.bmp", written);
    SaveAtEveryScale(DrawExitWord, go + "exit.jpg", written);
    return written;
}

}  // namespace draw
