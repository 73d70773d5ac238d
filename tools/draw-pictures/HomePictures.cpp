/*
 * Draws the pictures of the home window and the icons, and saves them below the repo folder.
 * DrawHomePictures drives it all: it hands drawing functions that take a scale to
 * SaveAtEveryScale, and saves the icons itself, one for each pixel size. The scaled pictures are
 * laid out in the coordinates of their base size, and the scale goes only to NewCanvas and
 * SmoothPainting. The logo and the icons share one badge, the three menu pictures one layout, and
 * lettering is painted last so that it lies on top.
 */
#include "HomePictures.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "Canvas.h"
#include "Lettering.h"

namespace draw {

namespace {

const QColor kPurple(122, 46, 158);

// The star-burst badge of the logo and the icon.
void DrawBadge(QPainter& painter, QPointF centre, qreal radius) {
    constexpr int kPoints = 18;
    QPainterPath burst;
    for (int i = 0; i < kPoints * 2; ++i) {
        // The 36 corners are 10 degrees apart, and the quarter turn taken off puts the first point
        // at the top.
        const qreal angle = M_PI * i / kPoints - M_PI / 2;
        const qreal r = (i % 2 == 0) ? radius : radius * 0.86;
        const QPointF point = centre + QPointF(r * qCos(angle), r * qSin(angle));
        if (i == 0) {
            burst.moveTo(point);
        } else {
            burst.lineTo(point);
        }
    }
    burst.closeSubpath();

    // The gradient starts up and to the left of the centre, so the badge looks lit from there.
    QRadialGradient pink(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
    pink.setColorAt(0, QColor(255, 178, 212));
    pink.setColorAt(1, QColor(236, 72, 142));
    // The outline thins with the badge but not below 1: a radius of 80 gives 2, while 15.5 would
    // give 0.39 and gets 1.
    painter.setPen(QPen(QColor(190, 40, 110), qMax(1.0, radius / 40), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(pink);
    painter.drawPath(burst);

    // An inner disc with a thin light ring, like a sticker's rim.
    const qreal inner = radius * 0.72;
    painter.setPen(QPen(QColor(255, 226, 238), qMax(1.0, radius / 30)));
    painter.setBrush(QColor(244, 104, 164));
    painter.drawEllipse(centre, inner, inner);
}

QImage DrawLogo(int scale) {
    QImage image = NewCanvas(QSize(171, 166), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);
    // The middle of the 171 by 166 canvas. The radius of 80 leaves 3 units above and below and 5.5
    // at the sides for the badge's outline.
    const QPointF centre(85.5, 83);
    DrawBadge(painter, centre, 80);

    LetteringStyle style;
    style.fill = kNearWhite;
    style.outline = QColor(150, 20, 90);
    style.outlineWidth = 3.5;
    style.shadow = QColor(170, 40, 105, 150);
    DrawLettering(painter, QRectF(35, 42, 101, 38), QString::fromUtf8("幼儿"), ChineseFont(34),
                  style);
    const QString name = "Lexmoor";
    const QRectF nameBox(29, 86, 113, 34);
    // The name is shrunk from 30 if it is too wide for its box, whereas the Chinese word above has
    // a fixed size that must suit its box.
    DrawLettering(painter, nameBox, name,
                  LatinFont(FittingPixelSize(LatinFont(30), name, nameBox.size(), 30)), style);
    return image;
}

// There is no base size here: every measure is a fraction of the pixel size, and each icon is
// drawn afresh, not scaled from a larger one.
QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SmoothPainting(painter);
    const QPointF centre(size / 2.0, size / 2.0);
    // The burst fills nearly the whole square: at 32 pixels the radius is 15.5.
    DrawBadge(painter, centre, size / 2.0 - 0.5);
    LetteringStyle style;
    style.fill = kNearWhite;
    style.outline = QColor(150, 20, 90);
    style.outlineWidth = size / 16.0;
    const qreal box = size * 0.56;
    // The box only sets where the letter is centred, since DrawLettering does not shrink text. The
    // size comes from the font: 48 gives 29.76, rounded to 30.
    DrawLettering(painter, QRectF(centre - QPointF(box / 2, box / 2), QSizeF(box, box)), "L",
                  LatinFont(qRound(size * 0.62)), style);
    return image;
}

// The three large menu pictures share one design: a glossy ball beside a
// rounded bar that carries the words.
struct MenuColours {
    // The bar runs from barLight at the top to barBase at the bottom. The ball's highlight and
    // shadow are derived from ballBase, and its rim from border.
    QColor barLight, barBase, ballBase, border;
};

enum class BallSymbol { Play, Again, List };

void DrawBallSymbol(QPainter& painter, QPointF centre, BallSymbol symbol) {
    painter.save();
    painter.setBrush(kNearWhite);
    painter.setPen(Qt::NoPen);
    switch (symbol) {
        case BallSymbol::Play: {
            QPainterPath triangle;
            // The corners lie at -10, -10 and 19, which average close to 0, so the triangle looks
            // centred although its point reaches further out than its back.
            triangle.moveTo(centre + QPointF(-10, -17));
            triangle.lineTo(centre + QPointF(19, 0));
            triangle.lineTo(centre + QPointF(-10, 17));
            triangle.closeSubpath();
            // A pen in the fill colour rounds the corners and makes the triangle a little larger.
            painter.setPen(QPen(kNearWhite, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(triangle);
            break;
        }
        case BallSymbol::Again: {
            painter.setPen(QPen(kNearWhite, 7, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. This one
            // runs from 100 to 380 degrees, which leaves a gap at the upper right.
            painter.drawArc(QRectF(centre - QPointF(18, 18), QSizeF(36, 36)), 100 * 16, 280 * 16);
            QPainterPath head;
            // The start of the arc, at 100 degrees. The head points right into the gap, so the
            // arrow reads as turning clockwise.
            const QPointF tip = centre + QPointF(-3, -18);
            head.moveTo(tip + QPointF(-10, -9));
            head.lineTo(tip + QPointF(7, 0));
            head.lineTo(tip + QPointF(-10, 9));
            head.closeSubpath();
            painter.setPen(QPen(kNearWhite, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(kNearWhite);
            painter.drawPath(head);
            break;
        }
        case BallSymbol::List:
            // Three rows, 13 apart, each a dot and a bar. Together they span from -19.5 to 20, so
            // the list is centred on the ball.
            for (int row = -1; row <= 1; ++row) {
                const qreal y = centre.y() + row * 13;
                painter.drawEllipse(QPointF(centre.x() - 15, y), 4.5, 4.5);
                painter.drawRoundedRect(QRectF(centre.x() - 6, y - 4, 26, 8), 4, 4);
            }
            break;
    }
    painter.restore();
}

QImage DrawMenuPicture(const MenuColours& colours, BallSymbol symbol, const QString& words,
                       int scale) {
    QImage image = NewCanvas(QSize(300, 101), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);

    // The bar comes before the ball, which reaches to x 95 and has to cover the bar's left end at
    // 66. A corner radius of 29, half the height, makes the ends fully round.
    const QRectF bar(66, 22, 230, 58);
    QLinearGradient barFill(0, bar.top(), 0, bar.bottom());
    barFill.setColorAt(0, colours.barLight);
    barFill.setColorAt(1, colours.barBase);
    painter.setPen(QPen(colours.border, 2.5));
    painter.setBrush(barFill);
    painter.drawRoundedRect(bar, 29, 29);
    QColor gloss = kNearWhite;
    gloss.setAlpha(120);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    // Starts at x 100, just clear of the ball.
    painter.drawRoundedRect(QRectF(100, 26, 184, 18), 9, 9);

    const QPointF ballCentre(50, 50.5);
    const qreal radius = 45;
    QRadialGradient ballFill(ballCentre - QPointF(14, 16), radius * 1.4);
    ballFill.setColorAt(0, colours.ballBase.lighter(150));
    ballFill.setColorAt(0.55, colours.ballBase);
    ballFill.setColorAt(1, colours.ballBase.darker(135));
    painter.setPen(QPen(colours.border.darker(110), 2.5));
    painter.setBrush(ballFill);
    painter.drawEllipse(ballCentre, radius, radius);
    // The glossy highlight.
    QLinearGradient shine(0, 10, 0, 46);
    QColor shineTop = kNearWhite;
    shineTop.setAlpha(200);
    QColor shineBottom = kNearWhite;
    shineBottom.setAlpha(20);
    shine.setColorAt(0, shineTop);
    shine.setColorAt(1, shineBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(QRectF(22, 9, 56, 34));
    // Drawn after the highlight, which would otherwise veil the white symbol.
    DrawBallSymbol(painter, ballCentre + QPointF(1, 4), symbol);

    const QRectF wordsBox(102, 26, 184, 50);
    LetteringStyle style;
    style.fill = kPurple;
    style.outline = kNearWhite;
    style.outlineWidth = 4;
    // Chinese characters are about as wide as the font size. Four of them take about 128 at size
    // 32 and fit, while the seven of the continue picture would take about 224 and are shrunk to
    // the box width of 184.
    DrawLettering(painter, wordsBox, words,
                  ChineseFont(FittingPixelSize(ChineseFont(32), words, wordsBox.size(), 32)),
                  style);
    return image;
}

// Black bold words with a grey shadow on white: the web page and exit pictures.
QImage DrawShadowedWords(const QString& words, int maxPixelSize, int scale) {
    QImage image = NewCanvas(QSize(120, 60), scale);
    QPainter painter(&image);
    SmoothPainting(painter, scale);
    // Leaves 8 units free at the right and below against 6 at the left and above, as the shadow
    // falls that way and is not counted in the fitting.
    const QRectF box(6, 6, 106, 46);
    LetteringStyle style;
    style.fill = Qt::black;
    style.shadow = QColor(160, 160, 160);
    style.shadowOffset = QPointF(2.5, 2.5);
    DrawLettering(
        painter, box, words,
        ChineseFont(FittingPixelSize(ChineseFont(maxPixelSize), words, box.size(), maxPixelSize)),
        style);
    return image;
}

}  // namespace

QStringList DrawHomePictures(const QString& repo) {
    const QString main = repo + "/resources/main/";
    const QString icons = repo + "/resources/icons/";
    QStringList written;
    // One row for each menu picture. The words are UTF-8 bytes, so they go through fromUtf8 below.
    const struct {
        MenuColours colours;
        BallSymbol symbol;
        const char* words;
        const char* file;
    } menu[] = {
        {{QColor(232, 246, 255), QColor(170, 218, 250), QColor(96, 182, 240), QColor(80, 150, 215)},
         BallSymbol::Play,
         "開始學習",
         "start.bmp"},
        {{QColor(255, 234, 244), QColor(250, 184, 214), QColor(244, 116, 172),
          QColor(220, 96, 156)},
         BallSymbol::Again,
         "繼續上一次學習",
         "continue.bmp"},
        {{QColor(234, 250, 228), QColor(182, 232, 162), QColor(110, 200, 90), QColor(84, 170, 70)},
         BallSymbol::List,
         "選擇課程",
         "choose.bmp"},
    };
    SaveAtEveryScale(DrawLogo, main + "logo.bmp", written);
    for (const auto& picture : menu) {
        // The lambda ties the row's colours, symbol and words to DrawMenuPicture, leaving the
        // scale as the one argument, the form DrawLogo already has.
        SaveAtEveryScale(
            [&](int scale) {
                return DrawMenuPicture(picture.colours, picture.symbol,
                                       QString::fromUtf8(picture.words), scale);
            },
            main + picture.file, written);
    }
    SaveAtEveryScale(
        [](int scale) { return DrawShadowedWords(QString::fromUtf8("官方網站"), 26, scale); },
        main + "website.jpg", written);
    SaveAtEveryScale(
        [](int scale) { return DrawShadowedWords(QString::fromUtf8("退出"), 36, scale); },
        main + "exit.jpg", written);
    // The icons are drawn at each size the desktop asks for.
    for (int size : {256, 128, 48, 32, 16}) {
        // The pixel size is part of the name, as in lexmoor-48.png, and the path is added to the
        // list by hand because these files do not pass through SaveAtEveryScale.
        const QString path = icons + QString("lexmoor-%1.png").arg(size);
        SaveByExtension(DrawIcon(size), path);
        written << path;
    }
    return written;
}

}  // namespace draw
