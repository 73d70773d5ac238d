#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "base/Error.h"
#include "toolkit/Picture.h"
#include "toolkit/PictureVariants.h"

namespace lexmoor {
namespace {

// Each scale has its own pair of colours, left half and right half, so that
// what is drawn tells which file it came from and which part of it.
struct Halves {
    QColor left, right;
};
const Halves kOwn{QColor(0, 0, 255), QColor(255, 255, 0)};
const Halves kDouble{QColor(255, 0, 0), QColor(0, 160, 0)};
const Halves kTriple{QColor(255, 0, 255), QColor(0, 255, 255)};

QImage HalvesPicture(QSize size, const Halves& colours) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colours.left);
    QPainter(&image).fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(),
                              colours.right);
    return image;
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40 &&
           std::abs(a.blue() - b.blue()) <= 40;
}

// A 40 x 20 picture "cat.<format>", with the variants asked for beside it.
class VariantFolder {
public:
    explicit VariantFolder(const char* format = "bmp") : format_(format) {
        EXPECT_TRUE(dir_.isValid());
    }
    std::string write(int scale, QSize size = {}, const Halves* colours = nullptr) {
        static const Halves* const byScale[] = {&kOwn, &kDouble, &kTriple};
        if (size.isEmpty()) size = QSize(40, 20) * scale;
        const std::string file = PictureVariantPath(path(), scale);
        EXPECT_TRUE(HalvesPicture(size, colours ? *colours : *byScale[scale - 1])
                        .save(QString::fromStdString(file), format_, 100));
        return file;
    }
    std::string path() const { return dir_.filePath(QString("cat.") + format_).toStdString(); }
    // Another picture of 40 x 20 in the folder.
    std::string writeOther(const char* name, const Halves& colours) {
        EXPECT_TRUE(
            HalvesPicture({40, 20}, colours).save(QString::fromStdString(other(name)), format_));
        return other(name);
    }
    std::string other(const char* name) const { return dir_.filePath(name).toStdString(); }
    QByteArray bytes() const { return ReadPictureFileBytes(path()); }

private:
    QTemporaryDir dir_;
    const char* format_;
};

TEST(PictureVariantPaths, FollowQtsNaming) {
    EXPECT_EQ(PictureVariantPath("/a/b.c/cat.jpg", 2), "/a/b.c/cat@2x.jpg");
    EXPECT_EQ(PictureVariantPath(":/go/next.bmp", 3), ":/go/next@3x.bmp");
    EXPECT_EQ(PictureVariantPath("/a/cat.JPEG", 1), "/a/cat.JPEG");
    EXPECT_TRUE(IsVariantOfSize({1200, 800}, {600, 400}, 2));
    EXPECT_TRUE(IsVariantOfSize({513, 497}, {171, 166}, 3));
    EXPECT_FALSE(IsVariantOfSize({1200, 802}, {600, 400}, 2));
    EXPECT_FALSE(IsVariantOfSize({1800, 1200}, {600, 400}, 2));
}

// The smallest variant whose pixels cover the device pixels the picture is
// drawn on, the largest when none does, the picture itself where its own
// pixels do; at the size wanted, and only the part the control shows.
TEST(PictureVariantChoice, TheSmallestThatCoversIsDecodedForWhatIsDrawn) {
    VariantFolder all;
    all.write(1);
    all.write(2);
    all.write(3);
    VariantFolder onlyTriple;
    onlyTriple.write(1);
    onlyTriple.write(3);
    VariantFolder onlyDouble;
    onlyDouble.write(1);
    onlyDouble.write(2);
    VariantFolder none;
    none.write(1);
    const struct {
        const char* what;
        const VariantFolder& folder;
        PicturePlacement placement;
        int scale;
        QSize decoded;
        Halves colours;
        bool bothHalves;
    } cases[] = {
        {"own size, ratio 1", all, {{40, 20}, 1, false, false}, 1, {40, 20}, kOwn, true},
        {"stretched smaller", all, {{20, 10}, 1, true, false}, 1, {20, 10}, kOwn, true},
        {"ratio 1.40625", all, {{40, 20}, 1.40625, false, false}, 2, {56, 28}, kDouble, true},
        {"ratio 2", all, {{40, 20}, 2, false, false}, 2, {80, 40}, kDouble, true},
        {"ratio 2.8125", all, {{40, 20}, 2.8125, false, false}, 3, {113, 56}, kTriple, true},
        {"ratio 4: the largest", all, {{40, 20}, 4, false, false}, 3, {120, 60}, kTriple, true},
        {"stretched to 1.5 x", all, {{60, 30}, 1, true, false}, 2, {60, 30}, kDouble, true},
        {"stretched at ratio 2", all, {{30, 15}, 2, true, false}, 2, {60, 30}, kDouble, true},
        {"cut off at ratio 2", all, {{20, 20}, 2, false, false}, 2, {40, 40}, kDouble, false},
        {"whole at ratio 2", all, {{10, 10}, 2, false, true}, 2, {80, 40}, kDouble, true},
        {"no 2x: the 3x", onlyTriple, {{40, 20}, 2, false, false}, 3, {80, 40}, kTriple, true},
        {"no 3x: the 2x", onlyDouble, {{40, 20}, 3, false, false}, 2, {80, 40}, kDouble, true},
        {"no variant", none, {{40, 20}, 2, false, false}, 1, {40, 20}, kOwn, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadedPicture loaded =
            LoadForPlacement(c.folder.path(), c.folder.bytes(), c.placement);
        EXPECT_EQ(loaded.scale, c.scale);
        EXPECT_EQ(loaded.decoded.fullSize, QSize(40, 20));
        const QImage& image = loaded.decoded.image;
        ASSERT_EQ(image.size(), c.decoded);
        EXPECT_TRUE(Near(image.pixelColor(1, image.height() / 2), c.colours.left));
        const QColor right = image.pixelColor(image.width() - 2, image.height() / 2);
        EXPECT_TRUE(Near(right, c.bothHalves ? c.colours.right : c.colours.left));
    }
}

// A variant is a nicety: one that cannot be drawn is passed over unseen, but
// the picture the lesson names fails as it always did, variant or not.
TEST(PictureVariantChoice, AVariantThatCannotBeUsedIsPassedOverThePictureStillFails) {
    const PicturePlacement doubled{{40, 20}, 2, false, false};
    const struct {
        const char* what;
        std::function<void(VariantFolder&, const QString& variant)> make;
    } unusable[] = {
        {"damaged",
         [](VariantFolder&, const QString& variant) {
             QFile file(variant);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("\xFF\xD8\xFF not a JPEG at all");
         }},
        {"a folder", [](VariantFolder&, const QString& variant) { QDir().mkdir(variant); }},
        {"a link to a picture elsewhere",
         [](VariantFolder& folder, const QString& variant) {
             // As good a variant as any, but reached through a link.
             const QString elsewhere = QString::fromStdString(folder.other("elsewhere.jpg"));
             folder.write(2);
             QFile::rename(variant, elsewhere);
             QFile::link(elsewhere, variant);
         }},
        {"not twice the size",
         [](VariantFolder& folder, const QString&) {
             folder.write(2, {80, 30});
         }},
    };
    for (const auto& each : unusable) {
        SCOPED_TRACE(each.what);
        VariantFolder folder("jpg");
        folder.write(1);
        each.make(folder, QString::fromStdString(PictureVariantPath(folder.path(), 2)));
        const LoadedPicture loaded = LoadForPlacement(folder.path(), folder.bytes(), doubled);
        EXPECT_EQ(loaded.scale, 1);
        EXPECT_EQ(loaded.decoded.image.size(), QSize(40, 20));
    }

    VariantFolder brokenOwn("jpg");
    brokenOwn.write(2);
    const QByteArray damaged("\xFF\xD8\xFF\xE0 damaged", 12);
    try {
        LoadForPlacement(brokenOwn.path(), damaged, doubled);
        ADD_FAILURE() << "a damaged picture loaded through its variant";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(brokenOwn.path()), std::string::npos) << e.what();
    }
}

// The file's bytes with `change` made to them.
void Rewrite(const std::string& path, const std::function<QByteArray(QByteArray)>& change) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray changed = change(file.readAll());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(changed);
}

// A JPEG's bytes up to `kept` of its image data, then its end marker: every
// marker in place, but scan lines missing.
QByteArray ScanCutShort(const QByteArray& jpeg, double kept) {
    const qsizetype scan = jpeg.lastIndexOf("\xFF\xDA");
    const qsizetype data = scan + 2 + ((uchar(jpeg[scan + 2]) << 8) | uchar(jpeg[scan + 3]));
    const qsizetype end = jpeg.size() - 2;
    return jpeg.left(data + qsizetype((end - data) * kept)) + "\xFF\xD9";
}

// A sharper picture whose data stops early would be drawn with a grey band
// (Qt's decoder fills what is missing): it is passed over for the next one
// that decodes whole, or the picture itself, and told of once a run.
TEST(PictureVariantChoice, AVariantThatIsNotWholeIsPassedOverAndToldOfOnce) {
    const PicturePlacement tripled{{40, 20}, 2.8125, false, false};
    const auto cutTo = [](double part) {
        return [part](QByteArray bytes) { return bytes.left(qsizetype(bytes.size() * part)); };
    };
    const auto lastBytesLost = [](QByteArray bytes) { return bytes.left(bytes.size() - 40); };
    const auto scanCutShort = [](QByteArray bytes) { return ScanCutShort(bytes, 0.5); };
    const auto asItIs = [](QByteArray bytes) { return bytes; };
    const struct {
        const char* what;
        const char* format;
        std::function<QByteArray(QByteArray)> triple, twice;
        int scale;
    } cases[] = {
        {"3x cut to a third", "jpg", cutTo(1.0 / 3), asItIs, 2},
        {"3x missing its last bytes", "jpg", lastBytesLost, asItIs, 2},
        {"3x missing scan lines, its end marker kept", "jpg", scanCutShort, asItIs, 2},
        {"both cut", "jpg", cutTo(0.5), lastBytesLost, 1},
        {"bitmaps missing rows", "bmp", cutTo(0.9), cutTo(0.99), 1},
        {"whole", "jpg", asItIs, asItIs, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VariantFolder folder(c.format);
        folder.write(1);
        Rewrite(folder.write(3), c.triple);
        Rewrite(folder.write(2), c.twice);
        testing::internal::CaptureStderr();
        const LoadedPicture loaded = LoadForPlacement(folder.path(), folder.bytes(), tripled);
        LoadForPlacement(folder.path(), folder.bytes(), tripled);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded.scale, c.scale);
        EXPECT_EQ(told.find("Corrupt JPEG"), std::string::npos) << told;
        int lines = 0;
        for (int scale : {3, 2}) {
            const std::string variant = PictureVariantPath(folder.path(), scale);
            const auto at = told.find('"' + variant + '"');
            if (scale <= c.scale) {
                EXPECT_EQ(at, std::string::npos) << told;
                continue;
            }
            ++lines;
            EXPECT_NE(at, std::string::npos) << told;
        }
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), lines) << told;
        const QImage& image = loaded.decoded.image;
        const Halves& colours = c.scale == 3 ? kTriple : c.scale == 2 ? kDouble : kOwn;
        EXPECT_TRUE(Near(image.pixelColor(1, image.height() - 1), colours.left));
    }
}

class PictureControlVariants : public ::testing::Test {
protected:
    void SetUp() override { window_.resize(200, 200); }
    QColor shownAt(int x, int y) { return window_.grab().toImage().pixelColor(x, y); }
    QWidget window_;
};

// In a window at the device's own scale, a control that stretches its
// picture beyond the picture's own pixels draws a variant; one that does not
// reads nothing but the picture.
TEST_F(PictureControlVariants, AStretchedControlDrawsTheVariantOthersOnlyThePicture) {
    VariantFolder folder;
    folder.write(1);
    folder.write(2);
    folder.write(3);
    Picture stretched(&window_, "Image2", 0, 0, 100, 50, true);
    stretched.setStretch(true);
    Picture plain(&window_, "Image6", 0, 100, 100, 50, true);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));

    stretched.loadFromFile(folder.path());
    EXPECT_EQ(stretched.pictureScale(), 3);
    EXPECT_TRUE(Near(shownAt(5, 25), kTriple.left));
    EXPECT_TRUE(Near(shownAt(95, 25), kTriple.right));
    const std::size_t reads = PictureFileReadsForTesting();
    plain.loadFromFile(folder.path());
    EXPECT_EQ(PictureFileReadsForTesting(), reads + 1);
    EXPECT_EQ(plain.pictureScale(), 1);
    EXPECT_TRUE(Near(shownAt(35, 110), kOwn.right));

    // Made smaller, the control draws the variant that covers it.
    stretched.resize(60, 30);
    EXPECT_TRUE(Near(shownAt(5, 15), kDouble.left));
    EXPECT_EQ(stretched.pictureScale(), 2);
}

// Files written once, before the tests that need them settled: a file
// changed moments ago might change again unseen, so it is read every time.
class SettledPictureFiles : public PictureControlVariants {
protected:
    static void SetUpTestSuite() {
        folder_ = new VariantFolder;
        folder_->write(1);
        folder_->write(2);
        for (const char* name : {"first.bmp", "second.bmp", "third.bmp"}) {
            folder_->writeOther(name, name[0] == 's' ? kDouble : name[0] == 't' ? kTriple : kOwn);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
    static void TearDownTestSuite() { delete folder_; }
    static VariantFolder* folder_;
};
VariantFolder* SettledPictureFiles::folder_ = nullptr;

// The variant drawn is read again when it is replaced, like the picture.
TEST_F(SettledPictureFiles, AReplacedVariantIsReadAgainAnUnchangedOneIsNot) {
    VariantFolder& folder = *folder_;
    const std::string variant = PictureVariantPath(folder.path(), 2);
    Picture picture(&window_, "Image5", 0, 0, 80, 40, true);
    picture.setStretch(true);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    picture.loadFromFile(folder.path());
    picture.loadFromFile(folder.path());
    const std::size_t reads = PictureFileReadsForTesting();
    for (int tick = 0; tick < 3; ++tick) picture.loadFromFile(folder.path());
    EXPECT_EQ(PictureFileReadsForTesting(), reads);

    folder.write(2, {}, &kTriple);
    picture.loadFromFile(folder.path());
    EXPECT_TRUE(Near(shownAt(5, 20), kTriple.left));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(variant)));
    picture.loadFromFile(folder.path());
    EXPECT_EQ(picture.pictureScale(), 1);
    EXPECT_TRUE(Near(shownAt(5, 20), kOwn.left));
}

// The file a control is told it will load next is read and decoded on
// another thread shortly after: loading it then reads nothing. A file
// changed since, or a control placed anew, is read as ever.
TEST_F(SettledPictureFiles, APictureReadAheadIsTakenUnlessItsFileOrPlaceChanged) {
    const std::string first = folder_->other("first.bmp");
    const std::string second = folder_->other("second.bmp");
    const std::string third = folder_->other("third.bmp");
    Picture picture(&window_, "Image2", 0, 0, 40, 20, true);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    picture.loadFromFile(first);
    const auto readAhead = [&picture](const std::string& file) {
        const std::size_t reads = PictureFileReadsForTesting();
        picture.prepareAhead({file});
        QTRY_COMPARE(PictureFileReadsForTesting(), reads + 1);
    };

    readAhead(second);
    std::size_t reads = PictureFileReadsForTesting();
    picture.loadFromFile(second);
    EXPECT_EQ(PictureFileReadsForTesting(), reads);
    EXPECT_TRUE(Near(shownAt(5, 10), kDouble.left));

    readAhead(third);
    folder_->writeOther("third.bmp", kOwn);
    reads = PictureFileReadsForTesting();
    picture.loadFromFile(third);
    EXPECT_EQ(PictureFileReadsForTesting(), reads + 1);
    EXPECT_TRUE(Near(shownAt(35, 10), kOwn.right));

    readAhead(first);
    picture.resize(30, 20);
    reads = PictureFileReadsForTesting();
    picture.loadFromFile(first);
    EXPECT_EQ(PictureFileReadsForTesting(), reads + 1);
    EXPECT_TRUE(Near(shownAt(5, 10), kOwn.left));
}

}  // namespace
}  // namespace lexmoor
