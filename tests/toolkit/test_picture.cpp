#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

#include "CapturingSink.h"
#include "base/Error.h"
#include "toolkit/Picture.h"
#include "toolkit/PictureFile.h"

namespace lexmoor {
namespace {

const QColor kBackground(0, 160, 0);
const QColor kMagenta(255, 0, 255);
const QColor kRed(220, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

// A magenta picture (so its bottom-left pixel is magenta) with a red square
// in the middle.
QImage squareOnMagenta(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kMagenta);
    QPainter(&image).fillRect(size / 4, size / 4, size / 2, size / 2, kRed);
    return image;
}

// Left half blue, right half yellow.
QImage twoHalves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, kYellow);
    return image;
}

bool near(const QColor& a, const QColor& b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        window_.resize(200, 200);
        QPalette colours = window_.palette();
        colours.setColor(QPalette::Window, kBackground);
        window_.setPalette(colours);
        window_.setAutoFillBackground(true);
    }

    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }

    std::string save(const QImage& image, const char* name, const char* format) {
        EXPECT_TRUE(image.save(dir_.filePath(name), format, 100)) << name;
        return path(name);
    }

    std::string writeBytes(const char* name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    void showWindow() {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // Through the window, as the system delivers it, so it reaches the
    // control under the pointer.
    void click(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
        QTest::mouseClick(window_.windowHandle(), button, {}, at);
    }

    QColor shownAt(int x, int y) { return window_.grab().toImage().pixelColor(x, y); }

    QTemporaryDir dir_;
    QWidget window_;
};

TEST_F(PictureTest, ChoosesTheDecoderByExtensionIgnoringCase) {
    const QImage image = twoHalves(4, 3);
    const struct {
        const char* name;
        const char* format;
    } files[] = {{"a.bmp", "BMP"},  {"b.BMP", "BMP"}, {"c.jpg", "JPG"},
                 {"d.JPEG", "JPG"}, {"e.Jpg", "JPG"}, {"f.jpeg", "JPG"}};
    for (const auto& file : files) {
        Picture picture(&window_, "Image2", 0, 0, 10, 10, true);
        const std::string where = save(image, file.name, file.format);
        EXPECT_NO_THROW(picture.loadFromFile(where)) << file.name;
        EXPECT_EQ(picture.picture().size(), QSize(4, 3)) << file.name;
        EXPECT_EQ(picture.loadedFile(), where);
    }
}

TEST_F(PictureTest, TakesStoredPathsWithBackslashes) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("data/img"));
    save(twoHalves(4, 3), "data/img/laba.bmp", "BMP");
    Picture picture(&window_, "Image5", 0, 0, 64, 64, true);
    picture.loadFromFile(dir_.path().toStdString() + "/data\\img\\laba.bmp");
    EXPECT_EQ(picture.picture().size(), QSize(4, 3));
    EXPECT_EQ(picture.loadedFile(), path("data/img/laba.bmp"));
}

TEST_F(PictureTest, RefusesUnknownExtensions) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"x.png", "Unknown picture file extension (.png)"},
                 {"x.GIF", "Unknown picture file extension (.GIF)"},
                 {"x.bmp.txt", "Unknown picture file extension (.txt)"},
                 {"no_extension", "Unknown picture file extension (.)"},
                 {"folder.bmp/picture", "Unknown picture file extension (.)"}};
    Picture picture(&window_, "Image2", 0, 0, 10, 10, true);
    for (const auto& c : cases) {
        try {
            picture.loadFromFile(path(c.name));
            ADD_FAILURE() << c.name << " loaded";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(PictureTest, AFileThatDoesNotDecodeAsItsExtensionSaysFailsAndTheOldPictureStays) {
    Picture picture(&window_, "Image2", 0, 0, 10, 10, true);
    picture.loadFromFile(save(twoHalves(4, 3), "good.bmp", "BMP"));

    const std::string bad[] = {
        save(twoHalves(5, 5), "png_inside.jpg", "PNG"),
        save(twoHalves(5, 5), "jpeg_inside.bmp", "JPG"),
        writeBytes("corrupt.bmp", QByteArray("BM this is no bitmap at all")),
        writeBytes("corrupt.jpg", QByteArray("\xFF\xD8\xFF garbage", 12)),
        path("missing.jpg"),
    };
    for (const auto& file : bad) {
        try {
            picture.loadFromFile(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        EXPECT_EQ(picture.picture().size(), QSize(4, 3));
        EXPECT_EQ(picture.loadedFile(), path("good.bmp"));
    }
}

TEST_F(PictureTest, RefusesAPictureWhoseHeaderDeclaresTooManyPixels) {
    // A bitmap header declaring 10000 x 10000 pixels, with no pixels behind it.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54 + 3 * 10000 * 10000u) << quint32(0) << quint32(54);
    out << quint32(40) << qint32(10000) << qint32(10000) << quint16(1) << quint16(24) << quint32(0)
        << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    const std::string file = writeBytes("huge.bmp", bytes);

    Picture picture(&window_, "Image2", 0, 0, 10, 10, true);
    try {
        picture.loadFromFile(file);
        ADD_FAILURE() << "huge picture loaded";
    } catch (const Error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find(file), std::string::npos) << text;
        EXPECT_NE(text.find("10000 x 10000"), std::string::npos) << text;
    }
    EXPECT_TRUE(picture.picture().isNull());
}

TEST_F(PictureTest, RefusesAFileTooLargeToBeAPictureBeforeReadingIt) {
    // Sparse: a valid small JPEG followed by a hole of 80 MiB.
    const std::string file = save(QImage(8, 8, QImage::Format_RGB32), "big.jpg", "JPG");
    ASSERT_TRUE(QFile::resize(QString::fromStdString(file), 80LL * 1024 * 1024));

    Picture picture(&window_, "Image2", 0, 0, 10, 10, true);
    try {
        picture.loadFromFile(file);
        ADD_FAILURE() << "an 80 MiB picture file loaded";
    } catch (const Error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find(file), std::string::npos) << text;
        EXPECT_NE(text.find("larger than"), std::string::npos) << text;
    }
    EXPECT_TRUE(picture.picture().isNull());
}

// A named pipe would block the load for ever and a device never ends: what
// is no regular file is refused before a byte is read, by name.
TEST_F(PictureTest, WhatIsNoRegularFileIsRefusedUnreadAndTheOldPictureStays) {
    Picture picture(&window_, "Image2", 0, 0, 10, 10, true);
    picture.loadFromFile(save(twoHalves(4, 3), "good.bmp", "BMP"));
    ASSERT_EQ(mkfifo(path("pipe.jpg").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", path("zero.bmp").c_str()), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.jpg"));
    const struct {
        const char* name;
        const char* kind;
    } cases[] = {
        {"pipe.jpg", "a named pipe"}, {"zero.bmp", "a device"}, {"folder.jpg", "a folder"}};
    for (const auto& c : cases) {
        try {
            picture.loadFromFile(path(c.name));
            ADD_FAILURE() << c.name << " loaded";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open picture \"" + path(c.name) +
                                                 "\": it is " + c.kind + ", not a regular file");
        }
        EXPECT_EQ(picture.picture().size(), QSize(4, 3));
    }
}

// The refresh tick loads the speaker picture every 300 ms, whatever its size:
// a file that has not changed is not read again; one edited in place is, even
// at the same size with its modification time set back.
TEST_F(PictureTest, AnUnchangedFileIsNotReadAgainAnEditedOneIs) {
    Picture picture(&window_, "Speaker", 0, 0, 40, 40, true);
    const std::string file = save(twoHalves(40, 40), "speaker.bmp", "BMP");
    picture.loadFromFile(file);
    // A file changed moments ago might change again unseen within one tick
    // of the file system's clock: it is read each time until it has settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    picture.loadFromFile(file);
    const std::size_t reads = PictureFileReadsForTesting();
    for (int tick = 0; tick < 5; ++tick) picture.loadFromFile(file);
    EXPECT_EQ(PictureFileReadsForTesting(), reads);

    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    QImage yellow(40, 40, QImage::Format_RGB32);
    yellow.fill(kYellow);
    save(yellow, "speaker.bmp", "BMP");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);

    picture.loadFromFile(file);
    EXPECT_EQ(PictureFileReadsForTesting(), reads + 1);
    EXPECT_TRUE(near(picture.picture().pixelColor(5, 20), kYellow));
}

TEST_F(PictureTest, AutoSizeTakesThePictureSizeAndKeepsThePlace) {
    Picture picture(&window_, "Image2", 30, 40, 50, 50, true);
    picture.setAutoSize(true);
    picture.loadFromFile(save(twoHalves(30, 20), "p.bmp", "BMP"));
    EXPECT_EQ(picture.geometry(), QRect(30, 40, 30, 20));

    Picture fixed(&window_, "Image6", 30, 40, 50, 50, true);
    fixed.loadFromFile(save(twoHalves(120, 90), "big.bmp", "BMP"));
    EXPECT_EQ(fixed.geometry(), QRect(30, 40, 50, 50));
}

TEST_F(PictureTest, UnstretchedIsDrawnFromTheCornerAndCutOffStretchedFillsTheControl) {
    Picture plain(&window_, "Image2", 0, 0, 40, 40, true);
    plain.loadFromFile(save(twoHalves(10, 10), "small.bmp", "BMP"));
    Picture cut(&window_, "Image13", 100, 0, 20, 20, true);
    cut.loadFromFile(save(twoHalves(60, 60), "large.bmp", "BMP"));
    Picture stretched(&window_, "Image6", 0, 100, 40, 40, true);
    stretched.setStretch(true);
    stretched.loadFromFile(path("small.bmp"));
    showWindow();

    EXPECT_TRUE(near(shownAt(2, 2), kBlue));
    EXPECT_TRUE(near(shownAt(8, 8), kYellow));
    EXPECT_TRUE(near(shownAt(20, 20), kBackground));  // inside the control, beyond the picture

    EXPECT_TRUE(near(shownAt(119, 19), kBlue));       // only the picture's blue left part shows
    EXPECT_TRUE(near(shownAt(125, 5), kBackground));  // nothing beyond the control

    EXPECT_TRUE(near(shownAt(5, 120), kBlue));
    EXPECT_TRUE(near(shownAt(35, 135), kYellow));
}

TEST_F(PictureTest, TransparentBitmapLosesItsBottomLeftColourJpegDoesNot) {
    const QImage image = squareOnMagenta(40);
    Picture opaque(&window_, "Image1", 0, 0, 40, 40, true);
    opaque.loadFromFile(save(image, "mark.bmp", "BMP"));
    Picture transparent(&window_, "Image13", 50, 0, 40, 40, true);
    transparent.setTransparent(true);
    transparent.loadFromFile(path("mark.bmp"));
    Picture jpeg(&window_, "Image16", 100, 0, 40, 40, true);
    jpeg.setTransparent(true);
    jpeg.loadFromFile(save(image, "mark.jpg", "JPG"));
    showWindow();

    EXPECT_TRUE(near(shownAt(2, 2), kMagenta));
    EXPECT_TRUE(near(shownAt(20, 20), kRed));
    EXPECT_TRUE(near(shownAt(52, 2), kBackground));
    EXPECT_TRUE(near(shownAt(52, 38), kBackground));
    EXPECT_TRUE(near(shownAt(70, 20), kRed));
    EXPECT_TRUE(near(shownAt(102, 2), kMagenta));

    transparent.setTransparent(false);
    EXPECT_TRUE(near(shownAt(52, 2), kMagenta));
}

// A built-in picture on a window out of sight is decoded when it is wanted;
// whoever looks sees it as if it had been decoded at once.
TEST_F(PictureTest, ABuiltInPictureIsThereWhenShownAskedForOrSizedBy) {
    const std::string mark = save(squareOnMagenta(40), "mark.bmp", "BMP");
    Picture shown(&window_, "Image13", 0, 0, 40, 40, true);
    shown.loadEmbedded(mark.c_str());
    shown.setTransparent(true);
    Picture asked(&window_, "Image14", 50, 0, 40, 40, false);
    asked.loadEmbedded(mark.c_str());
    Picture sized(&window_, "Image3", 100, 0, 10, 10, false);
    sized.setAutoSize(true);
    sized.loadEmbedded(mark.c_str());
    EXPECT_EQ(sized.size(), QSize(40, 40));
    EXPECT_EQ(asked.picture().size(), QSize(40, 40));

    showWindow();
    EXPECT_TRUE(near(shownAt(2, 2), kBackground));
    EXPECT_TRUE(near(shownAt(20, 20), kRed));
}

// A window soon to be shown has its pictures decoded on another thread; its
// other controls are left alone.
TEST_F(PictureTest, PicturesOfAWindowArePreparedBeforeItIsShown) {
    const std::string mark = save(squareOnMagenta(40), "mark.bmp", "BMP");
    Picture* built = Picture::Embedded(&window_, "Image13", 0, 0, 40, 40, mark.c_str(), true);
    Picture file(&window_, "Image2", 50, 0, 64, 48, true);
    file.loadFromFile(save(twoHalves(64, 48), "halves.jpg", "JPG"));
    QLineEdit edit(&window_);
    edit.setGeometry(0, 100, 80, 20);
    QPushButton button("OK", &window_);
    button.setGeometry(100, 100, 60, 20);
    PreparePicturesOf(&window_);
    showWindow();
    EXPECT_TRUE(near(shownAt(20, 20), kRed));
    EXPECT_TRUE(near(shownAt(2, 2), kBackground));
    EXPECT_TRUE(near(shownAt(54, 24), kBlue));
    EXPECT_EQ(built->picture().size(), QSize(40, 40));
}

TEST_F(PictureTest, AFileThatFailsLeavesAWaitingBuiltInPictureAndOneThatLoadsReplacesIt) {
    const std::string mark = save(squareOnMagenta(40), "mark.bmp", "BMP");
    Picture failed(&window_, "Image5", 0, 0, 40, 40, true);
    failed.loadEmbedded(mark.c_str());
    EXPECT_THROW(failed.loadFromFile(path("missing.bmp")), Error);
    Picture replaced(&window_, "Image2", 50, 0, 40, 40, true);
    replaced.loadEmbedded(mark.c_str());
    replaced.loadFromFile(save(twoHalves(40, 40), "halves.bmp", "BMP"));
    showWindow();

    EXPECT_TRUE(near(shownAt(20, 20), kRed));
    EXPECT_TRUE(near(shownAt(52, 2), kBlue));
    EXPECT_TRUE(near(shownAt(88, 2), kYellow));
}

// A picture loaded out of sight is checked at once and drawn in full when
// shown.
TEST_F(PictureTest, APictureOutOfSightFailsAtOnceAndIsDrawnInFullWhenShown) {
    const std::string halves = save(twoHalves(64, 48), "halves.jpg", "JPG");
    const std::string bitmap = save(twoHalves(64, 48), "halves.bmp", "BMP");
    Picture hidden(&window_, "Image2", 0, 0, 64, 48, true);
    hidden.loadFromFile(halves);
    EXPECT_THROW(hidden.loadFromFile(writeBytes("text.jpg", "not a picture at all")), Error);
    Picture hiddenBitmap(&window_, "Image1", 0, 50, 64, 48, true);
    hiddenBitmap.loadFromFile(bitmap);
    EXPECT_THROW(hiddenBitmap.loadFromFile(writeBytes("cut.bmp", "BM cut off")), Error);
    Picture asked(&window_, "Image6", 100, 0, 64, 48, true);
    asked.loadFromFile(halves);
    EXPECT_EQ(asked.picture().size(), QSize(64, 48));

    showWindow();
    EXPECT_TRUE(near(shownAt(4, 24), kBlue));
    EXPECT_TRUE(near(shownAt(60, 24), kYellow));
    EXPECT_TRUE(near(shownAt(60, 74), kYellow));
    EXPECT_EQ(hidden.loadedFile(), halves);
    EXPECT_EQ(hiddenBitmap.loadedFile(), bitmap);
}

TEST_F(PictureTest, TheLaterControlTakesTheClickAndAHiddenOneTakesNone) {
    Picture earlier(&window_, "Image2", 0, 0, 100, 100, true);
    Picture later(&window_, "Image13", 50, 50, 100, 100, true);
    later.setTransparent(true);
    later.loadFromFile(save(squareOnMagenta(100), "tick.bmp", "BMP"));
    std::vector<std::string> clicks;
    earlier.onClick = [&] { clicks.push_back("earlier"); };
    later.onClick = [&] { clicks.push_back("later"); };
    showWindow();

    click(Qt::LeftButton, {}, QPoint(60, 60));  // see-through part
    click(Qt::LeftButton, {}, QPoint(20, 20));
    click(Qt::RightButton, {}, QPoint(20, 20));
    later.hide();
    click(Qt::LeftButton, {}, QPoint(60, 60));
    click(Qt::LeftButton, {}, QPoint(120, 120));
    EXPECT_EQ(clicks, (std::vector<std::string>{"later", "earlier", "earlier"}));
}

// Through the window, as the system delivers a double click: the first press
// and release are the click, the second press and release nothing; also
// where the first click took the control away and the second lands on
// the one beneath.
TEST_F(PictureTest, ADoubleClickIsOneClick) {
    Picture beneath(&window_, "Image15", 0, 0, 100, 100, true);
    Picture above(&window_, "Image3", 0, 0, 100, 100, true);
    std::vector<std::string> clicks;
    beneath.onClick = [&] { clicks.push_back("beneath"); };
    above.onClick = [&] { clicks.push_back("above"); };
    showWindow();

    QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks, std::vector<std::string>{"above"});
    click(Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "above"}));

    above.onClick = [&] {
        clicks.push_back("above");
        above.hide();
    };
    clicks.clear();
    QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks, std::vector<std::string>{"above"});
    click(Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "beneath"}));
}

TEST_F(PictureTest, AClickHandlerRunsThroughTheErrorGuard) {
    CapturingSink sink;
    Picture picture(&window_, "Image3", 0, 0, 50, 50, true);
    int steps = 0;
    picture.onClick = [&] {
        ++steps;
        throw Error("Word entry missing");
    };
    showWindow();
    click(Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(sink.errors, std::vector<std::string>{"Word entry missing."});
}

}  // namespace
}  // namespace lexmoor

namespace lexmoor {
namespace {

// A picture far larger than its control keeps only what the control draws:
// scaled down to the control when stretched, its top-left part when not; and
// it is drawn as the whole picture would be.
TEST_F(PictureTest, ALargePictureKeepsOnlyWhatItsControlDraws) {
    const struct {
        const char* name;
        const char* format;
        bool stretch;
        QColor right;  // drawn at the control's right edge
    } cases[] = {{"big.jpg", "JPG", true, kYellow},
                 {"big.bmp", "BMP", true, kYellow},
                 {"big.jpg", "JPG", false, kBlue},
                 {"big.bmp", "BMP", false, kBlue}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.name) + (each.stretch ? " stretched" : " at its own size"));
        const std::string file = save(twoHalves(800, 600), each.name, each.format);
        Picture picture(&window_, "Image2", 0, 0, 80, 60, true);
        picture.setStretch(each.stretch);
        showWindow();
        picture.loadFromFile(file);
        EXPECT_EQ(picture.picture().size(), QSize(80, 60));
        EXPECT_TRUE(near(shownAt(4, 30), kBlue));
        EXPECT_TRUE(near(shownAt(76, 30), each.right));
        // A control of no size draws nothing, but still takes the picture.
        Picture empty(&window_, "Image6", 100, 100, 0, 0, true);
        empty.setStretch(each.stretch);
        EXPECT_NO_THROW(empty.loadFromFile(file));
    }
}

// When the control grows, or stops stretching, after a reduced picture was
// decoded, the file is decoded again for what is now drawn.
TEST_F(PictureTest, AReducedPictureIsDecodedAgainWhenMoreOfItIsDrawn) {
    const std::string file = save(twoHalves(800, 600), "big.jpg", "JPG");
    Picture picture(&window_, "Image2", 0, 0, 40, 30, true);
    picture.setStretch(true);
    showWindow();
    picture.loadFromFile(file);
    ASSERT_EQ(picture.picture().size(), QSize(40, 30));

    picture.resize(160, 120);
    EXPECT_TRUE(near(shownAt(150, 60), kYellow));
    EXPECT_EQ(picture.picture().size(), QSize(160, 120));

    // At its own size the control shows the blue left part of the picture.
    picture.setStretch(false);
    EXPECT_TRUE(near(shownAt(150, 60), kBlue));
    EXPECT_EQ(picture.picture().size(), QSize(160, 120));
}

}  // namespace
}  // namespace lexmoor
