#include <gtest/gtest.h>

#include <QColor>

#include "PictureFile.h"

namespace {

struct Embedded {
    const char* path;
    QSize size;
};

// Every picture the windows take from the program itself.
const Embedded kEmbedded[] = {
    {":/main/logo.bmp", {171, 166}},      {":/main/start.bmp", {300, 101}},
    {":/main/continue.bmp", {300, 101}},  {":/main/choose.bmp", {300, 101}},
    {":/main/website.jpg", {120, 60}},    {":/main/exit.jpg", {120, 60}},
    {":/go/next.bmp", {150, 60}},         {":/go/previous.bmp", {150, 60}},
    {":/go/tips.bmp", {107, 68}},         {":/go/tick.bmp", {150, 120}},
    {":/go/exclamation.bmp", {150, 120}}, {":/go/nextpart.bmp", {150, 60}},
    {":/go/exit.jpg", {120, 60}},
};

void ExpectOfItsKind(const QString& path, const QImage& image) {
    const std::string bytes = sample::ReadBytes(path);
    if (path.endsWith(".bmp")) {
        EXPECT_EQ(sample::BmpBitsPerPixel(bytes), 24);
        // The windows draw bitmaps without the colour of the bottom-left
        // pixel; it must be the plain white of the backgrounds.
        EXPECT_EQ(image.pixelColor(0, image.height() - 1), QColor(Qt::white));
    } else {
        EXPECT_TRUE(sample::IsBaselineJpeg(bytes));
    }
}

// Each at its size, and its variants for screens with more pixels at twice
// and three times that, showing the same picture.
TEST(EmbeddedPictures, EachDecodesAtItsSizeAndSoDoItsVariants) {
    for (const Embedded& picture : kEmbedded) {
        SCOPED_TRACE(picture.path);
        const QImage image = sample::ReadAsExtensionSays(picture.path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), picture.size);
        ExpectOfItsKind(picture.path, image);
        for (int scale : {2, 3}) {
            const QString variant = sample::VariantPath(picture.path, scale);
            SCOPED_TRACE(variant.toStdString());
            const QImage large = sample::ReadAsExtensionSays(variant);
            EXPECT_EQ(large.size(), picture.size * scale);
            ExpectOfItsKind(variant, large);
            const QImage reduced =
                large.scaled(picture.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_LE(sample::MeanDifference(reduced, image), 6.0);
        }
    }
}

TEST(EmbeddedPictures, QuizMarksKeepTheirInkInsideTheClippedControls) {
    // The tick is shown through a 120 x 120 control and the exclamation mark
    // through a 153 x 108 one, both from the top-left corner; their variants
    // through the same controls, at their scale.
    for (const char* picture : {":/go/tick.bmp", ":/go/exclamation.bmp"}) {
        for (int scale : {1, 2, 3}) {
            const QString path =
                scale == 1 ? QString(picture) : sample::VariantPath(picture, scale);
            SCOPED_TRACE(path.toStdString());
            const QImage image = sample::ReadAsExtensionSays(path);
            ASSERT_FALSE(image.isNull());
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (x < 120 * scale && y < 108 * scale) continue;
                    ASSERT_GE(qGray(image.pixel(x, y)), 250) << "ink at " << x << "," << y;
                }
            }
        }
    }
}

TEST(EmbeddedPictures, WindowIconHasItsThreeSizes) {
    for (int size : {48, 32, 16}) {
        const QImage icon(QString(":/icons/lexmoor-%1.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
    }
}

}  // namespace
