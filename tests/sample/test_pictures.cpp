/*
 * Checks the sample pack's pictures and the two header probes that judge their format.
 * ExpectPicture decodes a base file, then holds its two variants against a reduced copy of it,
 * while ExpectKind looks at the raw bytes of each file. A failed ASSERT returns only from the
 * helper it stands in, so one bad picture does not end the loop over the words.
 */
#include <gtest/gtest.h>

#include <QImageReader>

#include "PictureFile.h"
#include "SamplePack.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"

namespace {

QString PackPath(const std::string& relative) {
    return QString::fromStdString(lexmoor::DataFilePath(sample::AppDir(), relative));
}

void ExpectKind(const QString& path) {
    const std::string bytes = sample::ReadBytes(path);
    if (path.endsWith(".bmp")) {
        EXPECT_EQ(sample::BmpBitsPerPixel(bytes), 24);
    } else {
        ASSERT_TRUE(path.endsWith(".jpg")) << "the trainer loads only bmp and jpg";
        EXPECT_TRUE(sample::IsBaselineJpeg(bytes));
    }
}

// Checks one picture file as the program's picture control will load it, and
// its variants at twice and three times its size: of its kind, and showing
// the same picture (compared at a `reduction`th of its size, quickly).
void ExpectPicture(const std::string& relative, QSize size, int reduction = 1) {
    SCOPED_TRACE(relative);
    const QString path = PackPath(relative);
    const QImage image = sample::ReadAsExtensionSays(path);
    ASSERT_FALSE(image.isNull()) << "does not decode as its extension says";
    EXPECT_EQ(image.size(), size);
    ExpectKind(path);
    // Base and variants are all read at this one size so that they can be compared: with reduction
    // 4, the 600 x 400 picture and its 1200 x 800 and 1800 x 1200 variants all become 150 x 100.
    const QSize compared = size / reduction;
    const QImage reduced = sample::ReadReducedTo(path, compared);
    for (int scale : {2, 3}) {
        const QString variant = sample::VariantPath(path, scale);
        SCOPED_TRACE(variant.toStdString());
        // Reads the size without decoding the picture; a missing variant gives an invalid size and
        // fails here.
        EXPECT_EQ(QImageReader(variant).size(), size * scale);
        ExpectKind(variant);
        EXPECT_LE(sample::MeanDifference(sample::ReadReducedTo(variant, compared), reduced), 5.0);
    }
}

TEST(SamplePictures, EveryWordPictureFillsTheTrainersPictureAreaWithItsVariants) {
    for (const sample::Word& word : sample::AllWords()) {
        ExpectPicture(word.picture, QSize(600, 400), 4);
    }
}

TEST(SamplePictures, TheFourFixedPicturesOfTheDataFolder) {
    namespace files = lexmoor::datafiles;
    ExpectPicture(files::kAutoPlayOff, QSize(250, 55));
    ExpectPicture(files::kAutoPlayOn, QSize(250, 55));
    ExpectPicture(files::kSpeakerIdle, QSize(64, 64));
    ExpectPicture(files::kSpeakerPlaying, QSize(64, 64));
}

TEST(PictureFileChecks, TellAWrongKindOfFileApart) {
    EXPECT_EQ(sample::BmpBitsPerPixel("not a bitmap at all, long enough to have a header"), 0);
    EXPECT_FALSE(sample::IsBaselineJpeg("BM"));
    // A progressive JPEG's first frame marker is SOF2.
    EXPECT_FALSE(sample::IsBaselineJpeg(std::string("\xFF\xD8\xFF\xC2\x00\x02", 6)));
    // The APP0 segment's length of 2 counts only itself, so the baseline marker SOF0 comes right
    // after it.
    EXPECT_TRUE(
        sample::IsBaselineJpeg(std::string("\xFF\xD8\xFF\xE0\x00\x02\xFF\xC0\x00\x02", 10)));
}

}  // namespace
