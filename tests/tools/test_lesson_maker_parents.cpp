// lexmoor-lesson on folders as parents have them: every problem told at
// once, names that are no words, copies, pictures of every kind (drawings
// that reach outside themselves refused), a title made twice, remove, and
// runs ended by signals leaving nothing behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "ToolRun.h"
#include "WordNameCases.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace {

const QColor kRed(220, 30, 30);

QByteArray RecordedSound() {
    QFile file(LEXMOOR_TEST_SOUNDS "/short.mp3");
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A 600 x 400 photo-like JPEG, far larger than 3000 bytes.
QByteArray NoisyJpeg() {
    QImage image(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

class Pictures {
public:
    void picture(const QString& name, int width, int height, const char* format,
                 QImage::Format pixels = QImage::Format_RGB32) {
        QImage image(width, height, pixels);
        image.fill(kRed);
        ASSERT_TRUE(image.save(dir_.filePath(name), format)) << name.toStdString();
    }
    void file(const QString& name, const QByteArray& bytes) {
        QFile out(dir_.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A name given as raw bytes, as an unpacked zip leaves it.
    void rawName(const QByteArray& name, const QByteArray& bytes) {
        const QByteArray path = QFile::encodeName(dir_.path()) + "/" + name;
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.constData(), bytes.size()), bytes.size());
        close(fd);
    }
    // Each word's picture with a recording, so that no voice is needed.
    void recorded(const QString& word) {
        picture(word + ".png", 60, 40, "PNG");
        file(word + ".mp3", RecordedSound());
    }
    QString path(const QString& name = {}) const {
        return name.isEmpty() ? dir_.path() : dir_.filePath(name);
    }

private:
    QTemporaryDir dir_;
};

ToolRun Make(const Pictures& source, const TempProgramFolder& folder, const QString& title,
             QStringList more = {}) {
    return RunLesson(QStringList{"new", "--title", title, "--from", source.path()} + more +
                     QStringList{folder.path()});
}

std::string Said(const ToolRun& run) { return (run.out + run.err).toStdString(); }

QStringList Hidden(const TempProgramFolder& folder) {
    return QDir(folder.path("data"))
        .entryList({".lexmoor-lesson-*"}, QDir::AllEntries | QDir::Hidden);
}

bool IsWhite(QColor colour) {
    return colour.red() > 245 && colour.green() > 245 && colour.blue() > 245;
}
bool IsRed(QColor colour) {
    return colour.red() > 190 && colour.green() < 70 && colour.blue() < 70;
}

TEST(LessonMakerForParents, EveryProblemOfTheFolderIsToldAtOnceAndNothingIsWritten) {
    TempProgramFolder folder;
    Pictures source;
    source.recorded("apple");
    source.file("cake.jpg", QByteArray("\xFF\xD8\xFF\xE0 cut off", 10));
    // A whole picture's first 3000 bytes: it decodes, grey below.
    source.file("egg.jpg", NoisyJpeg().left(3000));
    source.file("socks.png", "a text file saved as a picture");
    source.picture(QString::fromUtf8("苹果.jpg"), 60, 40, "JPG");
    source.picture("apple (1).png", 60, 40, "PNG");
    source.rawName("\xC6\xBB\xB9\xFB.jpg", "GBK bytes, as a zip from a Chinese Windows names it");
    const QMap<QString, QByteArray> before = Snapshot(folder.path());

    for (const QStringList& more : {QStringList{"--dry-run"}, QStringList{}}) {
        const ToolRun run = Make(source, folder, "Things", more);
        EXPECT_EQ(run.exitCode, 1) << Said(run);
        for (const QString& line : {
                 QString("The lesson cannot be made: 3 problems"),
                 "The picture " + source.path("cake.jpg") + " is damaged or is not a picture",
                 "The picture " + source.path("socks.png") + " is damaged or is not a picture",
                 "The picture " + source.path("egg.jpg") +
                     " is cut off: its data stops early, after 3000 bytes",
                 QString::fromUtf8("苹果.jpg: no English word in the name; rename it (such as "
                                   "apple.jpg), or name the word in words.txt (apple = 苹果.jpg)"),
                 QString(
                     "apple (1).png: a second picture of the word \"apple\"; apple.png is used"),
                 QString("\\xC6\\xBB\\xB9\\xFB.jpg: the name is no UTF-8 text"),
             }) {
            EXPECT_TRUE(run.err.contains(line)) << line.toStdString() << "\n" << Said(run);
        }
        EXPECT_TRUE(run.err.contains("Nothing was written."));
        EXPECT_EQ(Snapshot(folder.path()), before) << more.join(' ').toStdString();
    }

    // One problem is told as one, without Qt's warning of a number not asked for.
    QFile::remove(source.path("cake.jpg"));
    QFile::remove(source.path("egg.jpg"));
    const ToolRun one = Make(source, folder, "Things");
    EXPECT_EQ(one.exitCode, 1) << Said(one);
    EXPECT_TRUE(one.err.contains("The lesson cannot be made: 1 problem\n")) << Said(one);
    EXPECT_FALSE(one.err.contains("QString::arg")) << Said(one);

    // With the damaged pictures gone the rest is made, the others still told.
    QFile::remove(source.path("socks.png"));
    const ToolRun made = Make(source, folder, "Things");
    ASSERT_EQ(made.exitCode, 0) << Said(made);
    EXPECT_TRUE(made.out.contains("apple (1).png: a second picture")) << Said(made);
    EXPECT_EQ(WordNames(folder.folder(), "data\\2\\lesson.xml"), std::vector<std::string>{"apple"});
}

TEST(LessonMakerForParents, OnlyEnglishWordsBecomeWordsAndLongOnesAreMadeAsPlanned) {
    TempProgramFolder folder;
    Pictures source;
    const QString longWord(250, 'a');
    for (const QString& word :
         {QString("ice cream"), QString("jack-in-the-box"), QString("o'clock"), longWord})
        source.recorded(word);
    // A copy with no original stands for its word; the first copy is used.
    source.picture("pear-1.png", 60, 40, "PNG");
    source.picture("pear (2).png", 60, 40, "PNG");
    source.file("pear.mp3", RecordedSound());
    // Beside its original, "copy" is a file manager's copy.
    source.recorded("ball");
    source.picture("ball copy.png", 60, 40, "PNG");
    struct LeftOut {
        QString name;
        QString why;
    };
    const std::vector<LeftOut> leftOut = {
        {"IMG_2041.jpg", "no English word in the name"},
        {"two  spaces.png", "no English word in the name"},
        {"-dash.png", "no English word in the name"},
        {"pear-1.png", "a second picture of the word \"pear\"; pear (2).png is used"},
        {"ball copy.png", "a second picture of the word \"ball\"; ball.png is used"},
    };
    for (const LeftOut& file : leftOut) {
        if (!QFile::exists(source.path(file.name))) source.picture(file.name, 60, 40, "PNG");
    }

    const ToolRun dry = Make(source, folder, "Words", {"--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << Said(dry);
    for (const LeftOut& file : leftOut) {
        EXPECT_TRUE(dry.out.contains("  " + file.name + ": " + file.why))
            << file.name.toStdString() << "\n"
            << Said(dry);
    }
    // What passes the dry run passes the real run: the long word's files get
    // names a file system takes.
    const ToolRun made = Make(source, folder, "Words");
    ASSERT_EQ(made.exitCode, 0) << Said(made);
    EXPECT_EQ(WordNames(folder.folder(), "data\\2\\lesson.xml"),
              (std::vector<std::string>{longWord.toStdString(), "ball", "ice cream",
                                        "jack-in-the-box", "o'clock", "pear"}));
    EXPECT_EQ(RunCheck({folder.path()}).exitCode, 0);
}

TEST(LessonMakerForParents, WordsTxtNamesAPictureWhoseNameIsNoWord) {
    TempProgramFolder folder;
    Pictures source;
    source.picture(QString::fromUtf8("苹果.jpg"), 60, 40, "JPG");
    source.file(QString::fromUtf8("苹果.mp3"), RecordedSound());
    source.recorded("cat");
    source.file("words.txt", QString::fromUtf8("cat\napple = 苹果.jpg\n").toUtf8());
    const ToolRun made = Make(source, folder, "Mapped");
    ASSERT_EQ(made.exitCode, 0) << Said(made);
    EXPECT_TRUE(made.out.contains("words.txt chooses the words and their order")) << Said(made);
    EXPECT_EQ(WordNames(folder.folder(), "data\\2\\lesson.xml"),
              (std::vector<std::string>{"cat", "apple"}));
    EXPECT_EQ(folder.read("data/2/mp3/apple.mp3"),
              ShapedRecording(LEXMOOR_TEST_SOUNDS "/short.mp3"));

    // "word = file" lines alone, as the maker's own hint reads: those
    // pictures get their words, and every other picture stays in, in the
    // order of the names the renamed ones would have.
    source.recorded("dog");
    source.recorded("banana");
    source.file("words.txt",
                QString::fromUtf8("# the Chinese name\nbig apple = 苹果.jpg\n").toUtf8());
    const ToolRun renamed = Make(source, folder, "Renamed");
    ASSERT_EQ(renamed.exitCode, 0) << Said(renamed);
    EXPECT_TRUE(renamed.out.contains("words.txt names the words of some pictures"))
        << Said(renamed);
    EXPECT_EQ(WordNames(folder.folder(), "data\\3\\lesson.xml"),
              (std::vector<std::string>{"banana", "big apple", "cat", "dog"}));
    EXPECT_EQ(folder.read("data/3/mp3/big-apple.mp3"),
              ShapedRecording(LEXMOOR_TEST_SOUNDS "/short.mp3"));
    source.recorded("big apple");
    const ToolRun twice = Make(source, folder, "Twice", {"--dry-run"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_TRUE(twice.err.contains("Two pictures for the word \"big apple\"")) << Said(twice);
    QFile::remove(source.path("big apple.png"));

    source.file("words.txt", QString::fromUtf8("cat\n苹果\n").toUtf8());
    const ToolRun refused = Make(source, folder, "Unmapped", {"--dry-run"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QString::fromUtf8("words.txt: \"苹果\" is no English word")))
        << Said(refused);
}

TEST(LessonMakerForParents, PicturesInSubFoldersAreTakenInAStableOrderNeverThroughLinks) {
    TempProgramFolder folder;
    Pictures source;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(source.path()).mkpath("summer/deep"));
    ASSERT_TRUE(QDir(source.path()).mkpath("Autumn"));
    for (const char* word : {"cat", "summer/beach", "summer/deep/sun", "Autumn/leaf"})
        source.recorded(word);
    QImage(60, 40, QImage::Format_RGB32).save(QDir(elsewhere.path()).filePath("zebra.png"));
    // A link out of the folder, and one back up to it: neither is gone into.
    ASSERT_TRUE(QFile::link(elsewhere.path(), source.path("linked")));
    ASSERT_TRUE(QFile::link(source.path(), source.path("summer/again")));

    const ToolRun dry = Make(source, folder, "Seasons", {"--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << Said(dry);
    for (const char* line :
         {"picture summer/beach.png (", "sound summer/deep/sun.mp3 (recorded)",
          "picture Autumn/leaf.png (", "linked/: a link to a folder, not followed",
          "summer/again/: a link to a folder, not followed"})
        EXPECT_TRUE(dry.out.contains(line)) << line << "\n" << Said(dry);
    EXPECT_FALSE(dry.out.contains("zebra")) << Said(dry);

    // The folder's own pictures first, then each sub-folder's by its name.
    ASSERT_EQ(Make(source, folder, "Seasons").exitCode, 0);
    EXPECT_EQ(WordNames(folder.folder(), "data\\2\\lesson.xml"),
              (std::vector<std::string>{"cat", "leaf", "beach", "sun"}));
}

QByteArray Svg(const QString& inside) {
    return ("<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "width=\"300\" height=\"300\" viewBox=\"0 0 300 300\">" +
            inside + "</svg>")
        .toUtf8();
}

// A name words.txt gives a picture is taken or refused as the table of names
// says, a refused one with why; the parents' window marks the same names
// with the same words (tests/parents).
TEST(LessonMakerForParents, WordsTxtNamesAreTakenOrRefusedAsTheTableOfNamesSays) {
    TempProgramFolder folder;
    Pictures source;
    QByteArray list;
    int number = 0;
    for (const WordNameCase& name : kWordNameCases) {
        const QString picture = QString("picture%1").arg(number++);
        source.picture(picture + ".png", 60, 40, "PNG");
        source.file(picture + ".mp3", RecordedSound());
        list += QByteArray(name.name) + " = " + picture.toUtf8() + ".png\n";
    }
    source.file("words.txt", list);

    const ToolRun run = Make(source, folder, "Names", {"--dry-run"});
    EXPECT_EQ(run.exitCode, 1) << Said(run);
    for (const WordNameCase& name : kWordNameCases) {
        const QString refused = QString(
                                    "words.txt: \"%1\" is no English word (letters, with "
                                    "single spaces, hyphens or apostrophes between them)")
                                    .arg(QString::fromUtf8(name.name));
        EXPECT_EQ(run.err.contains(refused), !name.taken) << name.name << "\n" << Said(run);
    }
}

TEST(LessonMakerForParents, PicturesOfEveryKindAreFittedDrawingsToo) {
    TempProgramFolder folder;
    Pictures source;
    source.picture("apple.png", 800, 500, "PNG");
    source.picture("ball.jpg", 300, 300, "JPG");
    source.picture("cat.bmp", 600, 400, "BMP");
    // A phone's 48 megapixel photo is reduced while it is read.
    source.picture("dog.jpg", 8064, 6048, "JPG", QImage::Format_Grayscale8);
    // A square drawing with lettering: fitted into the middle, on white.
    source.file("egg.svg", Svg("<rect width=\"300\" height=\"300\" fill=\"rgb(220,30,30)\"/>"
                               "<text x=\"20\" y=\"150\" font-size=\"40\">egg</text>"));
    // A progressive JPEG, scan after scan, of the picture area's size: whole,
    // and taken as it is.
    {
        QByteArray progressive;
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(QImage::fromData(NoisyJpeg())));
        ASSERT_GT(progressive.count("\xFF\xDA"), 1);  // more than one start of scan
        source.file("fig.jpg", progressive);
    }
    for (const char* word : {"apple", "ball", "cat", "dog", "egg", "fig"})
        source.file(QString(word) + ".mp3", RecordedSound());

    const ToolRun made = Make(source, folder, "Kinds");
    ASSERT_EQ(made.exitCode, 0) << Said(made);
    EXPECT_TRUE(made.out.contains("picture fig.jpg (600 x 400, taken as it is)")) << Said(made);
    EXPECT_TRUE(made.out.contains("picture dog.jpg (8064 x 6048, fitted")) << Said(made);
    EXPECT_TRUE(made.out.contains("picture egg.svg (300 x 300, fitted")) << Said(made);
    const QImage egg = QImage::fromData(folder.read("data/2/pic/egg.jpg"), "JPG");
    ASSERT_EQ(egg.size(), QSize(600, 400));
    EXPECT_TRUE(IsWhite(egg.pixelColor(50, 200)));
    EXPECT_TRUE(IsRed(egg.pixelColor(400, 50)));
    const QImage dog = QImage::fromData(folder.read("data/2/pic/dog.jpg"), "JPG");
    ASSERT_EQ(dog.size(), QSize(600, 400));
    EXPECT_TRUE(IsWhite(dog.pixelColor(10, 200)));  // 4:3 fitted to 533 x 400
    EXPECT_FALSE(IsWhite(dog.pixelColor(300, 200)));
    EXPECT_EQ(RunCheck({folder.path()}).exitCode, 0);

    // Variants for screens with more pixels, where the source has the pixels
    // for them: the drawing and the photo; not the small pictures, nor the
    // one taken as it is.
    for (const char* word : {"egg", "dog"}) {
        for (int scale : {2, 3}) {
            SCOPED_TRACE(std::string(word) + " at " + std::to_string(scale));
            const QImage variant = QImage::fromData(
                folder.read(QString("data/2/pic/%1@%2x.jpg").arg(word).arg(scale)), "JPG");
            ASSERT_EQ(variant.size(), QSize(600, 400) * scale);
            EXPECT_TRUE(IsWhite(variant.pixelColor(10 * scale, 200 * scale)));
            EXPECT_FALSE(IsWhite(variant.pixelColor(300 * scale, 200 * scale)));
        }
    }
    for (const char* picture : {"apple@2x.jpg", "ball@2x.jpg", "cat@2x.bmp", "cat@2x.jpg"})
        EXPECT_FALSE(QFile::exists(folder.path(QString("data/2/pic/") + picture))) << picture;
}

// Pictures as phones and chat apps save them: a HEIC, a WebP, and a photo
// whose data says it stands on its side; each comes out upright and fitted.
TEST(LessonMakerForParents, PhotosAsPhonesAndChatAppsSaveThemAreTakenUpright) {
    const QString heifEnc = QStandardPaths::findExecutable("heif-enc");
    if (heifEnc.isEmpty()) GTEST_SKIP() << "heif-enc (libheif-examples) is missing";
    TempProgramFolder folder;
    Pictures source;
    // Landscape, red with a blue left half: fitted, it fills the area's width.
    QImage landscape(300, 200, QImage::Format_RGB32);
    landscape.fill(kRed);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 150; ++x) landscape.setPixel(x, y, qRgb(20, 20, 220));
    }
    ASSERT_TRUE(landscape.save(source.path("plain.png")));
    QProcess encode;
    encode.start(heifEnc, {source.path("plain.png"), "-o", source.path("heron.heic")});
    ASSERT_TRUE(encode.waitForFinished(60'000));
    ASSERT_EQ(encode.exitCode(), 0) << encode.readAllStandardError().toStdString();
    QFile::remove(source.path("plain.png"));
    ASSERT_TRUE(landscape.save(source.path("wren.webp"), "WEBP")) << "no WebP plugin";
    // Stored landscape, to be shown turned a quarter: upright it is portrait.
    {
        QImageWriter writer(source.path("swan.jpg"), "jpeg");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        ASSERT_TRUE(writer.write(landscape));
    }
    const bool turns = QImageReader(source.path("swan.jpg")).transformation() ==
                       QImageIOHandler::TransformationRotate90;
    for (const char* word : {"heron", "swan", "wren"})
        source.file(QString(word) + ".mp3", RecordedSound());

    const ToolRun made = Make(source, folder, "Birds");
    ASSERT_EQ(made.exitCode, 0) << Said(made);
    EXPECT_EQ(WordNames(folder.folder(), "data\\2\\lesson.xml"),
              (std::vector<std::string>{"heron", "swan", "wren"}));
    for (const char* word : {"heron", "wren"}) {
        const QImage picture =
            QImage::fromData(folder.read(QString("data/2/pic/%1.jpg").arg(word)), "JPG");
        ASSERT_EQ(picture.size(), QSize(600, 400)) << word;
        EXPECT_TRUE(IsRed(picture.pixelColor(500, 200))) << word;
        EXPECT_FALSE(IsRed(picture.pixelColor(100, 200))) << word;
    }
    if (turns) {
        // Portrait in a landscape area: white on both sides.
        const QImage swan = QImage::fromData(folder.read("data/2/pic/swan.jpg"), "JPG");
        EXPECT_TRUE(IsWhite(swan.pixelColor(20, 200)));
        EXPECT_TRUE(IsWhite(swan.pixelColor(580, 200)));
    }
    EXPECT_EQ(RunCheck({folder.path()}).exitCode, 0);
}

TEST(LessonMakerForParents, ADrawingThatReachesOutsideItselfIsRefusedWithoutWaiting) {
    QTemporaryDir elsewhere;
    QImage secret(40, 40, QImage::Format_RGB32);
    secret.fill(Qt::blue);
    ASSERT_TRUE(secret.save(elsewhere.filePath("secret.png")));
    const QString pipe = elsewhere.filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString file = elsewhere.filePath("secret.png");
    const std::vector<std::pair<QString, QByteArray>> drawings = {
        {file,
         Svg("<image x=\"0\" y=\"0\" width=\"300\" height=\"300\" xlink:href=\"" + file + "\"/>")},
        {pipe, Svg("<image width=\"300\" height=\"300\" href=\"file://" + pipe + "\"/>")},
        {file, "<!DOCTYPE svg [<!ENTITY e SYSTEM \"" + file.toUtf8() + "\">]>" +
                   Svg("<text y=\"50\">&e;</text>")},
        {"http://example.org/a.css", Svg("<style>@import url(http://example.org/a.css);</style>")},
    };
    for (const auto& [named, drawing] : drawings) {
        TempProgramFolder folder;
        Pictures source;
        source.file("moon.svg", drawing);
        source.file("moon.mp3", RecordedSound());
        const ToolRun run = Make(source, folder, "Moon");
        EXPECT_EQ(run.exitCode, 1) << Said(run);
        EXPECT_TRUE(run.err.contains("moon.svg refers to")) << Said(run);
        EXPECT_TRUE(run.err.contains("outside itself")) << Said(run);
        EXPECT_FALSE(QFile::exists(folder.path("data/2"))) << named.toStdString();
    }
    // A picture held inside the drawing is its own.
    TempProgramFolder folder;
    Pictures source;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage red(30, 30, QImage::Format_RGB32);
    red.fill(kRed);
    red.save(&buffer, "PNG");
    source.file("sun.svg",
                Svg("<image width=\"300\" height=\"300\" xlink:href=\"data:image/png;base64," +
                    QString::fromLatin1(png.toBase64()) + "\"/>"));
    source.file("sun.mp3", RecordedSound());
    ASSERT_EQ(Make(source, folder, "Sun").exitCode, 0);
    EXPECT_TRUE(IsRed(QImage::fromData(folder.read("data/2/pic/sun.jpg")).pixelColor(300, 200)));
}

TEST(LessonMakerForParents, ATitleIsMadeOnceReplacedOnAskingAndRemoved) {
    TempProgramFolder folder;
    const std::vector<std::string> shipped = Titles(folder.folder());
    const QByteArray shippedLesson = folder.read("data/1/3.xml");
    Pictures first;
    first.recorded("apple");
    Pictures second;
    second.recorded("cat");
    second.recorded("dog");

    ASSERT_EQ(Make(first, folder, "Mine").exitCode, 0);
    const ToolRun again = Make(second, folder, " Mine ");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("There is a lesson titled \"Mine\" already")) << Said(again);
    EXPECT_EQ(Titles(folder.folder()).size(), shipped.size() + 1);

    const ToolRun replaced = Make(second, folder, "Mine", {"--replace"});
    ASSERT_EQ(replaced.exitCode, 0) << Said(replaced);
    EXPECT_EQ(Titles(folder.folder()).size(), shipped.size() + 1);
    EXPECT_EQ(WordNames(folder.folder(), "data\\2\\lesson.xml"),
              (std::vector<std::string>{"cat", "dog"}));
    EXPECT_FALSE(QFile::exists(folder.path("data/2/pic/apple.jpg")));
    EXPECT_TRUE(Hidden(folder).isEmpty()) << Hidden(folder).join(' ').toStdString();

    const ToolRun removed = RunLesson({"remove", "Mine", folder.path()});
    ASSERT_EQ(removed.exitCode, 0) << Said(removed);
    EXPECT_EQ(Titles(folder.folder()), shipped);
    EXPECT_FALSE(QFile::exists(folder.path("data/2")));

    // A lesson that came with the program only leaves the list.
    const std::string third = shipped.at(2);
    const ToolRun shippedReplace =
        Make(first, folder, QString::fromStdString(third), {"--replace"});
    EXPECT_EQ(shippedReplace.exitCode, 1);
    EXPECT_TRUE(shippedReplace.err.contains("came with the program and is not replaced"))
        << Said(shippedReplace);
    const ToolRun leftOut = RunLesson({"remove", QString::fromStdString(third), folder.path()});
    ASSERT_EQ(leftOut.exitCode, 0) << Said(leftOut);
    EXPECT_TRUE(
        leftOut.out.contains("came with the program: it is taken out of the list, and its "
                             "files stay"))
        << Said(leftOut);
    EXPECT_EQ(Titles(folder.folder()), (std::vector<std::string>{shipped[0], shipped[1]}));
    EXPECT_EQ(folder.read("data/1/3.xml"), shippedLesson);

    const ToolRun unknown = RunLesson({"remove", "No such lesson", folder.path()});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("No lesson is titled \"No such lesson\"")) << Said(unknown);
}

// A file a parent put into a made lesson's folder is not the tools' to
// delete: --replace and remove take only the files they wrote, keep the
// folder while it holds another, and say what they left.
TEST(LessonMakerForParents, AParentsOwnFileInAMadeLessonsFolderStays) {
    TempProgramFolder folder;
    Pictures first;
    first.recorded("apple");
    Pictures second;
    second.recorded("cat");
    ASSERT_EQ(Make(first, folder, "Colours").exitCode, 0);
    folder.write("data/2/pic/family.jpg", "a parent's photo");
    folder.write("data/2/notes/list.txt", "a parent's notes");

    const ToolRun replaced = Make(second, folder, "Colours", {"--replace"});
    ASSERT_EQ(replaced.exitCode, 0) << Said(replaced);
    EXPECT_TRUE(replaced.out.contains("data\\2\\pic\\family.jpg")) << Said(replaced);
    EXPECT_TRUE(replaced.out.contains("did not make")) << Said(replaced);
    EXPECT_FALSE(QFile::exists(folder.path("data/2/pic/apple.jpg")));
    EXPECT_TRUE(QFile::exists(folder.path("data/2/pic/cat.jpg")));
    EXPECT_EQ(folder.read("data/2/pic/family.jpg"), "a parent's photo");
    EXPECT_EQ(folder.read("data/2/notes/list.txt"), "a parent's notes");
    EXPECT_TRUE(Hidden(folder).isEmpty()) << Hidden(folder).join(' ').toStdString();

    const ToolRun removed = RunLesson({"remove", "Colours", folder.path()});
    ASSERT_EQ(removed.exitCode, 0) << Said(removed);
    EXPECT_TRUE(removed.out.contains("data\\2\\pic\\family.jpg, data\\2\\notes\\list.txt") ||
                removed.out.contains("data\\2\\notes\\list.txt, data\\2\\pic\\family.jpg"))
        << Said(removed);
    EXPECT_TRUE(removed.out.contains("did not make")) << Said(removed);
    EXPECT_EQ(Snapshot(folder.path("data/2")).keys(),
              (QStringList{"notes/list.txt", "pic/family.jpg"}));
    EXPECT_FALSE(folder.read("made-lessons.json").contains("\"folder\": \"2\""));

    // A file of the parent's with the name of one of the new lesson's files
    // ends the remake before anything changed.
    ASSERT_EQ(Make(first, folder, "Fruit").exitCode, 0);
    folder.write("data/3/pic/cat.jpg", "a parent's cat");
    const QMap<QString, QByteArray> before = Snapshot(folder.path());
    const ToolRun clash = Make(second, folder, "Fruit", {"--replace"});
    EXPECT_EQ(clash.exitCode, 1);
    EXPECT_TRUE(clash.err.contains("has the name of one of the new lesson's files")) << Said(clash);
    EXPECT_EQ(Snapshot(folder.path()), before);
}

// A lesson listed before the list named its files has as its own the lesson
// file, the pictures and sounds it names and their sharper variants.
TEST(LessonMakerForParents, ALessonListedWithoutItsFilesLosesOnlyWhatItsLessonNames) {
    TempProgramFolder folder;
    Pictures source;
    source.recorded("apple");
    ASSERT_EQ(Make(source, folder, "Old").exitCode, 0);
    QByteArray list = folder.read("made-lessons.json");
    const int files = list.indexOf("\"files\"");
    ASSERT_GE(files, 0) << list.toStdString();
    list.remove(files, list.indexOf(']', files) + 2 - files);
    folder.write("made-lessons.json", list);
    folder.write("data/2/pic/apple@2x.jpg", "a variant");
    folder.write("data/2/pic/family.jpg", "a parent's photo");

    const ToolRun removed = RunLesson({"remove", "Old", folder.path()});
    ASSERT_EQ(removed.exitCode, 0) << Said(removed);
    EXPECT_EQ(Snapshot(folder.path("data/2")).keys(), QStringList{"pic/family.jpg"});
}

// A voice that starts and then takes its time, so a test can end the maker
// while it speaks, with pictures already written. Whichever voice the maker
// looks for is this one.
class SlowVoice {
public:
    SlowVoice() {
        const QByteArray script =
            "#!/bin/sh\necho $$ >> '" + QFile::encodeName(pids()) + "'\nexec sleep 60\n";
        for (const char* name : {"espeak-ng", "flite", "lame"}) {
            QFile file(dir_.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(script);
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    ~SlowVoice() {
        for (const QByteArray& pid : started()) ::kill(pid.toInt(), SIGKILL);
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", dir_.path() + ":" + environment.value("PATH"));
        return environment;
    }
    // Waits until the voice has been started.
    bool waitForSpeaking() const {
        QElapsedTimer timer;
        timer.start();
        while (started().isEmpty() && timer.elapsed() < 60'000) QThread::msleep(20);
        return !started().isEmpty();
    }

private:
    QString pids() const { return dir_.filePath("pids"); }
    QList<QByteArray> started() const {
        QFile file(pids());
        file.open(QIODevice::ReadOnly);
        QList<QByteArray> pids;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty()) pids << line;
        }
        return pids;
    }
    QTemporaryDir dir_;
};

TEST(LessonMakerForParents, ARunEndedBySignalsLeavesNothingAndOneKilledIsSweptNextTime) {
    Pictures speaking;
    for (const char* word : {"apple", "ball", "cat"})
        speaking.picture(QString(word) + ".png", 60, 40, "PNG");
    Pictures recorded;
    recorded.recorded("dog");

    TempProgramFolder folder;
    const QMap<QString, QByteArray> before = Snapshot(folder.path());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SlowVoice voice;
        QProcess maker;
        maker.setProcessEnvironment(voice.environment());
        maker.start(LEXMOOR_LESSON,
                    {"new", "--title", "Ended", "--from", speaking.path(), folder.path()});
        ASSERT_TRUE(voice.waitForSpeaking()) << signal;
        ::kill(static_cast<pid_t>(maker.processId()), signal);
        ASSERT_TRUE(maker.waitForFinished(30'000)) << signal;
        EXPECT_EQ(maker.exitStatus(), QProcess::CrashExit) << signal;
        if (signal != SIGKILL) {
            EXPECT_EQ(Snapshot(folder.path()), before) << signal;
            EXPECT_TRUE(Hidden(folder).isEmpty()) << signal;
        }
    }
    // The killed run left its hidden folders, which the next run takes
    // away; folders it did not make stay, whatever they hold.
    EXPECT_FALSE(Hidden(folder).isEmpty());
    folder.write("data/7/.made-by-lexmoor-lesson", "");
    folder.write("data/8/notes.txt", "mine");
    const ToolRun next = Make(recorded, folder, "Next");
    ASSERT_EQ(next.exitCode, 0) << Said(next);
    EXPECT_TRUE(next.out.contains("which an earlier run of lexmoor-lesson left unfinished"));
    EXPECT_TRUE(Hidden(folder).isEmpty()) << Hidden(folder).join(' ').toStdString();
    EXPECT_TRUE(QFile::exists(folder.path("data/7/.made-by-lexmoor-lesson")));
    EXPECT_TRUE(QFile::exists(folder.path("data/8/notes.txt")));
    EXPECT_EQ(WordNames(folder.folder(), "data\\2\\lesson.xml"), std::vector<std::string>{"dog"});
}

// Ended by a signal at any point of its run, a writing command leaves the
// pack as it was (or, when the signal came while it put the change in place,
// changed whole): no staging folder, no half-made lesson, no half-removed one.
TEST(LessonMakerForParents, AWritingCommandEndedAnywhereLeavesThePackAsItWas) {
    Pictures source;
    for (const char* word : {"apple", "ball", "cat", "dog", "egg", "fish"}) source.recorded(word);
    TempProgramFolder folder;
    ASSERT_EQ(Make(source, folder, "Kept").exitCode, 0);
    const QStringList commands[] = {
        {"new", "--title", "Ended", "--from", source.path(), folder.path()},
        {"remove", "Kept", folder.path()},
    };
    // How long each takes when left to finish, on a copy.
    std::vector<qint64> lengths;
    for (const QStringList& command : commands) {
        TempProgramFolder copy;
        ASSERT_EQ(Make(source, copy, "Kept").exitCode, 0);
        QStringList onCopy = command;
        onCopy.replaceInStrings(folder.path(), copy.path());
        QElapsedTimer timer;
        timer.start();
        ASSERT_EQ(RunLesson(onCopy).exitCode, 0) << onCopy.join(' ').toStdString();
        lengths.push_back(timer.elapsed());
    }
    // The pack the next run starts from: "Kept" listed, "Ended" not.
    const auto restore = [&] {
        const std::vector<std::string> titles = Titles(folder.folder());
        const auto listed = [&titles](const char* title) {
            return std::find(titles.begin(), titles.end(), title) != titles.end();
        };
        if (listed("Ended")) ASSERT_EQ(RunLesson({"remove", "Ended", folder.path()}).exitCode, 0);
        if (!listed("Kept")) ASSERT_EQ(Make(source, folder, "Kept").exitCode, 0);
    };
    std::srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    for (std::size_t which = 0; which < std::size(commands); ++which) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            for (int run = 0; run < 10; ++run) {
                const QMap<QString, QByteArray> before = Snapshot(folder.path());
                QProcess command;
                command.start(LEXMOOR_LESSON, commands[which]);
                ASSERT_TRUE(command.waitForStarted());
                const qint64 after = std::rand() % (lengths[which] + 1);
                QThread::msleep(static_cast<unsigned long>(after));
                ::kill(static_cast<pid_t>(command.processId()), signal);
                ASSERT_TRUE(command.waitForFinished(30'000));
                const std::string what = commands[which].join(' ').toStdString() + ", signal " +
                                         std::to_string(signal) + " after " +
                                         std::to_string(after) + " ms";
                EXPECT_TRUE(Hidden(folder).isEmpty())
                    << what << ": " << Hidden(folder).join(' ').toStdString();
                if (command.exitStatus() == QProcess::NormalExit)
                    EXPECT_EQ(command.exitCode(), 0)
                        << what << ": " << command.readAllStandardError().toStdString();
                // As it was, or (the signal came while the change was put in
                // place, which it waits for) changed whole, as asked.
                if (Snapshot(folder.path()) == before) continue;
                const std::vector<std::string> titles = Titles(folder.folder());
                const bool ended = std::find(titles.begin(), titles.end(), "Ended") != titles.end();
                const bool kept = std::find(titles.begin(), titles.end(), "Kept") != titles.end();
                if (which == 0) {
                    EXPECT_TRUE(ended && kept) << what;
                } else {
                    EXPECT_TRUE(!kept) << what;
                }
                restore();
            }
        }
    }
}

}  // namespace
