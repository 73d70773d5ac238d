// lexmoor-lesson run on small folders of pictures: the lesson it makes passes
// lexmoor-check and opens in the real trainer with its words, pictures and
// sounds; a dry run, a failure and a second lesson leave everything else as
// it was. (Folders a parent really has, titles made twice, and runs ended
// by signals are in test_lesson_maker_parents.cpp.)

#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "FormsFixture.h"
#include "ToolRun.h"
#include "forms/go.h"
#include "forms/main.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace {

// The fill of the generated pictures. IsRed wants red above 190 and green and blue below 70, so
// 220, 30, 30 leaves 30 to 40 steps of room for what scaling and JPEG do to a colour.
const QColor kRed(220, 30, 30);

QByteArray RecordedSound() {
    QFile file(LEXMOOR_TEST_SOUNDS "/short.mp3");
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A folder of pictures named after their words, as a parent would make one.
// Every folder and file below `path` open to any user to read and write.
void OpenToAnyUser(const QString& path) {
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // A folder can be entered only with its execute bit, so folders get these bits as well and
    // plain files do not.
    const QFile::Permissions search = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // The iterator yields only what lies beneath the folder, so the folder itself is opened here.
    QFile::setPermissions(path, all | search);
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        QFile::setPermissions(entry, QFileInfo(entry).isDir() ? all | search : all);
    }
}

// Owns a temporary folder that goes away with the object. The writing helpers return void because
// ASSERT_TRUE needs that; a failed one leaves the helper, not the test that called it.
class SourceFolder {
public:
    void picture(const QString& name, int width, int height, const char* format,
                 bool alpha = false) {
        QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(kRed);
        // A transparent corner must come out white, like the letterbox.
        if (alpha) image.setPixelColor(0, 0, Qt::transparent);
        ASSERT_TRUE(image.save(dir_.filePath(name), format));
    }
    // Writes the bytes untouched whatever the name says, so it serves for recordings, word lists
    // and a picture that is none.
    void file(const QString& name, const QByteArray& bytes) {
        QFile out(dir_.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Gives the raw bytes, not pixels, so a comparison shows that a picture was stored unchanged
    // and not encoded again.
    QByteArray read(const QString& name) const {
        QFile in(dir_.filePath(name));
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Three pictures of three formats, one with a recorded sound.
void FillWithThreeWords(SourceFolder& source) {
    // The sizes take three ways into the 600 x 400 area: this one is wider in shape and must
    // shrink, cat.bmp fits exactly, and the square ice cream must grow.
    source.picture("apple.png", 800, 500, "PNG", true);
    source.picture("cat.bmp", 600, 400, "BMP");
    // The space stays in the word but becomes a hyphen in the names of the lesson's files.
    source.picture("ice cream.jpg", 300, 300, "JPG");
    // The only recording: cat and ice cream have to be spoken, and the failure case without a
    // voice depends on that.
    source.file("apple.mp3", RecordedSound());
    source.file("notes.txt", "bought at the market");
}

// JPEG bytes cannot be foretold, so fitted pictures are judged by their pixels. Bytes that do not
// decode give a null image of size 0 x 0, which the size assertions catch before a pixel is read.
QImage Decoded(const TempProgramFolder& folder, const QString& relative, const char* format) {
    return QImage::fromData(folder.read(relative), format);
}

// Not exactly 255, since JPEG may shift white a little. No colour passes both this and IsRed:
// green must be above 245 here and below 70 there.
bool IsWhite(QColor colour) {
    return colour.red() > 245 && colour.green() > 245 && colour.blue() > 245;
}
bool IsRed(QColor colour) {
    return colour.red() > 190 && colour.green() < 70 && colour.blue() < 70;
}

QString Loaded(const lexmoor::Picture* picture) {
    return QString::fromStdString(picture->loadedFile());
}

TEST(LessonMaker, TheLessonItMakesPassesTheCheckAndOpensInTheTrainer) {
    TempProgramFolder folder;
    SourceFolder source;
    FillWithThreeWords(source);
    const QString title = QString::fromUtf8("第四课 我的东西");

    const ToolRun made =
        RunLesson({"new", "--title", title, "--from", source.path(), folder.path()});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    EXPECT_TRUE(made.out.contains("notes.txt: neither a picture nor an mp3"))
        << made.out.toStdString();

    // Stored in the program's form: GB2312, relative paths with backslashes.
    const QByteArray lessonBytes = folder.read("data/2/lesson.xml");
    EXPECT_TRUE(lessonBytes.startsWith("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"));
    EXPECT_TRUE(lessonBytes.contains("<pic>data\\2\\pic\\ice-cream.jpg</pic>"));
    EXPECT_EQ(Titles(folder.folder()).back(), title.toStdString());
    // The index counts from 0, so the last of n titles is n - 1; title and file must belong to the
    // same new entry.
    EXPECT_EQ(lexmoor::ReadCatalogueLessonFile(folder.folder(),
                                               int32_t(Titles(folder.folder()).size() - 1)),
              "data\\2\\lesson.xml");
    EXPECT_EQ(WordNames(folder.folder(), "data\\2\\lesson.xml"),
              (std::vector<std::string>{"apple", "cat", "ice cream"}));

    // The bitmap that fills the area is taken as it is; the others are fitted
    // into it on white, without distortion.
    EXPECT_EQ(folder.read("data/2/pic/cat.bmp"), source.read("cat.bmp"));
    const QImage apple = Decoded(folder, "data/2/pic/apple.jpg", "JPG");
    // Scaled by 0.75 the picture is 375 rows high, which leaves 25 rows, 12 or 13 at each edge.
    // Rows 3 and 396 lie inside those bands, some rows away from where JPEG blends the colours.
    ASSERT_EQ(apple.size(), QSize(600, 400));
    EXPECT_TRUE(IsWhite(apple.pixelColor(300, 3)));    // 800 x 500 becomes 600 x 375: bands above
    EXPECT_TRUE(IsWhite(apple.pixelColor(300, 396)));  // and below
    EXPECT_TRUE(IsRed(apple.pixelColor(300, 200)));
    const QImage iceCream = Decoded(folder, "data/2/pic/ice-cream.jpg", "JPG");
    ASSERT_EQ(iceCream.size(), QSize(600, 400));
    EXPECT_TRUE(
        IsWhite(iceCream.pixelColor(50, 200)));  // 300 x 300 becomes 400 x 400: bands beside
    EXPECT_TRUE(IsRed(iceCream.pixelColor(300, 200)));
    // Shows that the square was enlarged: at 400 wide it starts at column 100, while at its own
    // 300 it would start at 150 and this point would be white.
    EXPECT_TRUE(IsRed(iceCream.pixelColor(110, 200)));
    // The recording is used, trimmed and levelled; the other words are spoken.
    EXPECT_EQ(folder.read("data/2/mp3/apple.mp3"),
              ShapedRecording(LEXMOOR_TEST_SOUNDS "/short.mp3"));
    // The bytes depend on the voice that spoke them, so only a size that an empty or broken-off
    // file would miss is asked for.
    EXPECT_GT(folder.read("data/2/mp3/cat.mp3").size(), 1000);
    EXPECT_GT(folder.read("data/2/mp3/ice-cream.mp3").size(), 1000);

    const ToolRun check = RunCheck({folder.path()});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.outLines().contains("  " + title + "  data\\2\\lesson.xml  3 words, no quiz"))
        << check.out.toStdString();

    // Chosen from the home window's list, it opens on its first word; NEXT
    // walks through the others, each shown and spoken.
    RecordingSink boxes;
    // Made after the lesson, which the home window's list must already hold. The sink is declared
    // before the windows, so it is there when they are built and outlives them.
    TestWindows windows;
    const int last = Form1->ComboBox1->count() - 1;
    ASSERT_EQ(Form1->ComboBox1->itemText(last), title);
    Form1->ComboBox1->setCurrentIndex(last);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test sends it
    // itself.
    emit Form1->ComboBox1->activated(last);
    ASSERT_TRUE(Form2->isVisible());
    // Fired by hand, so the test need not wait for the clock before the first word is checked.
    Form2->Timer3->fire();
    const std::vector<std::pair<QString, QString>> words = {
        {"apple", "apple.jpg"}, {"cat", "cat.bmp"}, {"ice cream", "ice-cream.jpg"}};
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The first word is already showing; a click before it would skip apple. Three words take
        // two clicks.
        if (i > 0) QTest::mouseClick(Form2->Image3, Qt::LeftButton);
        EXPECT_EQ(QString::fromStdString(Form2->Label1->Caption()), words[i].first);
        EXPECT_TRUE(Loaded(Form2->Image2).endsWith("data/2/pic/" + words[i].second))
            << Loaded(Form2->Image2).toStdString();
        // The file name alone would also match a picture that failed to decode.
        EXPECT_FALSE(Form2->Image2->picture().isNull());
    }
    QTest::mouseClick(Form2->Image5, Qt::LeftButton);
    // Two entries come from the two NEXT clicks and the third from the click on Image5, which
    // plays the current word again. Opening on apple adds none.
    EXPECT_EQ(windows.played,
              (std::vector<std::string>{"data\\2\\mp3\\cat.mp3", "data\\2\\mp3\\ice-cream.mp3",
                                        "data\\2\\mp3\\ice-cream.mp3"}));
    // front() is evaluated only when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(LessonMaker, WordsTxtOrdersTheWordsADryRunWritesNothingAndNothingIsOverwritten) {
    TempProgramFolder folder;
    SourceFolder source;
    source.picture("apple.png", 400, 400, "PNG");
    source.picture("Cat.bmp", 600, 400, "BMP");
    source.file("apple.mp3", RecordedSound());
    source.file("cat.MP3", RecordedSound());
    // The order is the reverse of the alphabet, so it can come only from this list. The remark and
    // the blank line are not counted: CAT is number 1. Cat.bmp and cat.MP3 match it despite their
    // case, and the word keeps the spelling used here.
    source.file("words.txt", "# shown in this order\nCAT\n\napple\n");

    const QMap<QString, QByteArray> before = Snapshot(folder.path());
    const ToolRun dry =
        RunLesson({"new", "--title", "Two", "--from", source.path(), "--dry-run", folder.path()});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains("Dry run: nothing was written.")) << dry.out.toStdString();
    EXPECT_TRUE(dry.out.contains("1. CAT")) << dry.out.toStdString();
    EXPECT_EQ(Snapshot(folder.path()), before);

    ASSERT_EQ(RunLesson({"new", "--title", "Two", "--from", source.path(), folder.path()}).exitCode,
              0);
    EXPECT_EQ(WordNames(folder.folder(), "data\\2\\lesson.xml"),
              (std::vector<std::string>{"CAT", "apple"}));
    const QMap<QString, QByteArray> afterFirst = Snapshot(folder.path());

    // The same again makes a second lesson beside the first, touching it not.
    ASSERT_EQ(
        RunLesson({"new", "--title", "Two again", "--from", source.path(), folder.path()}).exitCode,
        0);
    const QMap<QString, QByteArray> afterSecond = Snapshot(folder.path());
    for (auto file = afterFirst.begin(); file != afterFirst.end(); ++file) {
        // These two files are shared between lessons, so a second lesson may change them. Every
        // other file of the first state must still be there with the same bytes; new files are not
        // looked at.
        if (file.key() == "data/1/part.xml" || file.key() == "made-lessons.json") continue;
        EXPECT_EQ(afterSecond.value(file.key()), file.value()) << file.key().toStdString();
    }
    EXPECT_EQ(WordNames(folder.folder(), "data\\3\\lesson.xml"),
              (std::vector<std::string>{"CAT", "apple"}));
    const std::vector<std::string> titles = Titles(folder.folder());
    // The size is unsigned: with a single title, size() - 2 would wrap to a huge index.
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[titles.size() - 2], "Two");
    EXPECT_EQ(titles.back(), "Two again");

    const ToolRun list = RunLesson({"list", folder.path()});
    EXPECT_EQ(list.exitCode, 0);
    // The list counts from 1, so the last title's number equals the number of titles.
    EXPECT_TRUE(list.outLines().contains(QString::number(titles.size()) +
                                         ". Two again  data\\3\\lesson.xml  2 words"))
        << list.out.toStdString();
    EXPECT_TRUE(
        list.outLines().contains(QString::fromUtf8("1. 第一课 动物  data\\1\\1.xml  18 words")))
        << list.out.toStdString();
}

TEST(LessonMaker, AFailureLeavesTheProgramFolderAsItWas) {
    struct Case {
        const char* what;
        // Runs after the three words are in place and before the snapshot, so what it changes
        // belongs to the state that must survive.
        std::function<void(SourceFolder&, TempProgramFolder&)> setUp;
        QProcessEnvironment environment;
        QString said;
        // Run as a user without root's right to write any file.
        bool unprivileged = false;
    };
    QProcessEnvironment noSpeech = QProcessEnvironment::systemEnvironment();
    // Replaces only PATH, so neither a voice nor lame can be found even where they are installed.
    noSpeech.insert("PATH", "/nonexistent");
    const std::vector<Case> cases = {
        {"no voice or no lame for the words without a recording",
         [](SourceFolder&, TempProgramFolder&) {}, noSpeech,
         "speaking them needs flite (or espeak-ng) and lame, which are not installed. Install "
         "the Debian packages flite and lame"},
        {"a picture that is none",
         [](SourceFolder& source, TempProgramFolder&) {
             source.file("broken.png", "not a picture");
         },
         QProcessEnvironment::systemEnvironment(), "is damaged or is not a picture"},
        {"two pictures for one word",
         [](SourceFolder& source, TempProgramFolder&) {
             // Differs from apple.png only in case and ending, so both claim the same word.
             source.picture("Apple.bmp", 60, 40, "BMP");
         },
         QProcessEnvironment::systemEnvironment(), "Two pictures for the word"},
        // The catalogue is written last; when it is read-only, everything
        // written before is taken away.
        {"the catalogue cannot be saved",
         [](SourceFolder& source, TempProgramFolder& folder) {
             // QTemporaryDir gives access to its owner alone, and this case may run as another
             // user, who must reach the pictures and write everything but the catalogue.
             OpenToAnyUser(source.path());
             OpenToAnyUser(folder.path());
             // Must follow the opening of the folder, which would make the catalogue writable
             // again.
             QFile::setPermissions(folder.path("data/1/part.xml"),
                                   QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         QProcessEnvironment::systemEnvironment(), "Cannot save file", true},
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        SourceFolder source;
        FillWithThreeWords(source);
        c.setUp(source, folder);
        const QMap<QString, QByteArray> before = Snapshot(folder.path());
        QStringList command = {LEXMOOR_LESSON, "new",         "--title",    "T",
                               "--from",       source.path(), folder.path()};
        // Root writes even to read-only files, so the save would succeed. Under root the tool is
        // therefore started through setpriv as user and group 65534 without further groups; any
        // other user is bound by the permissions already.
        if (c.unprivileged && geteuid() == 0) {
            command = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} +
                      command;
        }
        const ToolRun run = RunTool(command.takeFirst(), command, c.environment);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.contains(c.said)) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Nothing was written.")) << c.what;
        EXPECT_EQ(Snapshot(folder.path()), before) << c.what;
        // Asks for the folder by name, so that even an empty one left behind fails.
        EXPECT_FALSE(QFileInfo::exists(folder.path("data/2"))) << c.what;
    }
}

TEST(LessonMaker, BadUsageExitsWithTwo) {
    // In turn: no command, an unknown one, a missing title, an option without its value, and an
    // option that list does not take. Exit code 2 keeps these apart from the 1 of work that
    // failed.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"make"}, QStringList{"new", "--from", "/tmp"},
          QStringList{"new", "--title", "T", "--from"}, QStringList{"list", "--title", "T"}}) {
        const ToolRun run = RunLesson(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("usage: lexmoor-lesson")) << run.err.toStdString();
    }
}

}  // namespace
