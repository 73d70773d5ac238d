// Start-up, the home window and the end of the program, through the real windows.

#include <unistd.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "AsUnprivilegedUser.h"
#include "FormsFixture.h"
#include "LessonPack.h"
#include "forms/game.h"
#include "forms/go.h"
#include "forms/main.h"

namespace {

// Each test lays out a temporary program folder, starts the real windows over it and checks the
// resulting globals, controls, recorded boxes and saved progress file. The order matters: the
// folder's files must be in place and the sink must exist before TestWindows is built, because
// building it runs the start-up that reads the files and may raise boxes. From then on the windows
// and the tests share LessonFile, WordIndex, WordCount and TrainerMode, which some tests set
// directly. Closing the home window writes that state back to data/1/start.xml, which several
// tests then compare byte for byte.
QByteArray Lesson0 = LessonPath(0);

// isVisible() would be false for a control whose window is not shown, and the trainer is still
// hidden after start-up. isHidden() tells of the control's own state, so the layout can be checked
// before the window opens.
bool Shown(QWidget* control) { return !control->isHidden(); }

// Picks item `index` of the home window's lesson list as a user would.
void ChooseLesson(int index) {
    // setCurrentIndex() alone does not emit activated(), which Qt keeps for a choice made by the
    // user. The signal is therefore emitted by hand, after the index is set, so that a handler
    // reading the current item finds the new one.
    Form1->ComboBox1->setCurrentIndex(index);
    emit Form1->ComboBox1->activated(index);
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name, which then runs once for each row. A failed QVERIFY or QCOMPARE
// returns from the function it stands in, so the locals are still destroyed in reverse order.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void goodProgressFileOpensSavedWord();
    void savedLessonThatCannotBeOpenedGivesWayToTheFirstLesson_data();
    void savedLessonThatCannotBeOpenedGivesWayToTheFirstLesson();
    void brokenProgressFileIsReportedAndDefaultsAreSaved_data();
    void brokenProgressFileIsReportedAndDefaultsAreSaved();
    void savedQuizModeOpensTheQuiz_data();
    void savedQuizModeOpensTheQuiz();
    void failingCatalogueEntryEndsTheLessonList();
    void missingCatalogueLeavesEmptyLessonList();
    void chooseCoursePictureTogglesTheLessonList();
    void choosingALessonOpensItsFirstWordSilently();
    void choosingAMissingLessonChangesOnlyPosition();
    void closingSavesProgressAndEndsTheRun();
    void unsavableProgressKeepsProgramRunning();
    void packFromAnotherComputerOpensWhateverTheLetterCase();
    void readOnlyProgressFileIsLeftAsItIs();
    void lessonListIsDrawnInTheMenuHighlightColour();
};

void StartupTest::goodProgressFileOpensSavedWord() {
    TempProgramFolder folder;
    // One number for each lesson, giving its count of words: {12} is a single lesson with word
    // indexes 0 to 11.
    WriteLessonPack(folder, {12});
    folder.write("data/1/start.xml", ProgressFileBytes(Lesson0, 3, "danci"));
    RecordingSink boxes;
    TestWindows windows;

    QVERIFY(boxes.errors.empty());
    QCOMPARE(LessonFile, Lesson0.toStdString());
    QCOMPARE(WordIndex, 3);
    QCOMPARE(WordCount, 12);
    QCOMPARE(TrainerMode, std::string("danci"));
    QCOMPARE(Form2->Label1->Caption(), WordName(0, 3).toStdString());
    // Only the file name is compared, so the test does not depend on where the temporary folder
    // lies or how the path to it is spelled.
    QVERIFY(QFileInfo(QString::fromStdString(Form2->Image2->loadedFile())).fileName() ==
            "l0w3.bmp");
    // The word layout, at its places; the quiz controls hidden; nothing heard.
    QCOMPARE(Form2->Image2->geometry(), QRect(263, 132, 600, 400));
    QCOMPARE(Form2->Image3->pos(), QPoint(611, 617));
    QCOMPARE(Form2->Image4->pos(), QPoint(335, 617));
    QCOMPARE(Form2->Image5->pos(), QPoint(273, 63));
    QCOMPARE(Form2->Label1->pos(), QPoint(386, 92));
    // The list's type is written out because pictures and labels are different classes, from which
    // the compiler could not deduce a common element type.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             Form2->Image6, Form2->Image13, Form2->Image14, Form2->Image15, Form2->Label2})
        QVERIFY(!Shown(hidden));
    QVERIFY(Shown(Form2->Image16));
    QVERIFY(windows.played.empty());
    QVERIFY(!Form2->Timer1->Enabled() && !Form2->Timer2->Enabled() && Form2->Timer3->Enabled());
    // Start and continue show the trainer as it stands.
    QVERIFY(Form2->isHidden());
    // Opening the trainer must not move the position: the word is still 3 afterwards, neither
    // reset to 0 nor advanced.
    QTest::mouseClick(Form1->Image2, Qt::LeftButton);
    QVERIFY(!Form2->isHidden());
    QCOMPARE(WordIndex, 3);
    Form2->Image16Click();
    QVERIFY(Form2->isHidden());
    Form1->Image3Click();
    QVERIFY(!Form2->isHidden());
    // So does Enter on the home window, once a press.
    Form2->Image16Click();
    // A Return marked as a repeat, as a held key sends it, must leave the trainer hidden. Only the
    // fresh press that follows may open it.
    TapKeyMarkedAsRepeat(Form1, Qt::Key_Return);
    QVERIFY(Form2->isHidden());
    TapKey(Form1, Qt::Key_Return);
    QVERIFY(!Form2->isHidden());
    // The pack's one lesson gives one entry, yet the field shows the prompt, because loading the
    // list does not choose anything.
    QCOMPARE(Form1->ComboBox1->count(), 1);
    QCOMPARE(Form1->ComboBox1->Text(), QString::fromUtf8(TForm1::kLessonListPrompt));
}

// The rows cover two kinds of failure: a path at which the pack has no file, and a file that
// exists but cannot be parsed. The quiz row makes sure that the saved mode is dropped along with
// the lesson.
void StartupTest::savedLessonThatCannotBeOpenedGivesWayToTheFirstLesson_data() {
    QTest::addColumn<QByteArray>("savedLesson");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("why");
    // A parent removed the lesson the child was on (in the quiz, too).
    QTest::newRow("removed") << QByteArray("data\\2\\lesson.xml") << QByteArray("danci")
                             << "Cannot open file";
    QTest::newRow("removed, in its quiz")
        << QByteArray("data\\2\\lesson.xml") << QByteArray("bijiao") << "Cannot open file";
    QTest::newRow("damaged") << LessonPath(1) << QByteArray("danci") << "lesson1.xml";
}

void StartupTest::savedLessonThatCannotBeOpenedGivesWayToTheFirstLesson() {
    QFETCH(QByteArray, savedLesson);
    QFETCH(QByteArray, mode);
    QFETCH(QString, why);
    TempProgramFolder folder;
    WriteLessonPack(folder, {12, 9});
    // The elements are never closed, so parsing fails. The file is damaged in every row, but only
    // the "damaged" row has it as the saved lesson. LessonPath() gives backslashes, which are
    // turned into slashes for the file system here.
    folder.write(QString(LessonPath(1)).replace('\\', '/'), "<dancibiao><danci>");
    // Word 8 would also be a valid index in the twelve-word first lesson, so finding WordIndex at
    // 0 later proves a real reset and not merely a range check.
    folder.write("data/1/start.xml", ProgressFileBytes(savedLesson, 8, mode));
    RecordingSink boxes;
    TestWindows windows;

    // One box, in the program's words, naming the file and why.
    QVERIFY2(boxes.errors.empty(), boxes.errors.empty() ? "" : boxes.errors.front().c_str());
    QCOMPARE(boxes.messages.size(), std::size_t(1));
    const QString said = QString::fromStdString(boxes.messages[0]);
    QVERIFY2(said.startsWith(QString::fromUtf8("上次学习的课程打不开, 现在从第一课开始: ") +
                             savedLesson),
             boxes.messages[0].c_str());
    QVERIFY2(said.contains(why), boxes.messages[0].c_str());
    // The first lesson at its first word, laid out, without a stray mark.
    QCOMPARE(LessonFile, Lesson0.toStdString());
    QCOMPARE(WordIndex, 0);
    QCOMPARE(WordCount, 12);
    QCOMPARE(TrainerMode, std::string("danci"));
    QCOMPARE(Form2->Label1->Caption(), WordName(0, 0).toStdString());
    QCOMPARE(Form2->Image2->geometry(), QRect(263, 132, 600, 400));
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{Form2->Image13, Form2->Image14, Form2->Label2})
        QVERIFY(!Shown(hidden));
    QVERIFY(windows.played.empty());
    // NEXT goes on in it.
    Form1->Image3Click();
    // The position moves from 0 to 1 and exactly one sound is played, so the fallback lesson works
    // in full and its first word stayed silent.
    Form2->Image3Click();
    QCOMPARE(WordIndex, 1);
    QCOMPARE(windows.played.size(), std::size_t(1));
}

// The rows fail at successive stages: no file, text that does not parse, a root without an entry,
// and an entry with a bad number. In the last one the mode has already been taken over when the
// number fails, so "danci" is expected there and an empty mode in the others.
void StartupTest::brokenProgressFileIsReportedAndDefaultsAreSaved_data() {
    QTest::addColumn<QByteArray>("progress");  // empty: no file at all
    QTest::addColumn<QString>("errorPart");
    QTest::addColumn<QString>("mode");  // TrainerMode after the failed start
    QTest::newRow("missing") << QByteArray() << "start.xml"
                             << "";
    QTest::newRow("not xml") << QByteArray("<tarnvel><list>") << "start.xml"
                             << "";
    QTest::newRow("no entry") << QByteArray("<tarnvel/>") << "List index out of bounds (0)"
                              << "";
    // Only the opening tag and the digit are replaced, so the XML stays well formed and the
    // failure comes from converting "x1" to a number.
    QTest::newRow("word not a number")
        << ProgressFileBytes(Lesson0, 0, "danci").replace("<wordnum>0", "<wordnum>x1")
        << "'x1' is not a valid integer value"
        << "danci";
}

void StartupTest::brokenProgressFileIsReportedAndDefaultsAreSaved() {
    QFETCH(QByteArray, progress);
    QFETCH(QString, errorPart);
    QFETCH(QString, mode);
    TempProgramFolder folder;
    WriteLessonPack(folder, {12});
    // An empty value stands for a missing file, not an empty one, so the file is removed instead
    // of being written with no bytes.
    if (progress.isEmpty())
        folder.remove("data/1/start.xml");
    else
        folder.write("data/1/start.xml", progress);
    RecordingSink boxes;
    TestWindows windows;

    QCOMPARE(boxes.errors.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(boxes.errors[0]).contains(errorPart), boxes.errors[0].c_str());
    QCOMPARE(QString::fromStdString(TrainerMode), mode);
    // Even in the row whose mode was read, the lesson and the word stay unset, so no lesson is
    // half opened.
    QVERIFY(LessonFile.empty());
    QCOMPARE(WordIndex, 0);
    // The trainer keeps its design arrangement.
    QCOMPARE(Form2->Image2->pos(), QPoint(264, 178));
    QCOMPARE(Form2->Label1->Caption(), std::string("Word"));
    QVERIFY(Shown(Form2->Image13) && Shown(Form2->Image14) && Shown(Form2->Image16));

    // Closing must succeed without a second error box and write a complete default file, although
    // LessonFile is empty and, in three rows, TrainerMode is too. This also replaces the broken
    // file, so the next start does not meet it again.
    Form1->close();
    QVERIFY(boxes.errors.size() == 1);
    QCOMPARE(folder.read("data/1/start.xml"), ProgressFileBytes("data\\1\\1.xml", 0, "danci"));
}

// Both rows save the quiz mode and differ in the word. At word 8 a quiz can stand and is set up;
// at word 10 it cannot, so nothing is pending and slot 1 keeps its top of 178 instead of moving to
// 132.
void StartupTest::savedQuizModeOpensTheQuiz_data() {
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("asked");  // the quiz starts afresh
    QTest::addColumn<int>("slot1Top");
    QTest::newRow("at a boundary") << 8 << true << 132;
    // A damaged progress file: no quiz could stand there, so only its layout
    // is made, the tops of slot 1 those of the design.
    QTest::newRow("off a boundary") << 10 << false << 178;
}

void StartupTest::savedQuizModeOpensTheQuiz() {
    QFETCH(int, word);
    QFETCH(bool, asked);
    QFETCH(int, slot1Top);
    TempProgramFolder folder;
    WriteLessonPack(folder, {12});
    folder.write("data/1/start.xml", ProgressFileBytes(Lesson0, word, "bijiao"));
    RecordingSink boxes;
    TestWindows windows;

    QVERIFY(boxes.errors.empty());
    QCOMPARE(TrainerMode, std::string("bijiao"));
    // The pending digits are the same offsets by which the four slots look back from the current
    // word. Off a boundary the string stays empty.
    QCOMPARE(QuizPending, std::string(asked ? "8642" : ""));
    QVERIFY(!Form2->Timer2->Enabled());  // not while the home window is in front
    // Slots show the words 8, 6, 4 and 2 back in a two-by-two grid.
    QCOMPARE(Form2->Label1->Caption(), WordName(0, word - 8).toStdString());
    QCOMPARE(Form2->Label2->Caption(), WordName(0, word - 6).toStdString());
    QCOMPARE(Form2->Label3->Caption(), WordName(0, word - 4).toStdString());
    QCOMPARE(Form2->Label4->Caption(), WordName(0, word - 2).toStdString());
    QCOMPARE(Form2->Image2->geometry(), QRect(100, slot1Top, 300, 200));
    QCOMPARE(Form2->Image6->geometry(), QRect(430, 132, 300, 200));
    QCOMPARE(Form2->Image7->geometry(), QRect(100, 400, 300, 200));
    QCOMPARE(Form2->Image8->geometry(), QRect(430, 400, 300, 200));
    QVERIFY(Form2->Image2->Stretch() && !Form2->Image2->AutoSize());
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             Form2->Image1, Form2->Image9, Form2->Image10, Form2->Image11, Form2->Image13,
             Form2->Image14, Form2->Image15})
        QVERIFY(!Shown(hidden));
    QVERIFY(Shown(Form2->Image3) && Shown(Form2->Image4) && Shown(Form2->Image12));
    QCOMPARE(Form2->Image5->Top(), 17);
    QVERIFY(windows.played.empty());

    // The first question comes two seconds after the trainer appears.
    Form1->Image3Click();
    // Showing the trainer starts the timer only if a quiz is pending. In the other row it must
    // stay off, since there is no question to ask.
    QCOMPARE(Form2->Timer2->Enabled(), asked);
}

void StartupTest::failingCatalogueEntryEndsTheLessonList() {
    TempProgramFolder folder;
    // The XML comment is the third child of the root and has no title, so reading it as an entry
    // fails. "One" and "Two" are already in the list and stay there, while "Four" is never
    // reached.
    folder.write("data/1/part.xml",
                 "<c><e><title>One</title></e><e><title>Two</title></e><!-- x -->"
                 "<e><title>Four</title></e></c>");
    RecordingSink boxes;
    TestWindows windows;

    QCOMPARE(boxes.errors.size(), std::size_t(1));
    QCOMPARE(Form1->ComboBox1->count(), 2);
    QCOMPARE(Form1->ComboBox1->itemText(1), QString("Two"));
    // No entry is current, so the prompt is free text in the editable field and not an item that
    // could be chosen.
    QCOMPARE(Form1->ComboBox1->currentIndex(), -1);
    QCOMPARE(Form1->ComboBox1->Text(), QString::fromUtf8(TForm1::kLessonListPrompt));
}

void StartupTest::missingCatalogueLeavesEmptyLessonList() {
    TempProgramFolder folder;
    folder.remove("data/1/part.xml");
    RecordingSink boxes;
    TestWindows windows;

    QCOMPARE(boxes.errors.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(boxes.errors[0]).contains("part.xml"));
    QCOMPARE(Form1->ComboBox1->count(), 0);
    // The failure in the home window's list must not stop start-up: the other two windows are
    // still created.
    QVERIFY(Form2 != nullptr && Form3 != nullptr);
}

void StartupTest::chooseCoursePictureTogglesTheLessonList() {
    TempProgramFolder folder;
    RecordingSink boxes;
    TestWindows windows;
    Form1->show();
    QVERIFY(!Shown(Form1->ComboBox1));
    QTest::mouseClick(Form1->Image4, Qt::LeftButton);
    QVERIFY(Shown(Form1->ComboBox1));
    // The field has to be editable, because a prompt that is not one of the items could not be
    // shown as its text otherwise.
    QVERIFY(Form1->ComboBox1->isEditable());
    QCOMPARE(Form1->ComboBox1->currentText(), QString::fromUtf8(TForm1::kLessonListPrompt));
    QTest::mouseClick(Form1->Image4, Qt::LeftButton);
    QVERIFY(!Shown(Form1->ComboBox1));
    QVERIFY(!Shown(Form1->Button1));
}

void StartupTest::choosingALessonOpensItsFirstWordSilently() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {12, 5});
    // Word 9 lies beyond the second lesson, whose last index is 4. Carrying the old position over
    // would point outside it, so WordIndex has to become 0 together with the change of lesson.
    folder.write("data/1/start.xml", ProgressFileBytes(Lesson0, 9, "danci"));
    RecordingSink boxes;
    TestWindows windows;
    // Auto-play is switched on directly, so the later check shows that choosing a lesson leaves
    // the timer running.
    Form2->Timer1->setEnabled(true);

    Form1->Image4Click();
    ChooseLesson(1);

    QVERIFY(boxes.errors.empty() && boxes.messages.empty());
    QCOMPARE(LessonFile, LessonPath(1).toStdString());
    QCOMPARE(WordIndex, 0);
    QCOMPARE(WordCount, 5);
    QCOMPARE(TrainerMode, std::string("danci"));
    QCOMPARE(Form2->Label1->Caption(), WordName(1, 0).toStdString());
    QVERIFY(!Form2->isHidden());
    QVERIFY(windows.played.empty());
    QVERIFY(Form2->Timer1->Enabled());  // auto-play goes on in the new lesson
    QVERIFY(Shown(Form1->ComboBox1));
}

void StartupTest::choosingAMissingLessonChangesOnlyPosition() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {12, 5});
    folder.write("data/1/start.xml", ProgressFileBytes(Lesson0, 9, "danci"));
    // The catalogue still lists the lesson, so it can be picked, but its file is gone by the time
    // it is opened.
    folder.remove("data/t/lesson1.xml");
    RecordingSink boxes;
    TestWindows windows;

    ChooseLesson(1);

    QCOMPARE(boxes.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(boxes.messages[0]).contains(LessonPath(1)));
    // The old lesson stays open but its position goes from 9 to 0, and that pair is what closing
    // then saves. The trainer is not brought up either.
    QCOMPARE(LessonFile, Lesson0.toStdString());
    QCOMPARE(WordIndex, 0);
    QVERIFY(Form2->isHidden());
    Form1->close();
    QCOMPARE(folder.read("data/1/start.xml"), ProgressFileBytes(Lesson0, 0, "danci"));
}

void StartupTest::closingSavesProgressAndEndsTheRun() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {12});
    folder.write("data/1/start.xml", ProgressFileBytes(Lesson0, 3, "danci"));
    RecordingSink boxes;
    {
        // The inner block destroys the first set of windows before the second is built. Both sets
        // use the same globals, such as Form1 and Form2, so they must not exist together.
        TestWindows windows;
        // The state is set directly instead of being reached by clicks: closing has to save what
        // the globals hold at that moment, not what was loaded at start-up.
        WordIndex = 8;
        TrainerMode = "bijiao";
        QTest::mouseClick(Form1->Image10, Qt::LeftButton);
        QVERIFY(boxes.errors.empty());
        QVERIFY(Form1->isHidden());
    }
    QCOMPARE(folder.read("data/1/start.xml"), ProgressFileBytes(Lesson0, 8, "bijiao"));
    // The next start resumes there.
    TestWindows again;
    QCOMPARE(WordIndex, 8);
    QCOMPARE(TrainerMode, std::string("bijiao"));
}

void StartupTest::unsavableProgressKeepsProgramRunning() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {12});
    const QByteArray before = ProgressFileBytes(Lesson0, 3, "danci");
    folder.write("data/1/start.xml", before);
    RecordingSink boxes;
    TestWindows windows;
    Form1->show();
    WordIndex = 5;

    // A read-only data folder; root writes anyway, so there the file's place
    // is taken by a folder instead, which no save can replace.
    const bool root = geteuid() == 0;
    if (root) {
        // The file goes first, because mkpath() cannot make a folder where a file of that name
        // stands. The inner "keep" folder makes the new one non-empty, so it can be neither
        // overwritten as a file nor replaced by a rename.
        folder.remove("data/1/start.xml");
        QDir().mkpath(folder.path("data/1/start.xml/keep"));
    } else {
        // Without write permission on the folder no entry can be created, renamed or removed in
        // it, while read and execute still let the test list it and read its files.
        QFile::setPermissions(folder.path("data/1"),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    Form1->close();
    QCOMPARE(boxes.errors.size(), std::size_t(1));
    QVERIFY(!Form1->isHidden());
    if (!root) {
        QCOMPARE(folder.read("data/1/start.xml"), before);
        // The count must equal that of the sample data, which shows that the failed save left no
        // extra file behind.
        QCOMPARE(QDir(folder.path("data/1")).entryList(QDir::Files).size(),
                 QDir(LEXMOOR_SAMPLE_DATA "/1").entryList(QDir::Files).size());
        // Write permission is given back before the temporary folder goes out of scope, as its
        // entries could not be deleted without it.
        QFile::setPermissions(folder.path("data/1"), QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner);
    } else {
        // The folder named start.xml is not counted, since only files are listed. A result of 0
        // therefore means that no partly written file, hidden or not, was left beside it.
        QCOMPARE(QDir(folder.path("data/1"))
                     .entryList(QDir::Files | QDir::Hidden)
                     .filter("start")
                     .size(),
                 0);
    }
    QCOMPARE(WordIndex, 5);
}

// A progress file marked read-only in a writable folder: the close fails as
// a direct write would, with the error box, and the program runs on with the
// file as it was. Root, whom no permission stops, is refused all the same.
void StartupTest::readOnlyProgressFileIsLeftAsItIs() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {12});
    const QByteArray before = ProgressFileBytes(Lesson0, 3, "danci");
    folder.write("data/1/start.xml", before);
    QVERIFY(QFile::setPermissions(folder.path("data/1/start.xml"),
                                  QFileDevice::ReadOwner | QFileDevice::ReadOther));
    RecordingSink boxes;
    TestWindows windows;
    Form1->show();
    WordIndex = 5;
    // The check runs twice, so it compares the number of boxes with the count before its own close
    // instead of with a fixed number. It also requires the window to stay open, the bytes to be
    // unchanged and no other file to begin with "start.xml".
    const auto closeIsRefused = [&] {
        const std::size_t boxesBefore = boxes.errors.size();
        Form1->close();
        QCOMPARE(boxes.errors.size(), boxesBefore + 1);
        QVERIFY2(
            QString::fromStdString(boxes.errors.back()).contains("start.xml': Permission denied"),
            boxes.errors.back().c_str());
        QVERIFY(!Form1->isHidden());
        QCOMPARE(folder.read("data/1/start.xml"), before);
        QCOMPARE(QDir(folder.path("data/1")).entryList({"start.xml*"}, QDir::Files | QDir::Hidden),
                 QStringList{"start.xml"});
    };
    closeIsRefused();
    // A failed check inside the lambda returns only from the lambda. Without this test the
    // function would carry on and repeat the close after a failure.
    if (QTest::currentTestFailed()) return;
    // Declared last, so it is destroyed first: the change of user ends before the windows and the
    // folder are taken down.
    lexmoor::testing::AsUnprivilegedUser user(folder.path().toStdString());
    // The first refusal has already been checked under the current user, so only the second half
    // is skipped where the user cannot be changed.
    if (!user.bound()) QSKIP("cannot become an unprivileged user");
    closeIsRefused();
}

namespace {

// How many pixels of a widget's picture are near a colour.
int PixelsNear(QWidget* widget, const QColor& colour) {
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The differences of the three channels are added and must stay below 40, which lets
            // slightly blended text edges count. Against black, a grey of 13 in each channel gives
            // 39 and counts; a grey of 14 gives 42 and does not.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                40)
                ++count;
        }
    return count;
}

}  // namespace

// The lesson list's text, in the field and in the dropped-down list, is drawn
// in the system's menu-highlight colour, not in black.
void StartupTest::lessonListIsDrawnInTheMenuHighlightColour() {
    TempProgramFolder folder;
    RecordingSink boxes;
    TestWindows windows;
    Form1->show();
    QTest::mouseClick(Form1->Image4, Qt::LeftButton);
    // The window has to be on screen before its field is grabbed and its pixels are counted.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    // If the highlight were black, the later demand for no black pixels would contradict the one
    // for highlighted text, so the theme is checked first.
    QVERIFY(highlight != QColor(Qt::black));

    QLineEdit* field = Form1->ComboBox1->lineEdit();
    QCOMPARE(field->palette().color(QPalette::Text), highlight);
    field->clearFocus();  // no text cursor in the picture
    // The palette check only shows which colour was set. Counting pixels shows that the text is
    // really painted with it, and that none of it is left near black.
    QVERIFY(PixelsNear(field, highlight) > 0);
    QCOMPARE(PixelsNear(field, Qt::black), 0);

    Form1->ComboBox1->showPopup();
    QAbstractItemView* list = Form1->ComboBox1->view();
    // The dropped-down list is a window of its own, so it needs its own wait.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    QCOMPARE(list->palette().color(QPalette::Text), highlight);
    // The first item is not the current one, so it is not drawn highlighted.
    const QRect item = list->visualRect(Form1->ComboBox1->model()->index(1, 0));
    // The catalogue needs at least two entries: row 1 is the second one, and a missing row would
    // give an empty rectangle with nothing to examine.
    QVERIFY(!item.isEmpty());
    // visualRect() is given in the viewport's coordinates, so the viewport is grabbed and not the
    // list with its frame.
    const QImage rows = list->viewport()->grab(item).toImage();
    // One pixel of exactly the highlight colour is enough, and both loops stop there. Blended edge
    // pixels do not match, but the solid part of a stroke does.
    bool coloured = false;
    for (int y = 0; y < rows.height() && !coloured; ++y)
        for (int x = 0; x < rows.width() && !coloured; ++x)
            coloured = rows.pixelColor(x, y) == highlight;
    QVERIFY(coloured);
    Form1->ComboBox1->hidePopup();
}

// Made where letter case does not count: the files are named in capitals,
// the lesson file stores them in small letters.
void StartupTest::packFromAnotherComputerOpensWhateverTheLetterCase() {
    TempProgramFolder folder;
    WriteLessonPack(folder, {10});
    folder.write("data/1/start.xml", ProgressFileBytes(Lesson0, 3, "danci"));
    QDir pack(folder.path("data"));
    QVERIFY(pack.rename("t", "T"));
    QDir lesson(folder.path("data/T"));
    // entryList() returns a finished list of names, so renaming the files during the loop does not
    // disturb it. Files beginning with "lesson" keep their names; the pictures and sounds go from,
    // say, l0w3.bmp to L0W3.BMP.
    for (const QString& name : lesson.entryList(QDir::Files)) {
        if (!name.startsWith("lesson")) QVERIFY(lesson.rename(name, name.toUpper()));
    }
    RecordingSink boxes;
    TestWindows windows;
    QVERIFY2(boxes.errors.empty(), boxes.errors.empty() ? "" : boxes.errors.front().c_str());
    QCOMPARE(Form2->Label1->Caption(), WordName(0, 3).toStdString());
    QCOMPARE(QFileInfo(QString::fromStdString(Form2->Image2->loadedFile())).fileName(),
             QString("L0W3.BMP"));
    QTest::mouseClick(Form2->Image3, Qt::LeftButton);
    QCOMPARE(Form2->Label1->Caption(), WordName(0, 4).toStdString());
    // The path played has the spelling found on disk, both for the folder and for the file, and
    // not the small letters that the lesson stores.
    QCOMPARE(windows.played, std::vector<std::string>{"data\\T\\L0W4.MP3"});
    QVERIFY(boxes.errors.empty());
}

// QTEST_MAIN supplies main() and creates the application object before any test runs, which the
// widgets need. The .moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
