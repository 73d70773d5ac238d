/*
 * Draws the auto-play switch, off and on, and the speaker, idle and playing, and saves all four at
 * each scale in kScales. Each pair comes from one function, so its two states keep the same size
 * and layout and can replace each other in place. The switch takes its colours and state from a
 * SwitchLook, the speaker only a flag. Coordinates are those of the base size; the scale goes to
 * NewCanvas and SmoothPainting.
 */
#include "SwitchAndSpeakerPictures.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "Canvas.h"
#include "Emoji.h"
#include "Lettering.h"

namespace draw {

namespace {

const QString kAutoPlay = QString::fromUtf8("自动播放");

// The look of the switch in one state. The flag also decides the symbol, the strength of the gloss
// and the side of the knob. The values below are given by position and seven are colours, so a
// swapped pair would still compile.
struct SwitchLook {
    QColor light, dark, border, text, textOutline, track, knob;
    bool on;
};

// Leaves its own pen and brush set on the painter, so the caller has to set them again before it
// draws shapes of its own.
void DrawPlaySymbol(QPainter& painter, QPointF centre, qreal radius, const QColor& disc,
                    const QColor& arrow) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);
    QPainterPath triangle;
    triangle.moveTo(centre + QPointF(-radius * 0.35, -radius * 0.5));
    triangle.lineTo(centre + QPointF(radius * 0.55, 0));
    triangle.lineTo(centre + QPointF(-radius * 0.35, radius * 0.5));
    triangle.closeSubpath();
    painter.setBrush(arrow);
    painter.drawPath(triangle);
}

QImage DrawSwitch(const SwitchLook& look, int scale) {
    QImage image = NewCanvas(QSize(250, 55), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);

    const QRectF pill(3, 3, 244, 49);
    QLinearGradient fill(0, pill.top(), 0, pill.bottom());
    fill.setColorAt(0, look.light);
    fill.setColorAt(1, look.dark);
    painter.setPen(QPen(look.border, 2.5));
    painter.setBrush(fill);
    // The corner radius is just under half the height of 49, which rounds the ends into a pill.
    painter.drawRoundedRect(pill, 24, 24);

    // A gloss band over the upper half.
    QColor gloss = kNearWhite;
    gloss.setAlpha(look.on ? 90 : 130);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    painter.drawRoundedRect(QRectF(16, 7, 218, 17), 8, 8);

    if (look.on) {
        DrawPlaySymbol(painter, QPointF(30, 27.5), 18, kNearWhite, look.dark.darker(130));
    } else {
        DrawEmoji(painter, QRectF(10, 7, 40, 41), QString::fromUtf8("👆"));
    }

    LetteringStyle style;
    style.fill = look.text;
    style.outline = look.textOutline;
    // The off look has a transparent text outline, so its width becomes 0 and the grey word stays
    // plain.
    style.outlineWidth = look.textOutline.alpha() ? 3 : 0;
    // The size is fixed and not fitted: four characters at 27 take about 108 of the 128 units. A
    // longer text would need FittingPixelSize.
    DrawLettering(painter, QRectF(56, 6, 128, 43), kAutoPlay, ChineseFont(27), style);

    // The little slide switch tells off and on apart at a glance.
    const QRectF track(192, 16, 44, 23);
    painter.setPen(QPen(look.border, 1.5));
    painter.setBrush(look.track);
    painter.drawRoundedRect(track, 11.5, 11.5);
    // 11.5 is half the height of the track, so the knob sits in the middle of its rounded end: x
    // 203.5 when off, 224.5 when on.
    const qreal knobX = look.on ? track.right() - 11.5 : track.left() + 11.5;
    painter.setBrush(look.knob);
    painter.drawEllipse(QPointF(knobX, track.center().y()), 9, 9);
    return image;
}

QImage DrawSpeaker(bool playing, int scale) {
    QImage image = NewCanvas(QSize(64, 64), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);

    const QColor body(58, 123, 213);
    QPainterPath speaker;
    // A small box at the left that widens into the cone. The outline is symmetrical about y 32,
    // the middle of the canvas, where the waves and the dot are centred too.
    speaker.moveTo(6, 24);
    speaker.lineTo(17, 24);
    speaker.lineTo(31, 11);
    speaker.lineTo(31, 53);
    speaker.lineTo(17, 40);
    speaker.lineTo(6, 40);
    speaker.closeSubpath();
    QLinearGradient shade(0, 11, 0, 53);
    shade.setColorAt(0, body.lighter(135));
    shade.setColorAt(1, body.darker(115));
    painter.setPen(QPen(body.darker(140), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(shade);
    painter.drawPath(speaker);

    if (playing) {
        const QColor waves[] = {QColor(255, 140, 0), QColor(245, 100, 40), QColor(230, 60, 60)};
        for (int i = 0; i < 3; ++i) {
            // The radii are 9, 17 and 25 around the mouth of the cone at x 31. The widest wave
            // reaches x 56 plus half its pen, still inside the 64 units.
            const qreal radius = 9 + i * 8;
            painter.setPen(QPen(waves[i], 3.5, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree and a negative start lies below the horizontal,
            // so the arc runs from 50 degrees below to 50 above, open towards the speaker.
            painter.drawArc(QRectF(31 - radius, 32 - radius, 2 * radius, 2 * radius), -50 * 16,
                            100 * 16);
        }
    } else {
        // A small grey dot: the speaker is ready but silent.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(190, 190, 190));
        painter.drawEllipse(QPointF(42, 32), 3.5, 3.5);
    }
    return image;
}

}  // namespace

QStringList DrawSwitchAndSpeakerPictures(const QString& repo) {
    const QString folder = repo + "/data/img/";
    const SwitchLook off{
        QColor(247, 247, 247), QColor(214, 214, 214), QColor(150, 150, 150), QColor(96, 96, 96),
        Qt::transparent,       QColor(200, 200, 200), QColor(250, 250, 250), false};
    const SwitchLook on{
        QColor(150, 228, 120), QColor(52, 168, 70),  QColor(30, 120, 50), kNearWhite,
        QColor(30, 110, 45),   QColor(255, 214, 60), kNearWhite,          true};
    QStringList written;
    // Writes the four files of one scale before going on to the next, and the returned list has
    // the same order.
    for (int scale : kScales) {
        const QString switchOff = ScaledPath(folder + "handplay.bmp", scale);
        const QString switchOn = ScaledPath(folder + "playing.bmp", scale);
        const QString speaker = ScaledPath(folder + "laba.jpg", scale);
        const QString speaking = ScaledPath(folder + "laba2.jpg", scale);
        SaveBmp24(DrawSwitch(off, scale), switchOff);
        SaveBmp24(DrawSwitch(on, scale), switchOn);
        SaveJpeg(DrawSpeaker(false, scale), speaker, 92);
        SaveJpeg(DrawSpeaker(true, scale), speaking, 92);
        written << switchOff << switchOn << speaker << speaking;
    }
    return written;
}

}  // namespace draw
