#include "WordPictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include "Canvas.h"
#include "Emoji.h"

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

}  // namespace

QStringList DrawWordPictures(const QString& repo, const QList<WordEntry>& words) {
    QStringList written;
    for (const WordEntry& entry : words) {
        const Pastel pastel = LessonPastel(entry.lesson);
        QImage picture = NewCanvas(kPictureSize, pastel.top);
        QPainter painter(&picture);
        SmoothPainting(painter);
        DrawBackground(painter, pastel);
        DrawGroundShadow(painter, pastel);
        DrawEmoji(painter, QRectF(130, 28, 340, 330), entry.emoji);
        painter.end();

        const QString path = repo + "/data/1/pic/" + entry.stem + "." + entry.format;
        if (entry.format == "bmp") {
            SaveBmp24(picture, path);
        } else {
            SaveJpeg(picture, path, 85);
        }
        written << path;
    }
    return written;
}

}  // namespace draw
