/*
 * Checks the size a Label takes from its caption and the fonts that draw its text. Expected sizes
 * come from QFontMetrics on the label's own font, so the checks follow the font found instead of
 * fixed pixel numbers. The fixture installs the font substitutes once for the suite and shows a
 * window before each test, because a label that is out of sight puts off its sizing until it is
 * shown.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "toolkit/Fonts.h"
#include "toolkit/Label.h"

namespace lexmoor {
namespace {

class LabelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFontSubstitutes(); }
    void SetUp() override { window_.show(); }
    QWidget window_;
};

TEST_F(LabelTest, AutoSizeGrowsToTheRightFromItsPlace) {
    Label label(&window_, "Label1", 385, 101, 63, 33, true);
    label.setFontSpec("Comic Sans MS", 24, false, Qt::black);
    label.setAutoSize(true);
    label.setCaption("cat");
    const QRect shortWord = label.geometry();
    label.setCaption("caterpillar");
    const QRect longWord = label.geometry();

    EXPECT_EQ(shortWord.topLeft(), QPoint(385, 101));
    EXPECT_EQ(longWord.topLeft(), QPoint(385, 101));
    EXPECT_GT(longWord.width(), shortWord.width());
    EXPECT_EQ(longWord.height(), shortWord.height());
    // Two pixels of difference are allowed, here and in the other width checks, so the label need
    // not match the measured advance exactly.
    EXPECT_NEAR(longWord.width(), QFontMetrics(label.font()).horizontalAdvance("caterpillar"), 2);
}

TEST_F(LabelTest, EachLineFeedStartsANewLine) {
    Label label(&window_, "Label2", 110, 185, 58, 29, true);
    label.setFontSpec("MS Sans Serif", 24, false, Qt::black);
    label.setAutoSize(true);
    label.setCaption("one");
    const QSize oneLine = label.size();
    label.setCaption("one\ntwo\nthree");
    const QFontMetrics metrics(label.font());

    // Line spacing is the font's height plus its leading, and no leading follows the last line.
    // With a height of 28 and a leading of 1, three lines take 3 * 29 - 1 = 86 pixels.
    EXPECT_EQ(label.size().height(), 3 * metrics.lineSpacing() - metrics.leading());
    EXPECT_GT(label.size().height(), 2 * oneLine.height());
    EXPECT_NEAR(label.size().width(), metrics.horizontalAdvance("three"), 2);
    EXPECT_EQ(label.Caption(), "one\ntwo\nthree");
}

TEST_F(LabelTest, AFixedSizeLabelKeepsItsSize) {
    Label label(&window_, "Label5", 466, 17, 443, 68, true);
    label.setFontSpec("MS Sans Serif", 11, true, Qt::black);
    label.setCaption(
        "教育要点:\n 1 千万不要让孩子死记单词.\n 2 不要意图向孩子用汉语解释单词含义\n 3 ...\n 4 "
        "...");
    EXPECT_EQ(label.geometry(), QRect(466, 17, 443, 68));
    EXPECT_FALSE(label.wordWrap());
    // Caption() gives UTF-8 bytes, and each of these four characters takes three, hence 12.
    EXPECT_EQ(label.Caption().substr(0, 12), "教育要点");
}

TEST_F(LabelTest, AnEmptyAutoSizedCaptionKeepsTheHeightOfOneLine) {
    Label label(&window_, "Label1", 10, 10, 63, 33, true);
    label.setFontSpec("Comic Sans MS", 24, false, Qt::black);
    label.setAutoSize(true);
    label.setCaption("");
    EXPECT_EQ(label.height(), QFontMetrics(label.font()).height());
}

TEST_F(LabelTest, ALabelOutOfSightTakesItsSizeWhenShown) {
    QWidget hiddenWindow;
    Label label(&hiddenWindow, "Label1", 385, 101, 63, 33, true);
    label.setFontSpec("Comic Sans MS", 24, false, Qt::black);
    label.setAutoSize(true);
    label.setCaption("caterpillar");
    // The window is not shown yet, so the label still has the size given to its constructor
    // although auto-size is on and the caption is set.
    EXPECT_EQ(label.geometry(), QRect(385, 101, 63, 33));

    hiddenWindow.show();
    EXPECT_EQ(label.pos(), QPoint(385, 101));
    EXPECT_NEAR(label.width(), QFontMetrics(label.font()).horizontalAdvance("caterpillar"), 2);

    // A hidden label on a shown window waits for its own showing.
    label.hide();
    label.setCaption("cat");
    label.show();
    EXPECT_NEAR(label.width(), QFontMetrics(label.font()).horizontalAdvance("cat"), 2);
}

// The family that actually draws the first glyph of text in font.
QString drawingFamily(const QFont& font, const QString& text) {
    // QFontInfo names only the family matched for the font, which may lack the glyphs asked for.
    // Laying out a line and reading its glyph runs gives the family used after fallback. Text
    // without glyph runs gives an empty name.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

TEST_F(LabelTest, TheWindowsFontNamesAreServedByOurFonts) {
    const struct {
        const char* asked;
        const char* latin;
    } cases[] = {{"Comic Sans MS", "Comic Neue"},
                 {"MS Sans Serif", "DejaVu Sans"},
                 {"黑体", "WenQuanYi Micro Hei"}};
    for (const auto& c : cases) {
        QFont font(QString::fromUtf8(c.asked));
        font.setPixelSize(24);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.latin)) << c.asked;
        // The Chinese text has to come out in the same family in all three cases, even where the
        // font itself matched another one. Lower case keeps the comparison independent of how the
        // family name is capitalised.
        EXPECT_EQ(drawingFamily(font, QString::fromUtf8("父母提示")).toLower(),
                  QStringLiteral("wenquanyi micro hei"))
            << c.asked;
    }
}

}  // namespace
}  // namespace lexmoor
