#include "WordPictures.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <stdexcept>

#include "Canvas.h"
#include "DrawnWords.h"

namespace draw {

namespace {

constexpr QSize kPictureSize(600, 400);

// One pastel pair (top, bottom) a lesson, so each lesson has its own mood.
struct Pastel {
    QColor top;
    QColor bottom;
};

Pastel LessonPastel(int lesson) {
    static const Pastel pastels[] = {
        {QColor(236, 248, 232), QColor(206, 236, 198)},  // meadow green
        {QColor(255, 243, 230), QColor(252, 222, 200)},  // peach
        {QColor(232, 243, 255), QColor(204, 226, 250)},  // sky blue
        {QColor(246, 236, 252), QColor(228, 210, 246)},  // lilac
    };
    return pastels[(lesson - 1 + 4) % 4];
}

void DrawBackground(QPainter& painter, const Pastel& pastel) {
    QLinearGradient sky(0, 0, 0, kPictureSize.height());
    sky.setColorAt(0, pastel.top);
    sky.setColorAt(1, pastel.bottom);
    painter.fillRect(QRect(QPoint(0, 0), kPictureSize), sky);

    // A few faint bubbles in the corners keep the page cheerful without
    // drawing the eye away from the word.
    QColor bubble = pastel.bottom.darker(104);
    bubble.setAlpha(90);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bubble);
    painter.drawEllipse(QPointF(48, 52), 30, 30);
    painter.drawEllipse(QPointF(96, 30), 13, 13);
    painter.drawEllipse(QPointF(556, 338), 26, 26);
    painter.drawEllipse(QPointF(520, 372), 11, 11);
}

void DrawGroundShadow(QPainter& painter, const Pastel& pastel) {
    QRadialGradient shade(QPointF(300, 366), 160);
    QColor dark = pastel.bottom.darker(135);
    dark.setAlpha(120);
    QColor clear = dark;
    clear.setAlpha(0);
    shade.setColorAt(0, dark);
    shade.setColorAt(1, clear);
    painter.save();
    painter.translate(300, 366);
    painter.scale(1.0, 0.12);
    painter.translate(-300, -366);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(QPointF(300, 366), 160, 160);
    painter.restore();
}

const QRectF kSubjectBox(130, 28, 340, 330);

// "big" and "small" need something to be big or small beside: the same
// drawing twice, the one the word names in full colour, the other faded.
void DrawComparison(QPainter& painter, const QByteArray& svg, bool bigIsMeant) {
    const qreal ground = 352;
    const QRectF big(70, ground - 300, 300, 300);
    const QRectF small(420, ground - 110, 110, 110);
    DrawSvg(painter, big, svg, bigIsMeant ? 1.0 : 0.3);
    DrawSvg(painter, small, svg, bigIsMeant ? 0.3 : 1.0);
}

// A word for several things together ("family"): the drawings side by side,
// standing on one ground line.
void DrawGroup(QPainter& painter, const ArtworkSet& artwork, const QStringList& names) {
    // Neighbours overlap a little, so each drawing can be larger than its share.
    const qreal slot = std::min(560.0 / names.size(), 220.0);
    const qreal size = std::min(slot * 1.4, 300.0);
    const qreal left = 300 - slot * names.size() / 2 + slot / 2 - size / 2;
    for (int i = 0; i < names.size(); ++i) {
        const QRectF box(left + slot * i, 352 - size, size, size);
        DrawSvg(painter, box, artwork.Svg(names[i]));
    }
}

void DrawSubject(QPainter& painter, const WordEntry& entry, const ArtworkSet& artwork) {
    const QStringList parts = entry.artwork.split(':');
    if (parts[0] != "draw") {
        DrawSvg(painter, kSubjectBox, artwork.Svg(entry.artwork));
        return;
    }
    const QString kind = parts.value(1);
    const QString argument = parts.value(2);
    if (kind == "colour" && QColor::isValidColorName(argument)) {
        DrawColourSplash(painter, kSubjectBox.adjusted(-60, 20, 60, -20), QColor(argument));
    } else if (kind == "shape") {
        DrawShape(painter, kSubjectBox, argument);
    } else if (kind == "number" && argument.toInt() > 0) {
        DrawNumber(painter, QRectF(40, 40, 520, 300), argument.toInt());
    } else if (kind == "compare" && (argument == "big" || argument == "small")) {
        DrawComparison(painter, artwork.Svg(parts.value(3)), argument == "big");
    } else if (kind == "group" && !argument.isEmpty()) {
        DrawGroup(painter, artwork, argument.split(','));
    } else {
        throw std::runtime_error("cannot draw " + entry.artwork.toStdString() + " for " +
                                 entry.word.toStdString());
    }
}

QImage DrawWordPicture(const WordEntry& entry, const ArtworkSet& artwork, int scale) {
    const Pastel pastel = LessonPastel(entry.lesson);
    QImage picture = NewCanvas(kPictureSize, scale, pastel.top);
    QPainter painter(&picture);
    SmoothPainting(painter, scale);
    DrawBackground(painter, pastel);
    DrawGroundShadow(painter, pastel);
    DrawSubject(painter, entry, artwork);
    painter.end();
    return picture;
}

}  // namespace

QStringList DrawWordPictures(const QString& repo, const QList<WordEntry>& words,
                             const ArtworkSet& artwork) {
    QStringList written;
    for (const WordEntry& entry : words) {
        for (int scale : kScales) {
            const QString path =
                ScaledPath(repo + "/data/1/pic/" + entry.stem + "." + entry.format, scale);
            const QImage picture = DrawWordPicture(entry, artwork, scale);
            if (entry.format == "bmp") {
                SaveBmp24(picture, path);
            } else {
                SaveJpeg(picture, path, 85);
            }
            written << path;
        }
    }
    return written;
}

}  // namespace draw
