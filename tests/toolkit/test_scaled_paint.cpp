// A picture replaced in a window at a fractional scale, as the fitted view
// draws on a 1920 x 1080 screen (1.40625). The control claims its pixels as
// its own when its picture covers it, so the window no longer paints its
// background there first; what lands on the screen (the window's backing
// store, read back through the screen) must still show nothing of the
// picture before it, along the edges a pixel's rounding leaves either.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "toolkit/FormLook.h"
#include "toolkit/Picture.h"

namespace lexmoor {
namespace {

constexpr double kScale = 1.40625;

const QColor kBefore(230, 0, 0);
const QColor kAfter(0, 0, 230);

// White, the new picture, or the two blended where its edge is smoothed.
bool WhiteOrAfter(QRgb pixel) {
    return std::abs(qRed(pixel) - qGreen(pixel)) <= 40 && qBlue(pixel) >= 190;
}

bool Near(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) <= 40 &&
           std::abs(qGreen(pixel) - colour.green()) <= 40 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 40;
}

const QColor kSeeThrough(0, 230, 0);

// A bitmap of one colour; with its left half in the colour a transparent
// picture control leaves out (the bottom-left pixel's), when asked.
std::string WritePicture(const QTemporaryDir& dir, const char* name, QSize size,
                         const QColor& colour, bool leftHalfSeeThrough = false) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (leftHalfSeeThrough)
        QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), kSeeThrough);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path.toStdString();
}

struct Replacement {
    const char* what;
    QRect control;  // in the window's own pixels
    QSize after;    // the size of the picture that replaces the first
    bool afterSeeThrough;
};

// The controls lie where the scale rounds their edges apart from their
// sizes (6 and 102 both come to x.44 device pixels), or where it does not.
const Replacement kReplacements[] = {
    {"a covering picture, edges rounded apart", {6, 6, 102, 38}, {102, 38}, false},
    {"a covering picture, edges rounded alike", {10, 10, 100, 50}, {100, 50}, false},
    {"a picture smaller than the control", {6, 6, 102, 38}, {60, 20}, false},
    {"a transparent picture", {6, 6, 102, 38}, {102, 38}, true},
};

TEST(ScaledPaint, AReplacedPictureLeavesNothingOfTheOneBefore) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), kScale);
    QTemporaryDir dir;
    for (const Replacement& row : kReplacements) {
        SCOPED_TRACE(row.what);
        const std::string before = WritePicture(dir, "before.bmp", row.control.size(), kBefore);
        const std::string after =
            WritePicture(dir, "after.bmp", row.after, kAfter, row.afterSeeThrough);
        QWidget window;
        window.resize(160, 120);
        ApplyFormLook(&window);
        Picture picture(&window, "Image2", row.control.x(), row.control.y(), row.control.width(),
                        row.control.height(), true);
        picture.loadFromFile(before);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        picture.setTransparent(row.afterSeeThrough);
        picture.loadFromFile(after);
        QTest::qWait(50);

        const QImage shown = window.screen()
                                 ->grabWindow(window.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QRect around =
            QRectF(QRectF(row.control).topLeft() * kScale, QSizeF(row.control.size()) * kScale)
                .toAlignedRect()
                .adjusted(-3, -3, 3, 3);
        int left = 0, whiteOrNew = 0;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                if (Near(pixel, kBefore)) ++left;
                if (WhiteOrAfter(pixel)) ++whiteOrNew;
            }
        }
        EXPECT_EQ(left, 0) << "pixels of the picture before";
        EXPECT_EQ(whiteOrNew, around.width() * around.height());
    }
}

}  // namespace
}  // namespace lexmoor
