// lexmoor-check run on the sample pack, on a pack with one of each problem a
// child could meet, and on progress files that lead nowhere.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "FormsFixture.h"
#include "ToolRun.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace {

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n";

QByteArray PictureBytes(const char* format, int width = 600, int height = 400) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    // The buffer writes straight into `bytes`, so the picture is encoded in memory and a test can
    // cut or spoil it before it reaches the folder.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray RecordedSound() {
    // The macro has to be a string literal, since the file name is joined to it at compile time.
    QFile file(LEXMOOR_TEST_SOUNDS "/short.mp3");
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QJsonObject JsonOf(const ToolRun& run) {
    // Output that is not a JSON object gives an empty object, in which "clean" reads as false and
    // each list as empty. The tests therefore check list sizes before they index or loop over
    // results.
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

// The lines that report problems: "file:line: ..." or "file: ...".
QStringList ProblemLines(const ToolRun& run) {
    QStringList lines;
    // Lines count only between the "Problems:" heading and the next empty line, so the lesson
    // summaries and the closing count stay out. The order of the report is kept, which lets
    // callers compare by index.
    bool inProblems = false;
    for (const QString& line : run.outLines()) {
        if (line == "Problems:") {
            inProblems = true;
        } else if (line.isEmpty()) {
            inProblems = false;
        } else if (inProblems) {
            lines << line;
        }
    }
    return lines;
}

// The expected summary is not written down here: it is worked out from the sample pack with the
// program's own catalogue and lesson readers, so lessons can be added to the pack without a change
// to this test, up to the word limit checked below.
TEST(PackCheck, TheSamplePackIsCleanAndEachLessonIsSummed) {
    TempProgramFolder folder;
    const ToolRun run = RunCheck({folder.path()});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("no problems, every lesson will open.")) << run.out.toStdString();
    // Off a terminal nothing but the report: no progress bar.
    EXPECT_EQ(run.err, QString());

    lexmoor::XmlDocument catalogue;
    std::vector<std::string> titles;
    // Titles arrive in catalogue order, and that position is also the index for the lesson's file
    // and for its entry in the JSON list.
    lexmoor::ReadCatalogueTitles(catalogue, folder.folder(),
                                 [&titles](const std::string& title) { titles.push_back(title); });
    const QJsonObject json = JsonOf(RunCheck({"--json", folder.path()}));
    EXPECT_TRUE(json["clean"].toBool());
    EXPECT_TRUE(json["problems"].toArray().isEmpty());
    const QJsonArray lessons = json["lessons"].toArray();
    // Must stop the test on a mismatch, because the loop indexes the JSON list by title.
    ASSERT_EQ(lessons.size(), static_cast<qsizetype>(titles.size()));
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string file = lexmoor::ReadCatalogueLessonFile(folder.folder(), int32_t(i));
        lexmoor::XmlDocument lesson;
        // Counts entries under the root, not only complete words. The checker's own count must
        // follow the same rule or the summaries differ.
        const int words = lexmoor::LoadAndCountEntries(lesson, folder.folder(), file);
        // A quiz after each full block of eight words before the last word.
        QString quizzes = words > 16  ? "quizzes after words 8, 16"
                          : words > 8 ? "quiz after word 8"
                                      : "no quiz";
        // The wording above knows two quizzes at most. A lesson of 25 words would have a third,
        // after word 24, so the test stops here rather than compare with a wrong text.
        ASSERT_LE(words, 24);
        const QString line = QString::fromStdString("  " + titles[i] + "  " + file + "  ") +
                             QString::number(words) + " words, " + quizzes;
        EXPECT_TRUE(run.outLines().contains(line)) << line.toStdString() << "\n"
                                                   << run.out.toStdString();
        const QJsonObject summary = lessons[qsizetype(i)].toObject();
        EXPECT_EQ(summary["title"].toString().toStdString(), titles[i]);
        EXPECT_EQ(summary["file"].toString().toStdString(), file);
        EXPECT_EQ(summary["words"].toInt(), words);
        // One less than the word count, because no quiz follows the last word: 8 words give 7 / 8
        // = 0 quizzes, 9 give 1, 16 give 15 / 8 = 1, and 17 give 2.
        EXPECT_EQ(summary["quizzesAfter"].toArray().size(), (words - 1) / 8);
    }
}

// Reads the shipped pack in place, without a temporary copy, so nothing in this test may write to
// it.
TEST(PackCheck, TheShippedLibraryIsCleanAndEveryLessonReachesAQuiz) {
    // The pack the program ships, as it lies in the source tree.
    const QJsonObject json = JsonOf(RunCheck({"--json", LEXMOOR_SHIPPED_PACK}));
    EXPECT_TRUE(json["clean"].toBool())
        << QJsonDocument(json["problems"].toArray()).toJson().toStdString();
    const QJsonArray lessons = json["lessons"].toArray();
    // A floor, not an exact count, so the library can grow. It also keeps the loop below from
    // passing over an empty list unnoticed.
    EXPECT_GE(lessons.size(), 30);
    int words = 0;
    for (const QJsonValue& lesson : lessons) {
        SCOPED_TRACE(lesson["title"].toString().toStdString());
        // A first quiz needs a ninth word, so this asks for at least nine words in each shipped
        // lesson.
        EXPECT_FALSE(lesson["quizzesAfter"].toArray().isEmpty());
        words += lesson["words"].toInt();
    }
    EXPECT_GE(words, 400);
}

// One of each problem, and the line the checker gives it.
struct Expected {
    QString start;  // file and line
    QString text;   // part of the box's text
    QString gloss;  // part of the gloss
};

// Each faulty entry is sound in all but one respect, so it yields exactly one line. The Good
// lesson must yield none: the total count would show any extra line.
TEST(PackCheck, APackWithOneOfEachProblemListsEachOnItsLine) {
    TempProgramFolder folder;
    // The trailing slash lets the expected texts be joined as appDir + "data/...", the full path
    // as the checker prints it.
    const QString appDir = folder.path() + "/";
    folder.write("data/1/part.xml",
                 kDeclaration +
                     "<kecheng>\n"
                     "<ke><title>Good</title><xmling>data\\1\\1.xml</xmling></ke>\n"
                     "<ke><title>Broken</title><xmling>data\\t\\broken.xml</xmling></ke>\n"
                     "<ke><title>Missing</title><xmling>data\\t\\missing.xml</xmling></ke>\n"
                     "<ke><title>Outside</title><xmling>..\\outside.xml</xmling></ke>\n"
                     "<ke><title>Malformed</title><xmling>data\\t\\malformed.xml</xmling></ke>\n"
                     "<ke><title>Hostile</title><xmling>data\\t\\hostile.xml</xmling></ke>\n"
                     "<ke><title>Empty</title><xmling>data\\t\\empty.xml</xmling></ke>\n"
                     "<!-- not a lesson -->\n"
                     "</kecheng>\n");
    folder.write("data/t/good.jpg", PictureBytes("JPG"));
    folder.write("data/t/good.bmp", PictureBytes("BMP"));
    // A real picture, so that only its extension can be the reason for the complaint.
    folder.write("data/t/picture.png", PictureBytes("PNG"));
    // Begins as a real JPEG does and goes on with filler, so the file is found and opened and the
    // failure comes from decoding.
    folder.write("data/t/garbled.jpg", PictureBytes("JPG").left(300) + QByteArray(200, 'x'));
    folder.write("data/t/good.mp3", RecordedSound());
    // Copied from where letter case does not count, then spelled two ways here.
    folder.write("data/t/Twice.jpg", PictureBytes("JPG"));
    // The lesson asks for "twice.jpg", a third spelling, so neither file is an exact match. The
    // file system must tell letter case apart, or this write would replace the file before it and
    // leave nothing ambiguous.
    folder.write("data/t/TWICE.jpg", PictureBytes("JPG"));
    // An MPEG frame starts with a byte of all ones; a run of 'n' has none, so no frame can be
    // found in it.
    folder.write("data/t/noise.mp3", QByteArray(4000, 'n'));
    // A null argument leaves its element out altogether, which is how the entries without a name,
    // picture or sound are made. Each entry ends in one newline, so an entry takes exactly one
    // line of the file.
    const auto word = [](const char* name, const char* picture, const char* sound) {
        QByteArray entry = "<word>";
        if (name) entry += QByteArray("<name>") + name + "</name>";
        if (picture) entry += QByteArray("<pic>") + picture + "</pic>";
        if (sound) entry += QByteArray("<mp3>") + sound + "</mp3>";
        return entry + "</word>\n";
    };
    const char* good = "data\\t\\good.mp3";
    folder.write("data/t/broken.xml",
                 kDeclaration + "<lesson>\n" + word("good", "data\\t\\good.jpg", good) +
                     word(nullptr, "data\\t\\good.jpg", good) + word("nopic", nullptr, good) +
                     word("nosound", "data\\t\\good.jpg", nullptr) +
                     "<!-- a note that takes a word's place -->\n" +
                     word("gone", "data\\t\\gone.jpg", good) +
                     word("png", "data\\t\\picture.png", good) +
                     word("garbled", "data\\t\\garbled.jpg", good) +
                     word("noise", "data\\t\\good.bmp", "data\\t\\noise.mp3") +
                     word("silent", "data\\t\\good.bmp", "data\\t\\silent.mp3") +
                     word("escape", "..\\..\\secret.jpg", good) +
                     word("absolute", "data\\t\\good.jpg", "\\etc\\sound.mp3") +
                     word("twice", "data\\t\\twice.jpg", good) + "</lesson>\n");
    folder.write("data/t/malformed.xml",
                 kDeclaration + "<lesson>\n<word><name>a</name>\n</lesson>\n");
    folder.write("data/t/hostile.xml",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE lesson [\n"
                 "<!ENTITY secret SYSTEM \"file:///etc/passwd\">\n]>\n<lesson>\n" +
                     word("&secret;", "data\\t\\good.jpg", good) + "</lesson>\n");
    folder.write("data/t/empty.xml", kDeclaration + "<lesson>\n</lesson>\n");
    // The stored word counts from 0: 40 appears as index 40 in the box's text and as word 41 in
    // the gloss, well past the 13 entries of the lesson.
    folder.write("data/1/start.xml", ProgressFileBytes("data\\t\\broken.xml", 40, "danci"));
    // The root element is never closed, so the file cannot be parsed.
    folder.write("data/name.xml", kDeclaration + "<sss><userdd><name>x</name></userdd>\n");
    // This picture belongs to the trainer's controls, not to a lesson, so its line stands apart
    // from those of the lessons.
    folder.remove("data/img/laba2.jpg");

    // The rows stand in the order the checker reports: the catalogue, its lessons in catalogue
    // order, the progress file, the nickname file, then the control pictures. They are compared by
    // index, so a new row has to go in at its place, and the fixed indexes into the JSON list
    // further down move with it.
    const std::vector<Expected> expected = {
        {"data\\1\\part.xml:5: ", "找不到所选课程的文件: data\\t\\missing.xml",
         "lesson 3 of the catalogue: its file is missing"},
        {"data\\1\\part.xml:6: ", "The data path '..\\outside.xml' leaves the program folder.",
         "lesson 4 of the catalogue: the path of its file is refused"},
        {"data\\1\\part.xml:10: ",
         "Cannot add the element 'title' to a node that is not an element.",
         "entry 8 is not a lesson (a comment or text there takes a place)"},
        {"data\\t\\broken.xml:4: ", "", "word 2 has no name: the trainer shows no word"},
        {"data\\t\\broken.xml:5: ", "Unknown picture file extension",
         "word 3 \"nopic\" has no <pic>"},
        {"data\\t\\broken.xml:6: ", "it is a folder, not a regular file",
         "word 4 \"nosound\" has no <mp3>"},
        {"data\\t\\broken.xml:7: ",
         "Cannot add the element 'name' to a node that is not an element.",
         "entry 5 is not a word: a comment or text under the root takes a word's place"},
        {"data\\t\\broken.xml:8: ",
         "Cannot open picture \"" + appDir + "data/t/gone.jpg\": No such file",
         "word 6 \"gone\": the picture file is missing"},
        {"data\\t\\broken.xml:9: ", "Unknown picture file extension (.png)",
         "word 7 \"png\": the picture is no .bmp, .jpg or .jpeg"},
        {"data\\t\\broken.xml:10: ",
         "Cannot load picture \"" + appDir + "data/t/garbled.jpg\" as JPEG",
         "word 8 \"garbled\": the picture does not decode as its extension says"},
        {"data\\t\\broken.xml:11: ", "", "word 9 \"noise\": the sound does not decode"},
        {"data\\t\\broken.xml:12: ", "", "word 10 \"silent\": the sound file is missing"},
        {"data\\t\\broken.xml:13: ",
         "The data path '..\\..\\secret.jpg' leaves the program folder.",
         "word 11 \"escape\": the picture's path is refused"},
        {"data\\t\\broken.xml:14: ", "The data path '\\etc\\sound.mp3' is absolute.",
         "word 12 \"absolute\": the sound's path is refused"},
        {"data\\t\\broken.xml:15: ",
         "The data path 'data\\t\\twice.jpg' matches several files whose names differ only in "
         "letter case: data/t/TWICE.jpg, data/t/Twice.jpg.",
         "word 13 \"twice\": the picture's path matches several files once letter case is "
         "ignored"},
        {"data\\t\\malformed.xml:4: ", "Cannot read file '" + appDir + "data/t/malformed.xml'",
         "the lesson file cannot be read"},
        {"data\\t\\hostile.xml:6: ", "The external entity 'secret' is not read.",
         "word 1: its name is not plain text"},
        {"data\\t\\empty.xml: ", "List index out of bounds (0)", "the lesson has no words"},
        {"data\\1\\start.xml:3: ", "List index out of bounds (40)",
         "the progress file names word 41 of a lesson of 13 words"},
        {"data\\name.xml:", "Cannot read file '" + appDir + "data/name.xml'",
         "the nickname file cannot be read"},
        {"data\\img\\laba2.jpg: ",
         "Cannot open picture \"" + appDir + "data/img/laba2.jpg\": No such file",
         "a picture of the trainer's controls is missing"},
    };

    const ToolRun run = RunCheck({folder.path()});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QStringList lines = ProblemLines(run);
    // Stops the test on a missing or extra line, since the loop would otherwise compare rows with
    // the wrong lines or run past the end.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(expected.size())) << run.out.toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QString& line = lines[qsizetype(i)];
        EXPECT_TRUE(line.startsWith(expected[i].start)) << line.toStdString();
        EXPECT_TRUE(line.contains(expected[i].text)) << line.toStdString();
        EXPECT_TRUE(line.contains(expected[i].gloss)) << line.toStdString();
    }
    // A lesson that cannot be opened is summed up as such, in the list's order.
    EXPECT_TRUE(
        run.outLines().contains("  Broken  data\\t\\broken.xml  13 words, quiz after word 8"));
    // The lesson's file cannot be read, so there is no word count to give; the summary still keeps
    // the lesson's line.
    EXPECT_TRUE(run.outLines().contains("  Missing  data\\t\\missing.xml  cannot be opened"));
    EXPECT_TRUE(run.out.contains(QString::number(expected.size()) + " problems."));

    const ToolRun jsonRun = RunCheck({"--json", folder.path()});
    EXPECT_EQ(jsonRun.exitCode, 1);
    const QJsonObject json = JsonOf(jsonRun);
    EXPECT_FALSE(json["clean"].toBool());
    const QJsonArray problems = json["problems"].toArray();
    ASSERT_EQ(problems.size(), static_cast<qsizetype>(expected.size()));
    // The JSON list has the order of the expected rows: 0 is the missing lesson, 3 the word
    // without a name and 17 the empty lesson, which is reported for the file as a whole and so has
    // no line.
    const QJsonObject missing = problems[0].toObject();
    EXPECT_EQ(missing["file"].toString(), "data\\1\\part.xml");
    EXPECT_EQ(missing["line"].toInt(), 5);
    // Compared whole: in the JSON the box's text has a field to itself, while in the text report
    // it shares a line with the gloss.
    EXPECT_EQ(missing["text"].toString(),
              QString::fromUtf8("找不到所选课程的文件: data\\t\\missing.xml"));
    // The word without a name brings no box.
    EXPECT_TRUE(problems[3].toObject()["text"].isNull());
    EXPECT_TRUE(problems[17].toObject()["line"].isNull());
}

TEST(PackCheck, ProgressFilesThatLeadNowhere) {
    struct Case {
        QByteArray lesson;
        int word;
        QByteArray mode;
        QString text;
        QString gloss;
    };
    // In the second case the quiz after word 4 would need the eight words up to it, and 4 - 8 = -4
    // is the index in the message. The first case expects forward slashes because the box names
    // the file on disk, though the progress file spells the path with backslashes.
    const std::vector<Case> cases = {
        {"data\\1\\gone.xml", 0, "danci", "data/1/gone.xml': No such file or directory.",
         "the progress file names a lesson that cannot be opened"},
        {"data\\1\\1.xml", 4, "bijiao", "List index out of bounds (-4)",
         "the progress file names a quiz after word 4, on words its lesson of"},
        {"data\\1\\1.xml", 0, "quiz", "",
         "the progress file's mode 'quiz' is neither 'danci' (words) nor 'bijiao' (quiz)"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so that the progress file is the only fault and exactly
        // one problem line can be asked for.
        TempProgramFolder folder;
        folder.write("data/1/start.xml", ProgressFileBytes(c.lesson, c.word, c.mode));
        const ToolRun run = RunCheck({folder.path()});
        EXPECT_EQ(run.exitCode, 1) << c.lesson.toStdString();
        const QStringList lines = ProblemLines(run);
        ASSERT_EQ(lines.size(), 1) << run.out.toStdString();
        // The same line of the progress file is named whichever of its values is at fault: lesson,
        // word or mode.
        EXPECT_TRUE(lines[0].startsWith("data\\1\\start.xml:3: ")) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(c.text)) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(c.gloss)) << lines[0].toStdString();
    }
}

// The program shows a JPEG or BMP whose data stops early with no box, its
// lower part grey: the checker names it all the same.
TEST(PackCheck, PicturesCutOffAreProblemsThoughTheyLoad) {
    TempProgramFolder folder;
    const QString cat = "data/1/pic/cat.jpg";
    // The sample pack's own picture is cut, and 3000 is the byte count the message must give, so
    // that picture has to stay longer than this.
    folder.write(cat, folder.read(cat).left(3000));
    const QByteArray bitmap = PictureBytes("BMP");
    // Half the file keeps the header with its full width and height, while the rows of pixels run
    // out early.
    folder.write("data/t/cut.bmp", bitmap.left(bitmap.size() / 2));
    // A good sound, so that the cut picture is the only problem of its lesson.
    folder.write("data/t/cut.mp3", RecordedSound());
    folder.write("data/t/cut.xml", kDeclaration +
                                       "<lesson><word><name>cut</name><pic>data\\t\\cut.bmp</pic>"
                                       "<mp3>data\\t\\cut.mp3</mp3></word></lesson>\n");
    QByteArray catalogue = folder.read("data/1/part.xml");
    // Putting the lesson just before the closing tag leaves the sample lessons ahead of it, so the
    // problem in 1.xml is listed first and the one in cut.xml second.
    catalogue.replace("</kecheng>",
                      "<ke><title>Cut</title><xmling>data\\t\\cut.xml</xmling></ke></kecheng>");
    folder.write("data/1/part.xml", catalogue);

    const ToolRun run = RunCheck({folder.path()});
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = ProblemLines(run);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    // The prefix ends at the colon, so the word's line in the sample lesson is left open.
    EXPECT_TRUE(lines[0].startsWith("data\\1\\1.xml:")) << lines[0].toStdString();
    EXPECT_TRUE(
        lines[0].contains("word 1 \"cat\": the picture is cut off: its data stops early, "
                          "after 3000 bytes"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("data\\t\\cut.xml:2: word 1 \"cut\": the picture is cut off"))
        << lines[1].toStdString();
}

// An mp3 of a second of hiss far below speech, as a cut that missed its word
// leaves it; lame encodes it.
QByteArray SilentSound(const QDir& work) {
    // The four dots fill the RIFF size field, so the fields after it stand at their usual offsets.
    QByteArray wave = "RIFF....WAVEfmt ";
    const auto put = [&wave](quint32 value, int bytes) {
        // Lowest byte first, as WAV wants it: 16000 is 0x3E80 and goes out as 80 3E 00 00.
        for (int i = 0; i < bytes; ++i) wave += char((value >> (8 * i)) & 0xff);
    };
    // The format chunk: 16 bytes long, PCM, one channel, 16000 samples a second, 16000 * 2 = 32000
    // bytes a second, 2 bytes a sample frame, 16 bits a sample. A change of rate or width has to
    // be carried into the byte rate and the data length below.
    put(16, 4), put(1, 2), put(1, 2), put(16000, 4), put(32000, 4), put(2, 2), put(16, 2);
    wave += "data";
    // 16000 samples of 2 bytes each, one second of sound. It has to match the number the loop
    // writes.
    put(32000, 4);
    // The values climb from -90 to 90 in steps of 30 and start over. The peak of 90 out of 32768
    // is about -51 dBFS: the samples are not all zero, so the checker has to judge loudness and
    // cannot merely look for zeros. The casts keep the sign bits, so -90 goes out as A6 FF.
    for (int i = 0; i < 16000; ++i) put(quint16(qint16(i % 7 * 30 - 90)), 2);
    QFile file(work.filePath("hiss.wav"));
    file.open(QIODevice::WriteOnly);
    file.write(wave);
    // Closing writes out what is still buffered; lame must find the whole file when it starts.
    file.close();
    QProcess lame;
    lame.start(QStandardPaths::findExecutable("lame"),
               {"--quiet", file.fileName(), work.filePath("hiss.mp3")});
    // The mp3 is complete only once lame has ended, so the wait has to come before the read.
    lame.waitForFinished();
    QFile mp3(work.filePath("hiss.mp3"));
    mp3.open(QIODevice::ReadOnly);
    return mp3.readAll();
}

TEST(PackCheck, ASilentSoundIsNamedWithItsFile) {
    if (QStandardPaths::findExecutable("lame").isEmpty()) GTEST_SKIP() << "lame is missing";
    TempProgramFolder folder;
    QTemporaryDir work;
    const QByteArray silent = SilentSound(QDir(work.path()));
    // Shows that lame did produce a sound. Without it a failed encoding would turn up later as a
    // different problem, one about a file that does not decode.
    ASSERT_GT(silent.size(), 1000);
    folder.write("data/t/hush.mp3", silent);
    folder.write("data/t/said.mp3", RecordedSound());
    folder.write("data/t/hush.jpg", PictureBytes("JPG"));
    folder.write("data/t/quiet.xml",
                 kDeclaration +
                     "<lesson>\n"
                     "<word><name>said</name><pic>data\\t\\hush.jpg</pic><mp3>data\\t\\said.mp3"
                     "</mp3></word>\n"
                     "<word><name>hush</name><pic>data\\t\\hush.jpg</pic><mp3>data\\t\\hush.mp3"
                     "</mp3></word>\n</lesson>\n");
    QByteArray catalogue = folder.read("data/1/part.xml");
    catalogue.replace("</kecheng>",
                      "<ke><title>Quiet</title><xmling>data\\t\\quiet.xml</xmling></ke></kecheng>");
    folder.write("data/1/part.xml", catalogue);

    const ToolRun run = RunCheck({folder.path()});
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = ProblemLines(run);
    ASSERT_EQ(lines.size(), 1) << run.out.toStdString();
    // Compared whole, unlike the other problem lines: the file, the line, the word, the sound's
    // path and the advice must all match.
    EXPECT_EQ(lines[0],
              "data\\t\\quiet.xml:4: word 2 \"hush\": the sound data\\t\\hush.mp3 is silent, "
              "the child hears nothing: make the lesson again to have it spoken anew");
}

TEST(PackCheck, BadUsageExitsWithTwo) {
    TempProgramFolder folder;
    // An unknown option, one folder too many, and a folder that does not exist.
    for (const QStringList& arguments :
         {QStringList{"--colour"}, QStringList{folder.path(), folder.path()},
          QStringList{folder.path("no such folder")}}) {
        const ToolRun run = RunCheck(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("usage: lexmoor-check")) << run.err.toStdString();
        // The usage goes to the error output alone, so a script that reads the report gets nothing
        // it could take for a result.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

}  // namespace
