/*
 * Draws word pictures from plain geometry: a paint splash, a geometric shape, or a numeral with
 * its dots. The path helpers only compute outlines around the box they are given, and the three
 * public functions choose pen and brush and paint them. Pens and brushes are set between save and
 * restore, so the caller's painter settings come back afterwards. Nothing is random, so the same
 * arguments lead to the same picture.
 */
#include "DrawnWords.h"

#include <QPainterPath>
#include <QtMath>
#include <stdexcept>

#include "Lettering.h"

namespace draw {

namespace {

const QColor kShapeFill(61, 139, 253);
const QColor kInk(52, 52, 64);

QPen OutlinePen(const QColor& colour, qreal width) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A closed outline through the points of a regular polygon or star.
QPainterPath StarPath(QPointF centre, qreal outer, qreal inner, int points, qreal turn) {
    QPainterPath path;
    // An inner radius of 0 asks for a plain polygon. With one, outer and inner corners take turns,
    // so a star of 5 points has 10 corners.
    const int corners = inner > 0 ? points * 2 : points;
    for (int i = 0; i < corners; ++i) {
        const qreal radius = (inner > 0 && i % 2 == 1) ? inner : outer;
        // Angles run clockwise from straight up, because y grows downwards and the corner uses
        // sine for x and minus cosine for y. A turn of 0 puts the first corner at the top.
        const qreal angle = turn + 2 * M_PI * i / corners;
        const QPointF corner =
            centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
        if (i == 0) {
            path.moveTo(corner);
        } else {
            path.lineTo(corner);
        }
    }
    path.closeSubpath();
    return path;
}

// Four curves run from the notch, 28% down the middle, round the left lobe to the tip at the
// bottom and back up the right. The right half mirrors the left (0.02 against 0.98, 0.38 against
// 0.62), so change both together.
QPainterPath HeartPath(const QRectF& box) {
    const qreal w = box.width(), h = box.height();
    const QPointF o = box.topLeft();
    QPainterPath path;
    path.moveTo(o + QPointF(w / 2, h * 0.28));
    path.cubicTo(o + QPointF(w * 0.5, h * 0.02), o + QPointF(w * 0.02, h * 0.0),
                 o + QPointF(w * 0.02, h * 0.32));
    path.cubicTo(o + QPointF(w * 0.02, h * 0.62), o + QPointF(w * 0.38, h * 0.78),
                 o + QPointF(w / 2, h));
    path.cubicTo(o + QPointF(w * 0.62, h * 0.78), o + QPointF(w * 0.98, h * 0.62),
                 o + QPointF(w * 0.98, h * 0.32));
    path.cubicTo(o + QPointF(w * 0.98, h * 0.0), o + QPointF(w * 0.5, h * 0.02),
                 o + QPointF(w / 2, h * 0.28));
    return path;
}

QPainterPath ShapePath(const QRectF& box, const QString& shape) {
    const QPointF c = box.center();
    // All shapes are sized from half the shorter side. The rectangle and the oval reach 1.35 r to
    // either side, so they stay inside only if the box is at least 1.35 times as wide as high.
    const qreal r = std::min(box.width(), box.height()) / 2;
    QPainterPath path;
    if (shape == "circle") {
        path.addEllipse(c, r, r);
    } else if (shape == "square") {
        path.addRect(QRectF(c - QPointF(r * 0.85, r * 0.85), QSizeF(r * 1.7, r * 1.7)));
    } else if (shape == "rectangle") {
        path.addRect(QRectF(c - QPointF(r * 1.35, r * 0.7), QSizeF(r * 2.7, r * 1.4)));
    } else if (shape == "oval") {
        path.addEllipse(c, r * 1.35, r * 0.8);
    } else if (shape == "triangle") {
        // The middle of the three corners lies nearer the base than the top, so it is moved down:
        // the top ends 0.9 r above the box centre and the base 0.675 r below it.
        path = StarPath(c + QPointF(0, r * 0.15), r * 1.05, 0, 3, 0);
    } else if (shape == "diamond") {
        path = StarPath(c, r, 0, 4, 0);
        // A square standing on its corner, narrowed to 72%. The transform applies last call first:
        // to the origin, scale, and back, so the centre stays put.
        path =
            QTransform().translate(c.x(), c.y()).scale(0.72, 1).translate(-c.x(), -c.y()).map(path);
    } else if (shape == "pentagon") {
        path = StarPath(c + QPointF(0, r * 0.06), r, 0, 5, 0);
    } else if (shape == "hexagon") {
        // A turn of 30 degrees puts a flat edge, not a corner, at the top.
        path = StarPath(c, r, 0, 6, M_PI / 6);
    } else if (shape == "star") {
        path = StarPath(c + QPointF(0, r * 0.08), r * 1.05, r * 0.45, 5, 0);
    } else if (shape == "heart") {
        path = HeartPath(QRectF(c - QPointF(r * 1.05, r * 0.92), QSizeF(r * 2.1, r * 1.9)));
    } else {
        // Names are compared exactly, so a different case or an empty name also ends here.
        throw std::runtime_error("no drawing for the shape " + shape.toStdString());
    }
    return path;
}

// A round blob whose edge wobbles like spilt paint; the wobble is fixed so
// the same colour gives the same picture on every run.
QPainterPath SplashPath(QPointF centre, qreal radius) {
    QPainterPath path;
    constexpr int kSteps = 180;
    for (int i = 0; i <= kSteps; ++i) {
        const qreal angle = 2 * M_PI * i / kSteps;
        // The factors 7, 11 and 3 must stay whole numbers, or the wobble at the full turn would
        // differ from that at 0 and leave a step in the edge. The amplitudes add up to 0.17, so
        // the radius stays within 0.83 and 1.17 of the plain one.
        const qreal wobble = 1 + 0.08 * std::sin(7 * angle) + 0.05 * std::sin(11 * angle + 1.3) +
                             0.04 * std::cos(3 * angle + 0.4);
        const QPointF point = centre + QPointF(radius * 1.25 * wobble * std::cos(angle),
                                               radius * wobble * std::sin(angle));
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

}  // namespace

void DrawColourSplash(QPainter& painter, const QRectF& box, const QColor& colour) {
    const qreal radius = std::min(box.width() / 2.6, box.height() / 2.2);
    const QPointF centre = box.center();
    painter.save();
    // A very light colour gets a fixed grey outline; others get a darker shade of themselves.
    painter.setPen(
        OutlinePen(colour.lightness() > 200 ? QColor(150, 150, 160) : colour.darker(150), 6));
    painter.setBrush(colour);
    painter.drawPath(SplashPath(centre, radius));
    // Two drops beside the splash make it read as paint, not as a ball.
    painter.drawEllipse(centre + QPointF(radius * 1.45, radius * 0.7), radius * 0.13,
                        radius * 0.13);
    painter.drawEllipse(centre + QPointF(-radius * 1.5, -radius * 0.55), radius * 0.09,
                        radius * 0.09);
    painter.restore();
}

void DrawShape(QPainter& painter, const QRectF& box, const QString& shape) {
    // The margin leaves room for the outline, half of whose width lies outside the path.
    const QRectF inner = box.adjusted(20, 20, -20, -20);
    painter.save();
    painter.setPen(OutlinePen(kShapeFill.darker(170), 8));
    painter.setBrush(kShapeFill);
    painter.drawPath(ShapePath(inner, shape));
    painter.restore();
}

void DrawNumber(QPainter& painter, const QRectF& box, int number) {
    if (number < 1 || number > 20) {
        throw std::runtime_error("numbers are drawn from 1 to 20, not " + std::to_string(number));
    }
    const QRectF numeralBox(box.left(), box.top(), box.width() * 0.44, box.height());
    // Fitted to 90% of the box because FittingPixelSize measures the bare glyphs and not the
    // outline drawn around them.
    const QFont font = LatinFont(
        FittingPixelSize(LatinFont(100), QString::number(number), numeralBox.size() * 0.9, 260));
    LetteringStyle style;
    style.fill = QColor(233, 84, 62);
    style.outline = QColor(120, 36, 26);
    style.outlineWidth = 8;
    DrawLettering(painter, numeralBox, QString::number(number), font, style);

    // Rows of five; the groups of five alternate in colour so a child can
    // count on from five, ten and fifteen.
    constexpr int kColumns = 5;
    // Rounds up, so 11 dots take (11 + 4) / 5 = 3 rows.
    const int rows = (number + kColumns - 1) / kColumns;
    const QRectF dotsBox(box.left() + box.width() * 0.48, box.top(), box.width() * 0.52,
                         box.height());
    // Few dots are drawn larger, so "one" is not a speck beside its numeral.
    const int columns = std::min(number, kColumns);
    // The cell is square, so the tighter direction decides, up to 100. In an area of 260 by 300,
    // 12 dots get min(52, 100, 100) = 52, while a single dot gets the full 100.
    const qreal cell = std::min({dotsBox.width() / columns, dotsBox.height() / rows, 100.0});
    const QPointF origin(dotsBox.center().x() - cell * columns / 2,
                         dotsBox.center().y() - cell * rows / 2);
    const QColor groupColours[] = {QColor(58, 130, 230), QColor(60, 170, 80)};
    painter.save();
    for (int i = 0; i < number; ++i) {
        const QColor colour = groupColours[(i / kColumns) % 2];
        painter.setPen(OutlinePen(colour.darker(160), 3));
        painter.setBrush(colour);
        // The remainder picks the column and the whole quotient the row: dot 7, counted from 0, is
        // third in the second row. A part-filled last row starts at the left.
        const QPointF centre =
            origin + QPointF(cell * (i % kColumns + 0.5), cell * (i / kColumns + 0.5));
        painter.drawEllipse(centre, cell * 0.38, cell * 0.38);
    }
    painter.restore();
}

}  // namespace draw
