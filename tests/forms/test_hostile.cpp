// Files built to hurt the program, met through the real trainer window: each
// ends in the standard error box, shows nothing it should not, and the
// program goes on.

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>

#include "FormsFixture.h"
#include "LessonPack.h"
#include "forms/go.h"
#include "forms/main.h"
#include "toolkit/PictureFile.h"

namespace {

const QByteArray kHostileLesson = "data\\t\\hostile.xml";
const QString kHostileLessonFile = "data/t/hostile.xml";
const QByteArray kSecret = "TOP-SECRET-3141";

QByteArray Declaration() { return "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n"; }

QByteArray Entry(const QByteArray& name, const QByteArray& picture, const QByteArray& sound) {
    return "<danci><name>" + name + "</name><pic>" + picture + "</pic><mp3>" + sound +
           "</mp3></danci>\n";
}

// A three-word lesson over the pictures and sounds of lesson 0 of the pack,
// with the given picture for word 0 and the given sound for word 1.
QByteArray LessonWith(const QByteArray& firstPicture, const QByteArray& secondSound = {}) {
    return Declaration() + "<dancibiao>\n" + Entry("one", firstPicture, "data\\t\\l0w0.mp3") +
           Entry("two", "data\\t\\l0w1.bmp",
                 secondSound.isEmpty() ? QByteArray("data\\t\\l0w1.mp3") : secondSound) +
           Entry("three", "data\\t\\l0w2.jpg", "data\\t\\l0w2.mp3") + "</dancibiao>\n";
}

QByteArray BillionLaughs() {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE dancibiao [\n<!ENTITY e0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        xml += "<!ENTITY e" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j) xml += "&e" + QByteArray::number(i - 1) + ";";
        xml += "\">\n";
    }
    return xml + "]>\n<dancibiao>" + Entry("&e9;", "data\\t\\l0w0.jpg", "x.mp3") + "</dancibiao>";
}

QByteArray DeepNesting() {
    QByteArray xml = Declaration() + "<dancibiao>";
    for (int i = 0; i < 100000; ++i) xml += "<d>";
    return xml;
}

// A small JPEG whose frame header says 20000 x 20000: a decoder that believed
// it would ask for more than a gigabyte.
QByteArray HugeDeclaredJpeg() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage(16, 16, QImage::Format_RGB32).save(&buffer, "JPG");
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    if (frame < 0) qFatal("the JPEG writer wrote no baseline frame header");
    // Marker, length (2), precision (1), then height and width, big-endian.
    const char size[] = {char(20000 >> 8), char(20000 & 0xFF)};
    bytes.replace(frame + 5, 2, QByteArray(size, 2));
    bytes.replace(frame + 7, 2, QByteArray(size, 2));
    return bytes;
}

// An ID3 tag and MPEG audio frame headers: an mp3 as far as its bytes go.
QByteArray Mp3Bytes() {
    QByteArray bytes("ID3\x03\x00\x00\x00\x00\x00\x00", 10);
    for (int i = 0; i < 20; ++i) bytes += QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, '\0');
    return bytes;
}

bool Shown(QWidget* control) { return !control->isHidden(); }

// Markers of the extra file's column: a named pipe, a symbolic link, and the
// folder outside the program folder that a link may lead to.
const QByteArray kFifo = "<named pipe>";
const QByteArray kLinkTo = "<link to>";
const QByteArray kOutside = "<outside>";

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write test file");
    file.write(bytes);
}

// Picks item `index` of the home window's lesson list as a user would.
void ChooseLesson(int index) {
    Form1->ComboBox1->setCurrentIndex(index);
    emit Form1->ComboBox1->activated(index);
}

// Everything the windows show or said, to look for a leaked secret.
QByteArray EverythingShown(const RecordingSink& boxes) {
    QByteArray all;
    for (const auto* label :
         {Form2->Label1, Form2->Label2, Form2->Label3, Form2->Label4, Form2->Label5})
        all += QByteArray::fromStdString(label->Caption()) + '\n';
    for (const auto& box : boxes.errors) all += QByteArray::fromStdString(box) + '\n';
    for (const auto& box : boxes.messages) all += QByteArray::fromStdString(box) + '\n';
    return all;
}

// After a failed start the program goes on: a lesson chosen in the home
// window opens on its first word without a further box.
void ExpectLessonStillOpens(const RecordingSink& boxes) {
    const std::size_t errorsBefore = boxes.errors.size();
    Form1->Image4Click();
    ChooseLesson(0);
    QCOMPARE(boxes.errors.size(), errorsBefore);
    QCOMPARE(LessonFile, LessonPath(0).toStdString());
    QCOMPARE(Form2->Label1->Caption(), WordName(0, 0).toStdString());
    QVERIFY(Shown(Form2) && Shown(Form2->Image3));
}

}  // namespace

class HostileTest : public QObject {
    Q_OBJECT

private slots:
    void hostileSavedLessonIsRefused_data();
    void hostileSavedLessonIsRefused();
    void otherEncodingOpensCorrectlyOrFailsClearly_data();
    void otherEncodingOpensCorrectlyOrFailsClearly();
    void hugeLessonFileIsRefusedUnread();
    void savedQuizAtTheIntegerLimitIsRefused();
    void hugePicturesKeepOnlyWhatIsDrawn();
    void hostileSoundIsRefused_data();
    void hostileSoundIsRefused();
    void largeSpeakerPictureIsNotReadAtEveryTick();
    void boxForAVeryLongPathFitsTheScreen();
    void leftoversOfEarlierSavesDoNotBlockTheSave_data();
    void leftoversOfEarlierSavesDoNotBlockTheSave();
};

void HostileTest::hostileSavedLessonIsRefused_data() {
    QTest::addColumn<QByteArray>("xmling");  // the lesson the progress file names
    QTest::addColumn<QByteArray>("lesson");  // written to data/t/hostile.xml
    QTest::addColumn<QString>("extraFile");  // a further file, from the program folder on
    // Its bytes; or, as `Fifo` says, made a named pipe; or, as `LinkTo` says,
    // a symbolic link to the path that follows.
    QTest::addColumn<QByteArray>("extraBytes");
    QTest::addColumn<QString>("errorPart");

    const QByteArray good = LessonWith("data\\t\\l0w0.jpg");
    QTest::newRow("truncated") << kHostileLesson << good.left(good.size() / 2) << QString()
                               << QByteArray() << "hostile.xml";
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) binary += char((i * 7919) >> 3);
    QTest::newRow("binary") << kHostileLesson << binary << QString() << QByteArray()
                            << "hostile.xml";
    // A file that does not parse: the first error libxml2 met, on its line.
    QTest::newRow("NUL bytes") << kHostileLesson
                               << QByteArray(good).replace("one", QByteArray("o\0ne", 4))
                               << QString() << QByteArray()
                               << "hostile.xml': Char 0x0 out of allowed range (line 3)";
    QTest::newRow("byte 0x80 on line 4")
        << kHostileLesson << QByteArray(good).replace("two", "t\x80o") << QString() << QByteArray()
        << "hostile.xml': input conversion failed due to input error, bytes 0x80 0x6F 0x3C 0x2F "
           "(line 4)";
    QByteArray misspelt = good;
    misspelt.replace(misspelt.indexOf("</name>"), 7, "</nam>");
    QTest::newRow("end tag misspelt on line 3")
        << kHostileLesson << misspelt << QString() << QByteArray()
        << "hostile.xml': Opening and ending tag mismatch: name line 3 and nam (line 3)";
    QTest::newRow("a name over 1 MiB")
        << kHostileLesson << QByteArray(good).replace("one", QByteArray(1100 * 1024, 'x'))
        << QString() << QByteArray() << "hostile.xml' is too large: its limit is 1 MiB";
    QTest::newRow("deep nesting") << kHostileLesson << DeepNesting() << QString() << QByteArray()
                                  << "hostile.xml";
    QTest::newRow("entity bomb") << kHostileLesson << BillionLaughs() << QString() << QByteArray()
                                 << "entity";
    QTest::newRow("outside entity")
        << kHostileLesson
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE dancibiao [<!ENTITY leak SYSTEM "
           "\"../secret.txt\">]>\n"
           "<dancibiao>" +
               Entry("&leak;", "data\\t\\l0w0.jpg", "x.mp3") + "</dancibiao>"
        << QString() << QByteArray() << "leak";
    QTest::newRow("outside DTD")
        << kHostileLesson
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE dancibiao SYSTEM \"../evil.dtd\">\n"
           "<dancibiao>" +
               Entry("&leak;", "data\\t\\l0w0.jpg", "x.mp3") + "</dancibiao>"
        << "data/evil.dtd" << QByteArray("<!ENTITY leak SYSTEM \"t/../../secret.txt\">") << "leak";

    // Pictures that are not what their names say.
    QTest::newRow("mp3 named .jpg") << kHostileLesson << LessonWith("data\\t\\fake.jpg")
                                    << "data/t/fake.jpg" << Mp3Bytes() << "fake.jpg";
    QTest::newRow("mp3 named .bmp") << kHostileLesson << LessonWith("data\\t\\fake.bmp")
                                    << "data/t/fake.bmp" << Mp3Bytes() << "fake.bmp";
    QTest::newRow("20000 x 20000 JPEG")
        << kHostileLesson << LessonWith("data\\t\\huge.jpg") << "data/t/huge.jpg"
        << HugeDeclaredJpeg() << "20000 x 20000";

    // Paths that leave the program folder, in the progress file and the lesson.
    QTest::newRow("xmling climbs out") << QByteArray("data\\..\\..\\secret.txt") << good
                                       << QString() << QByteArray() << "The data path";
    QTest::newRow("xmling absolute")
        << QByteArray("\\etc\\passwd") << good << QString() << QByteArray() << "The data path";
    QTest::newRow("xmling drive") << QByteArray("C:\\data\\t\\hostile.xml") << good << QString()
                                  << QByteArray() << "The data path";
    QTest::newRow("pic climbs out") << kHostileLesson << LessonWith("..\\outside.jpg")
                                    << "../outside.jpg" << QByteArray() << "The data path";
    QTest::newRow("pic absolute") << kHostileLesson << LessonWith("/tmp/outside.jpg") << QString()
                                  << QByteArray() << "The data path";
    QTest::newRow("pic drive") << kHostileLesson << LessonWith("c:\\data\\t\\l0w0.jpg") << QString()
                               << QByteArray() << "The data path";

    // What is no regular file would block the program or never end.
    QTest::newRow("lesson is a named pipe")
        << QByteArray("data\\t\\pipe.xml") << good << "data/t/pipe.xml" << kFifo
        << "pipe.xml': it is a named pipe, not a regular file";
    QTest::newRow("pic is a named pipe")
        << kHostileLesson << LessonWith("data\\t\\pipe.jpg") << "data/t/pipe.jpg" << kFifo
        << "pipe.jpg\": it is a named pipe, not a regular file";
    // Symbolic links are followed to where they lead: outside is refused
    // as a path that climbs out.
    QTest::newRow("pic links to /dev/zero")
        << kHostileLesson << LessonWith("data\\t\\zero.jpg") << "data/t/zero.jpg"
        << kLinkTo + "/dev/zero"
        << "The data path 'data\\t\\zero.jpg' leaves the program folder";
    QTest::newRow("lesson links outside")
        << QByteArray("data\\t\\away.xml") << good << "data/t/away.xml"
        << kLinkTo + kOutside + "/secret.xml"
        << "The data path 'data\\t\\away.xml' leaves the program folder";
    QTest::newRow("pic folder links outside")
        << kHostileLesson << LessonWith("data\\away\\l0w0.jpg") << "data/away" << kLinkTo + kOutside
        << "The data path 'data\\away\\l0w0.jpg' leaves the program folder";
}

void HostileTest::hostileSavedLessonIsRefused() {
    QFETCH(QByteArray, xmling);
    QFETCH(QByteArray, lesson);
    QFETCH(QString, extraFile);
    QFETCH(QByteArray, extraBytes);
    QFETCH(QString, errorPart);
    TempProgramFolder folder;
    WriteLessonPack(folder, {3});
    folder.write("secret.txt", kSecret);
    folder.write(kHostileLessonFile, lesson);
    // Outside the program folder: a lesson naming the secret and a real
    // picture, so that what is refused is refused for where it is.
    QTemporaryDir outside;
    WriteFile(outside.filePath("secret.xml"),
              LessonWith("data\\t\\l0w0.jpg").replace("one", kSecret));
    WriteFile(outside.filePath("l0w0.jpg"), folder.read("data/t/l0w0.jpg"));
    if (extraBytes == kFifo) {
        QVERIFY(mkfifo(folder.path(extraFile).toLocal8Bit().constData(), 0644) == 0);
    } else if (extraBytes.startsWith(kLinkTo)) {
        const QByteArray target =
            extraBytes.mid(kLinkTo.size()).replace(kOutside, outside.path().toLocal8Bit());
        QVERIFY(symlink(target.constData(), folder.path(extraFile).toLocal8Bit().constData()) == 0);
    } else if (!extraFile.isEmpty()) {
        QByteArray bytes = extraBytes;
        // A real picture outside the folder: refused for where it is, not for what it is.
        if (bytes.isEmpty()) bytes = folder.read("data/t/l0w0.jpg");
        folder.write(extraFile, bytes);
    }
    folder.write("data/1/start.xml", ProgressFileBytes(xmling, 0, "danci"));
    RecordingSink boxes;
    TestWindows windows;

    // A lesson that cannot be opened at all is said in the program's own box,
    // and the first lesson opens instead; a word of a lesson that opens fails
    // in the error box where it is met.
    const QString row = QTest::currentDataTag();
    const bool lessonOpens = row.startsWith("pic ") || row.startsWith("mp3 ") ||
                             row.startsWith("outside ") || row.contains("JPEG") ||
                             row.contains("1 MiB");
    const std::vector<std::string>& said = lessonOpens ? boxes.errors : boxes.messages;
    QCOMPARE(boxes.errors.size() + boxes.messages.size(), std::size_t(1));
    QCOMPARE(said.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(said[0]).contains(errorPart), said[0].c_str());
    if (!lessonOpens) {
        QCOMPARE(LessonFile, LessonPath(0).toStdString());
        QCOMPARE(Form2->Label1->Caption(), WordName(0, 0).toStdString());
        QVERIFY(!Shown(Form2->Image13) && !Shown(Form2->Image14));
    }
    QVERIFY2(!EverythingShown(boxes).contains(kSecret), EverythingShown(boxes).constData());
    QVERIFY(Shown(Form2->Image16));
    ExpectLessonStillOpens(boxes);
}

void HostileTest::otherEncodingOpensCorrectlyOrFailsClearly_data() {
    QTest::addColumn<QByteArray>("lesson");
    QTest::addColumn<bool>("opens");  // as libxml2 reads it; else either will do
    const QString text =
        "<dancibiao><danci><name>cat猫</name><pic>data\\t\\l0w0.jpg</pic>"
        "<mp3>data\\t\\l0w0.mp3</mp3></danci></dancibiao>\n";
    const auto utf16 = [&text](QStringEncoder::Encoding encoding, const char* name) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(
            encoder(QString("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(name) + text));
    };
    QTest::newRow("UTF-16LE with BOM") << utf16(QStringEncoder::Utf16LE, "UTF-16") << false;
    QTest::newRow("UTF-16BE with BOM") << utf16(QStringEncoder::Utf16BE, "UTF-16") << false;
    QTest::newRow("UTF-16 with BOM, declared gb2312")
        << utf16(QStringEncoder::Utf16LE, "gb2312") << false;
    QTest::newRow("UTF-8 with BOM")
        << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text.toUtf8() << false;
    QTest::newRow("UTF-8 with BOM, no declaration") << "\xEF\xBB\xBF" + text.toUtf8() << false;
    QTest::newRow("UTF-8 with BOM, declared gb2312")
        << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"gb2312\"?>\n" + text.toUtf8() << false;
    // The declaration decides over the mark: GB2312 text reads.
    QTest::newRow("UTF-8 BOM, declared gb2312, GB2312 text")
        << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"gb2312\"?>\n" +
               text.toUtf8().replace("\xE7\x8C\xAB", "\xC3\xA8")
        << true;
    // No declaration: an instruction named xml-something declares nothing.
    QTest::newRow("UTF-8 after an xml-stylesheet naming gb2312")
        << "<?xml-stylesheet encoding=\"gb2312\"?>\n" + text.toUtf8() << true;
}

// The name reads "cat猫" exactly, or the start fails with an error that names
// the file: never a name of stray bytes.
void HostileTest::otherEncodingOpensCorrectlyOrFailsClearly() {
    QFETCH(QByteArray, lesson);
    QFETCH(bool, opens);
    TempProgramFolder folder;
    WriteLessonPack(folder, {3});
    folder.write(kHostileLessonFile, lesson);
    folder.write("data/1/start.xml", ProgressFileBytes(kHostileLesson, 0, "danci"));
    RecordingSink boxes;
    TestWindows windows;

    // A lesson that does not open is said once, and the first lesson opens.
    QCOMPARE(boxes.errors, std::vector<std::string>{});
    if (opens) QCOMPARE(boxes.messages, std::vector<std::string>{});
    if (boxes.messages.empty()) {
        QCOMPARE(QString::fromStdString(Form2->Label1->Caption()), QString("cat猫"));
        QCOMPARE(WordCount, 1);
    } else {
        QCOMPARE(boxes.messages.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(boxes.messages[0]).contains("hostile.xml"),
                 boxes.messages[0].c_str());
        QCOMPARE(Form2->Label1->Caption(), WordName(0, 0).toStdString());
    }
    ExpectLessonStillOpens(boxes);
}

// 50 MB: refused by its size before it is read, let alone parsed.
void HostileTest::hugeLessonFileIsRefusedUnread() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {3});
    {
        QFile file(folder.path(kHostileLessonFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Declaration() + "<dancibiao>" + Entry("one", "data\\t\\l0w0.jpg", "x.mp3"));
        const QByteArray padding(1 << 20, ' ');
        for (int mb = 0; mb < 50; ++mb) file.write(padding);
        file.write("</dancibiao>\n");
    }
    folder.write("data/1/start.xml", ProgressFileBytes(kHostileLesson, 0, "danci"));
    RecordingSink boxes;
    TestWindows windows;

    QCOMPARE(boxes.messages.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(boxes.messages[0]).contains("larger than"),
             boxes.messages[0].c_str());
    // The first lesson opens instead.
    QCOMPARE(LessonFile, LessonPath(0).toStdString());
    QCOMPARE(WordCount, 3);
    ExpectLessonStillOpens(boxes);
}

// A damaged progress file puts the quiz at the lowest 32-bit word: the words
// it would show lie before it, which wraps as 32-bit positions always have,
// and the lookup refuses them like any word beyond the lesson.
void HostileTest::savedQuizAtTheIntegerLimitIsRefused() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {3});
    folder.write("data/1/start.xml", ProgressFileBytes(LessonPath(0), INT32_MIN, "bijiao"));
    RecordingSink boxes;
    TestWindows windows;
    QCOMPARE(boxes.errors.size(), std::size_t(1));
    QVERIFY2(boxes.errors[0] == "List index out of bounds (2147483640)", boxes.errors[0].c_str());
    QCOMPARE(WordIndex, INT32_MIN);
    ExpectLessonStillOpens(boxes);
}

namespace {

QByteArray RandomBytes(int size) {
    QByteArray bytes;
    quint32 state = 4711;
    for (int i = 0; i < size; ++i) {
        state = state * 1103515245 + 12345;
        bytes += char(state >> 24);
    }
    return bytes;
}

// The start of a WAV file: its header, then silence.
QByteArray WavBytes() {
    QByteArray bytes(
        "RIFF\x24\x10\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0"
        "\x02\0\x10\0data\0\x10\0\0",
        44);
    return bytes + QByteArray(4096, '\0');
}

// A valid JPEG of about `size` bytes: a small picture whose file is mostly
// comments, which a decoder skips.
QByteArray LargeJpeg(int size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(&buffer, "JPG");
    QByteArray comments;
    const QByteArray comment = QByteArray("\xFF\xFE\xFF\xFF", 4) + QByteArray(65533, 'c');
    while (comments.size() < size) comments += comment;
    return bytes.insert(2, comments);  // after the start-of-image marker
}

// What the one box shown while `during` runs looked like, once it is closed.
struct ShownBox {
    QRect place, okPlace, screen;
    QString text;
};
ShownBox WatchTheBox(const std::function<void()>& during) {
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box == nullptr || !box->isVisible()) continue;
            shown.place = box->frameGeometry();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            shown.okPlace = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            shown.screen = box->screen()->availableGeometry();
            shown.text = box->text().remove(QChar(0x200B));  // where a line may break
            box->accept();
        }
    });
    during();
    return shown;
}

}  // namespace

// Pictures as large as are accepted (6300 x 6300, some 160 MB each when
// decoded whole) in the word layout and in a quiz of four: each control
// keeps only what it draws, so the memory stays that of ordinary pictures.
void HostileTest::hugePicturesKeepOnlyWhatIsDrawn() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {3});
    {
        QImage huge(6300, 6300, QImage::Format_Grayscale8);
        huge.fill(200);
        QVERIFY(huge.save(folder.path("data/t/large.jpg"), "JPG", 50));
    }
    QByteArray lesson = Declaration() + "<dancibiao>\n";
    for (int word = 0; word < 9; ++word)
        lesson += Entry("w" + QByteArray::number(word), "data\\t\\large.jpg", "data\\t\\l0w0.mp3");
    folder.write(kHostileLessonFile, lesson + "</dancibiao>\n");
    folder.write("data/1/start.xml", ProgressFileBytes(kHostileLesson, 7, "danci"));
    RecordingSink boxes;
    TestWindows windows;
    Form2->Timer3->setEnabled(false);
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->Image2->picture().size(), QSize(600, 400));

    Form2->Image3Click();
    QCOMPARE(TrainerMode, std::string("bijiao"));
    // The word picture, the same file, is decoded again for its new size
    // when it is next drawn.
    for (lexmoor::Picture* picture : {Form2->Image2, Form2->Image6, Form2->Image7, Form2->Image8})
        QTRY_COMPARE(picture->picture().size(), QSize(300, 200));
    QVERIFY2(boxes.errors.empty(), boxes.errors.empty() ? "" : boxes.errors[0].c_str());
}

void HostileTest::hostileSoundIsRefused_data() {
    QTest::addColumn<QByteArray>("sound");      // the mp3 of word 1
    QTest::addColumn<QByteArray>("fakeBytes");  // what data/t/fake.mp3 holds
    QTest::addColumn<QString>("errorPart");
    const QByteArray text = "This is a text file.\nIt only says it is a sound.\n";
    QTest::newRow("text named .mp3")
        << QByteArray("data\\t\\fake.mp3") << text << "fake.mp3\": the file is not an mp3 sound";
    QTest::newRow("random bytes named .mp3") << QByteArray("data\\t\\fake.mp3") << RandomBytes(8192)
                                             << "fake.mp3\": the file is not an mp3 sound";
    QTest::newRow("WAV named .mp3") << QByteArray("data\\t\\fake.mp3") << WavBytes()
                                    << "fake.mp3\": the file is a WAV sound, not an mp3 sound";
    QTest::newRow("MIDI named .mp3")
        << QByteArray("data\\t\\fake.mp3")
        << QByteArray("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xFF\x2F\0", 26)
        << "fake.mp3\": the file is a MIDI file, not an mp3 sound";
    QTest::newRow("climbs out") << QByteArray("data\\..\\..\\outside.mp3") << text
                                << "The data path";
    QTest::newRow("absolute") << QByteArray("/tmp/outside.mp3") << text << "The data path";
    QTest::newRow("drive") << QByteArray("D:\\data\\t\\l0w2.mp3") << text << "The data path";
    QTest::newRow("named pipe") << QByteArray("data\\t\\pipe.mp3") << text
                                << "pipe.mp3\": it is a named pipe, not a regular file";
    QTest::newRow("links outside") << QByteArray("data\\t\\away.mp3") << text
                                   << "The data path 'data\\t\\away.mp3' leaves the program folder";
}

// Through the real player: NEXT onto the word shows it, the sound fails with
// a box, and the next word still plays.
void HostileTest::hostileSoundIsRefused() {
    QFETCH(QByteArray, sound);
    QFETCH(QByteArray, fakeBytes);
    QFETCH(QString, errorPart);
    lexmoor::AudioSession audio;
    TempProgramFolder folder;
    WriteLessonPack(folder, {3});
    QFile realSound(LEXMOOR_SAMPLE_DATA "/1/mp3/cat.mp3");
    QVERIFY(realSound.open(QIODevice::ReadOnly));
    const QByteArray mp3 = realSound.readAll();
    folder.write("data/t/l0w2.mp3", mp3);
    folder.write("outside.mp3", mp3);
    folder.write("data/t/fake.mp3", fakeBytes);
    QVERIFY(mkfifo(folder.path("data/t/pipe.mp3").toLocal8Bit().constData(), 0644) == 0);
    QTemporaryDir outside;
    WriteFile(outside.filePath("away.mp3"), mp3);
    QVERIFY(symlink(outside.filePath("away.mp3").toLocal8Bit().constData(),
                    folder.path("data/t/away.mp3").toLocal8Bit().constData()) == 0);
    folder.write(kHostileLessonFile, LessonWith("data\\t\\l0w0.jpg", sound));
    folder.write("data/1/start.xml", ProgressFileBytes(kHostileLesson, 0, "danci"));
    RecordingSink boxes;
    TestWindows windows(TestWindows::Sound::Real);
    QVERIFY(boxes.errors.empty());

    QTest::mouseClick(Form2->Image3, Qt::LeftButton);
    QCOMPARE(WordIndex, 1);
    QCOMPARE(Form2->Label1->Caption(), std::string("two"));
    QCOMPARE(boxes.errors.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(boxes.errors[0]).contains(errorPart), boxes.errors[0].c_str());
    QVERIFY(Form2->MediaPlayer1->mode() != lexmoor::PlayerMode::Playing);

    QTest::mouseClick(Form2->Image3, Qt::LeftButton);
    QCOMPARE(WordIndex, 2);
    QCOMPARE(boxes.errors.size(), std::size_t(1));
}

// A large speaker picture (a valid JPEG of 20 MB) is read once: the refresh
// tick, every 300 ms while the trainer sits idle, finds the file unchanged.
void HostileTest::largeSpeakerPictureIsNotReadAtEveryTick() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {3});
    folder.write("data/img/laba.jpg", LargeJpeg(20 << 20));
    folder.write("data/1/start.xml", ProgressFileBytes(LessonPath(0), 0, "danci"));
    // A file changed in the last two seconds might change again unseen: it
    // is read each time until then.
    QThread::msleep(2100);
    RecordingSink boxes;
    TestWindows windows;
    Form2->show();
    windows.player->currentMode = lexmoor::PlayerMode::Stopped;
    Form2->Timer3->fire();
    const std::size_t reads = lexmoor::PictureFileReadsForTesting();
    for (int tick = 0; tick < 20; ++tick) Form2->Timer3->fire();
    QCOMPARE(lexmoor::PictureFileReadsForTesting(), reads);

    // Replaced by another picture: shown at the next tick.
    folder.write("data/img/laba.jpg", folder.read("data/img/laba2.jpg"));
    Form2->Timer3->fire();
    QCOMPARE(lexmoor::PictureFileReadsForTesting(), reads + 1);
    QCOMPARE(Form2->Image5->picture().size(), QImage(folder.path("data/img/laba2.jpg")).size());
    QVERIFY(boxes.errors.empty());
}

// A stored picture path of 6,000 characters: the box that names it fits the
// screen, its OK button on it, the path shortened in the middle.
void HostileTest::boxForAVeryLongPathFitsTheScreen() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {3});
    const QByteArray longPath = "data\\t\\" + QByteArray(6000, 'q') + "\\end.jpg";
    folder.write(kHostileLessonFile, LessonWith(longPath));
    folder.write("data/1/start.xml", ProgressFileBytes(kHostileLesson, 0, "danci"));
    std::unique_ptr<TestWindows> windows;
    const ShownBox box = WatchTheBox([&] { windows = std::make_unique<TestWindows>(); });

    QVERIFY(!box.place.isEmpty());
    QVERIFY2(box.screen.contains(box.place),
             qPrintable(QString("box %1 high").arg(box.place.height())));
    QVERIFY(box.screen.contains(box.okPlace));
    QVERIFY2(box.text.contains("data/t/qqq") && box.text.contains("qqq/end.jpg") &&
                 box.text.contains(QChar(0x2026)),
             qPrintable(box.text.right(200)));
    RecordingSink boxes;
    ExpectLessonStillOpens(boxes);
}

void HostileTest::leftoversOfEarlierSavesDoNotBlockTheSave_data() {
    QTest::addColumn<QString>("leftover");  // made at data/1/start.xml.saving
    QTest::newRow("folder") << "folder";
    QTest::newRow("link loop") << "link loop";
    QTest::newRow("stump of a file") << "file";
}

// Whatever an earlier run left at the temporary file's old name, closing the
// home window saves the progress and ends the run; the child is never kept
// in the program. The leftover, no file of ours, stays.
void HostileTest::leftoversOfEarlierSavesDoNotBlockTheSave() {
    QFETCH(QString, leftover);
    TempProgramFolder folder;
    WriteLessonPack(folder, {12});
    folder.write("data/1/start.xml", ProgressFileBytes(LessonPath(0), 3, "danci"));
    const QString saving = folder.path("data/1/start.xml.saving");
    if (leftover == "folder") QVERIFY(QDir().mkpath(saving + "/inside"));
    if (leftover == "link loop") QVERIFY(QFile::link(saving, saving));
    if (leftover == "file") folder.write("data/1/start.xml.saving", "<tarnvel><li");
    RecordingSink boxes;
    TestWindows windows;
    Form1->show();
    WordIndex = 5;

    Form1->close();
    QVERIFY(boxes.errors.empty());
    QVERIFY(Form1->isHidden());
    QCOMPARE(folder.read("data/1/start.xml"), ProgressFileBytes(LessonPath(0), 5, "danci"));
    QVERIFY(QFileInfo(saving).isSymLink() || QFileInfo::exists(saving));
}

QTEST_MAIN(HostileTest)
#include "test_hostile.moc"
