// The parents' window's pages on the offscreen platform, with the tools'
// real engine underneath: names marked as the maker refuses them, a lesson
// saved here equal to the one the command-line maker makes, a cancelled or
// closed making that leaves the pack as it was, removal of a made and of a
// shipped lesson, the review lesson with and without a record, the report.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>

#include "ReportPack.h"
#include "ToolRun.h"
#include "WordNameCases.h"
#include "packtools/Translations.h"
#include "parents/LessonsPage.h"
#include "parents/NewLessonPage.h"
#include "parents/ParentsWindow.h"
#include "parents/ReportSummaryPage.h"
#include "parents/ReviewPage.h"
#include "parents/WordTable.h"
#include "toolkit/ProgramFolder.h"

namespace {

using parents::ParentsWindow;

// Drives the real parents' window by its buttons, fields and keys, on packs in temporary folders,
// and checks both what it shows and what it leaves on disk. Work started by a click goes on while
// events are processed, so the tests click, wait with WaitFor for a visible sign that it is done,
// and only then look at the files. Snapshots of a folder, taken before and after or from two
// packs, show whether anything changed. Where the command-line tools do the same job, their result
// is the measure for the window's.
constexpr int kLongWaitMs = 90'000;

// Runs the window's events until `condition` holds; false when it never did.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kLongWaitMs) {
    // The condition is tested before the clock, so one that already holds returns true without any
    // event being processed. The events must be run here because the test occupies the window's
    // own thread; the short sleep keeps the loop from using a whole processor.
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Searches all levels below root and needs the whole label to be equal. The result is null when no
// button has that text.
QPushButton* ButtonNamed(QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// Takes the title from the accessible text, not from the text the item displays.
QStringList Titles(const QListWidget* list) {
    QStringList titles;
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->data(Qt::AccessibleTextRole).toString();
    return titles;
}

// The window on a program folder given as it is, as `lexmoor-parents FOLDER`.
std::unique_ptr<ParentsWindow> WindowOn(const QString& folder) {
    const std::string appDir = folder.toStdString() + "/";
    // The folder is passed with its closing slash, twice. The empty second member means there is
    // no refusal, in contrast to the last-but-one test, which fills it in.
    auto window = std::make_unique<ParentsWindow>(parents::Pack{{appDir, appDir}, {}});
    window->show();
    // The list may fill only after the window is shown. This is an EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(WaitFor([&] { return window->lessonsPage()->list()->count() > 0; }));
    return window;
}

class PictureFolder {
public:
    // A picture of a plain colour; `recorded`: a recording beside it.
    void picture(const QString& word, int width, int height, bool recorded) {
        QImage image(width, height, QImage::Format_RGB32);
        // The remainder is 0 to 35, so the hue is a multiple of 10 from 0 to 350 and stays inside
        // the range QColor accepts.
        image.fill(QColor::fromHsv((qHash(word) % 36) * 10, 200, 220));
        // Something for a JPEG to work on.
        for (int y = 0; y < height; y += 7) image.setPixel((y * 13) % width, y, qRgb(0, 0, 0));
        ASSERT_TRUE(image.save(dir_.filePath(word + ".png"), "PNG"));
        // The recording belongs to the picture by having the same base name, such as cup.png and
        // cup.mp3.
        if (recorded) QFile::copy(LEXMOOR_TEST_SOUNDS "/short.mp3", dir_.filePath(word + ".mp3"));
    }
    QString path() const { return dir_.path(); }

private:
    // Deletes the folder with its pictures when the object ends, so a PictureFolder has to outlive
    // the making that reads from it.
    QTemporaryDir dir_;
};

// Opens the new lesson page on `folder` and waits for its rows.
void OpenNewLesson(ParentsWindow& window, const QString& folder) {
    window.openNewLesson(folder);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(WaitFor([&] { return window.newLessonPage()->rows() > 0; }));
}

void Save(ParentsWindow& window, const QString& title) {
    window.newLessonPage()->findChild<QLineEdit*>("title")->setText(title);
    QPushButton* save = ButtonNamed(window.newLessonPage(), "保存");
    // The button becomes usable only when the page accepts the title and the rows. Clicking a
    // disabled button does nothing, so without this wait the test could go on with no making
    // started. The function does not wait for the making to end; callers do that by the sign they
    // need.
    ASSERT_TRUE(WaitFor([&] { return save->isEnabled(); }));
    save->click();
}

// Clicks the button of the box that comes up next.
void AnswerTheNextBox(const QString& button) {
    // Has to be called before the click that brings up the box, because that click may not return
    // until the box is closed. The timer goes on firing in the box's own event loop, looks every
    // 10 ms, and deletes itself once it has found a box.
    auto* looking = new QTimer;
    QObject::connect(looking, &QTimer::timeout, [looking, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Stopped before the click, so that events processed while the box closes cannot bring the
        // timer here a second time.
        looking->stop();
        looking->deleteLater();
        ButtonNamed(box, button)->click();
    });
    looking->start(10);
}

TEST(ParentsWindow, NamesAreMarkedWithTheReasonTheMakerGives) {
    ReportPack pack;
    PictureFolder folder;
    int number = 0;
    for (const WordNameCase& name : kWordNameCases) {
        (void)name;
        // Gives worda, wordb and so on: one picture, and so one row, for each case. The names
        // under test are typed into the rows afterwards, as some of them would be refused or
        // awkward as file names.
        folder.picture(QString("word%1").arg(QChar('a' + number++)), 60, 40, true);
    }
    const auto window = WindowOn(pack.folder());
    OpenNewLesson(*window, folder.path());
    parents::NewLessonPage* page = window->newLessonPage();
    auto* table = page->findChild<QTableWidget*>("words");
    ASSERT_EQ(page->rows(), static_cast<int>(std::size(kWordNameCases)));

    for (int row = 0; row < page->rows(); ++row)
        table->item(row, parents::WordTable::Word)->setText(kWordNameCases[row].name);
    for (int row = 0; row < page->rows(); ++row) {
        const WordNameCase& name = kWordNameCases[row];
        const QString said = QString(
                                 "\"%1\" is no English word (letters, with single spaces, "
                                 "hyphens or apostrophes between them)")
                                 .arg(QString::fromUtf8(name.name));
        // No events are processed between setText and this call, so the page has to have its
        // verdict ready at once. A name that is taken has an empty problem; a refused one is
        // quoted in the message exactly as typed.
        EXPECT_EQ(page->rowProblem(row), name.taken ? QString() : said) << name.name;
    }
    EXPECT_FALSE(ButtonNamed(page, "保存")->isEnabled());

    // One word twice, whatever its letter case: both rows say so.
    table->item(0, parents::WordTable::Word)->setText("Apple");
    table->item(1, parents::WordTable::Word)->setText("apple");
    for (const int row : {0, 1}) {
        EXPECT_TRUE(page->rowProblem(row).startsWith("Two pictures for the word"))
            << page->rowProblem(row).toStdString();
    }
}

TEST(ParentsWindow, TheMakersMessagesReachTheWindowInChinese) {
    // Comes before SpeakChinese, which looks for its translations in the program folder. The
    // setting is global, so the end of the test clears it again.
    lexmoor::SetProgramFolderForTesting(LEXMOOR_APP_DIR "/");
    ASSERT_TRUE(packtools::SpeakChinese());
    ReportPack pack;
    PictureFolder folder;
    folder.picture("apple", 60, 40, true);
    const auto window = WindowOn(pack.folder());
    OpenNewLesson(*window, folder.path());
    // The digit is what makes this name wrong; a single space between words is allowed.
    window->newLessonPage()->findChild<QTableWidget*>("words")->item(0, 1)->setText("2 apples");
    EXPECT_EQ(window->newLessonPage()->rowProblem(0),
              QString::fromUtf8("「2 apples」不是英语单词（只能是英文字母，中间可以有单个空格、"
                                "连字符或撇号）"));
    lexmoor::SetProgramFolderForTesting({});
}

// The same folder and title give the same files, lesson file, catalogue
// entry and list of made lessons, byte for byte.
TEST(ParentsWindow, ALessonSavedHereIsTheOneTheCommandLineMakes) {
    ReportPack byWindow;
    ReportPack byCommandLine;
    PictureFolder folder;
    // One word comes with a recording and two without, so the comparison covers both ways a word
    // gets its sound. The three sizes differ as well.
    folder.picture("cup", 800, 500, true);
    folder.picture("lamp", 600, 400, false);
    folder.picture("sun", 300, 300, false);
    const QString title = QString::fromUtf8("第九课 家里的东西");

    const ToolRun made =
        RunLesson({"new", "--title", title, "--from", folder.path(), byCommandLine.folder()});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();

    const auto window = WindowOn(byWindow.folder());
    OpenNewLesson(*window, folder.path());
    Save(*window, title);
    // The title appearing in the lesson list is the sign that the making has finished; the files
    // are compared only after that.
    ASSERT_TRUE(WaitFor([&] { return Titles(window->lessonsPage()->list()).contains(title); }));
    EXPECT_EQ(window->currentPage(), window->lessonsPage());
    EXPECT_TRUE(window->saying()->text().contains(title));

    const QMap<QString, QByteArray> windowFiles = Snapshot(byWindow.folder());
    const QMap<QString, QByteArray> commandLineFiles = Snapshot(byCommandLine.folder());
    // Compares the sets of file names first, so a file that only the window made is noticed. The
    // loop below walks the command line's files and would miss it.
    EXPECT_EQ(windowFiles.keys(), commandLineFiles.keys());
    for (const QString& file : commandLineFiles.keys())
        EXPECT_EQ(windowFiles.value(file), commandLineFiles.value(file)) << file.toStdString();
    // Two packs left unchanged would also be equal; this shows that a lesson was really added.
    EXPECT_TRUE(windowFiles.contains("data/2/lesson.xml"));
}

// Big pictures, all spoken: the making takes long enough to be stopped
// part-way, by 取消 or by closing the window.
class StoppedPartWay : public ::testing::TestWithParam<bool> {};

TEST_P(StoppedPartWay, LeavesThePackAsItWas) {
    const bool byClosing = GetParam();
    ReportPack pack;
    PictureFolder folder;
    // None of the eight words has a recording, so each needs its speech made as well as a picture
    // of 2400 by 1800 scaled.
    for (const char* word : {"ant", "bee", "cow", "dog", "egg", "fox", "gnu", "hen"})
        folder.picture(word, 2400, 1800, false);
    // Taken before the window opens, so anything the window itself might write on opening counts
    // as a change too.
    const QMap<QString, QByteArray> before = Snapshot(pack.folder());

    const auto window = WindowOn(pack.folder());
    OpenNewLesson(*window, folder.path());
    Save(*window, "Farm");
    auto* bar = window->newLessonPage()->findChild<QProgressBar*>();
    // A value of 1 means that part of the work is already done. Stopping earlier could pass
    // without anything having to be undone.
    ASSERT_TRUE(WaitFor([&] { return bar->isVisible() && bar->value() >= 1; }));
    if (byClosing) {
        window->close();
        // The window may stay visible after close until the making has stopped, so the test waits
        // for it to disappear instead of checking at once.
        ASSERT_TRUE(WaitFor([&] { return !window->isVisible(); }));
    } else {
        ButtonNamed(window->newLessonPage(), "取消")->click();
        ASSERT_TRUE(WaitFor([&] { return !window->newLessonPage()->working(); }));
        EXPECT_EQ(window->currentPage(), window->newLessonPage());
    }
    // The engine has to be idle before the comparison; files still being written or removed would
    // make the snapshot meaningless.
    EXPECT_FALSE(window->engine().busy());
    EXPECT_EQ(Snapshot(pack.folder()), before);
}

// The parameter false stops by the button and true by closing the window; the lambda turns them
// into readable test names.
INSTANTIATE_TEST_SUITE_P(ParentsWindow, StoppedPartWay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ByClosing" : "ByCancel"; });

TEST(ParentsWindow, RemovesAMadeLessonWithItsFilesAndAShippedOneOnlyFromTheList) {
    ReportPack pack;
    PictureFolder folder;
    folder.picture("cup", 60, 40, true);
    ASSERT_EQ(
        RunLesson({"new", "--title", "Mine", "--from", folder.path(), pack.folder()}).exitCode, 0);
    const auto window = WindowOn(pack.folder());
    QListWidget* list = window->lessonsPage()->list();
    // A new lesson is appended to the catalogue, so everything but the last title is what the pack
    // came with. The list is used below to check the order as well as the content.
    const QStringList shipped = Titles(list).mid(0, list->count() - 1);
    ASSERT_EQ(Titles(list).last(), "Mine");

    list->setCurrentRow(list->count() - 1);
    AnswerTheNextBox("删除");
    ButtonNamed(window->lessonsPage(), "删除课程")->click();
    ASSERT_TRUE(WaitFor([&] { return !Titles(list).contains("Mine"); }));
    // A made lesson has a folder of its own, and removal takes that folder away with it.
    EXPECT_FALSE(QFileInfo::exists(pack.folder() + "/data/2"));
    EXPECT_EQ(Titles(list), shipped);

    // A shipped lesson, by the Delete key: out of the list, its files kept,
    // and back in its place with 恢复随附课程.
    const QString second = shipped[1];
    // Taken before the removal. The files of the shipped lessons have to be the same after the
    // lesson was taken out and put back.
    const QMap<QString, QByteArray> lessonFiles = Snapshot(pack.folder() + "/data/1");
    list->setCurrentRow(1);
    list->setFocus();
    AnswerTheNextBox("删除");
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Sent straight to the list, so the test does not depend on the platform handing keyboard
    // focus to the window.
    QApplication::sendEvent(list, &del);
    ASSERT_TRUE(WaitFor([&] { return !Titles(list).contains(second); }));
    EXPECT_TRUE(window->saying()->text().contains("its files stay"))
        << window->saying()->text().toStdString();
    ButtonNamed(window->lessonsPage(), "恢复随附课程")->click();
    // Compares the whole list in order: the lesson must return to second place, not to the end.
    ASSERT_TRUE(WaitFor([&] { return Titles(list) == shipped; }));
    const QMap<QString, QByteArray> after = Snapshot(pack.folder() + "/data/1");
    for (const QString& file : lessonFiles.keys()) {
        // part.xml is the catalogue, which both the removal and the restoring write anew, so its
        // bytes may differ. Every other file that was there must be unchanged.
        if (file == "part.xml") continue;
        EXPECT_EQ(after.value(file), lessonFiles.value(file)) << file.toStdString();
    }
}

TEST(ParentsWindow, TheReviewLessonIsShownFirstAndMadeOnlyFromARecord) {
    ReportPack pack;
    const auto window = WindowOn(pack.folder());
    const QMap<QString, QByteArray> before = Snapshot(pack.folder());
    ButtonNamed(window->lessonsPage(), "生成复习课")->click();
    parents::ReviewPage* review = window->reviewPage();
    QPushButton* make = ButtonNamed(review, "制作复习课");
    // The make button is disabled while planning is still going on, too. Only with the engine idle
    // and the back button usable does a disabled button mean that there is nothing to make.
    ASSERT_TRUE(WaitFor([&] {
        return review->findChildren<QLabel*>().size() > 0 &&
               ButtonNamed(review, "返回")->isEnabled() && !window->engine().busy();
    }));
    EXPECT_FALSE(make->isEnabled());
    bool toldNoRecord = false;
    for (const QLabel* label : review->findChildren<QLabel*>())
        toldNoRecord = toldNoRecord || label->text().startsWith("No learning record yet");
    EXPECT_TRUE(toldNoRecord);
    // Opening the review page and planning without a record must not write to the pack.
    EXPECT_EQ(Snapshot(pack.folder()), before);

    // Missed at the first answer: cat and horse come first.
    pack.playEightWordsAndAQuiz();
    // The record was written while the window was open, so the page has to plan anew to see it.
    review->plan(16);
    ASSERT_TRUE(WaitFor([&] { return make->isEnabled(); }));
    QListWidget* words = review->words();
    // Stops the test if there are fewer than two words, because items 0 and 1 are read next.
    // Either of the two missed words may come first.
    ASSERT_GE(words->count(), 2);
    EXPECT_TRUE(words->item(0)->text().startsWith("cat") ||
                words->item(0)->text().startsWith("horse"));
    EXPECT_TRUE(words->item(1)->text().startsWith("cat") ||
                words->item(1)->text().startsWith("horse"));
    make->click();
    const QString reviewTitle = QString::fromUtf8("复习");
    ASSERT_TRUE(
        WaitFor([&] { return Titles(window->lessonsPage()->list()).contains(reviewTitle); }));
    EXPECT_EQ(window->currentPage(), window->lessonsPage());
    // Read from the lesson file itself, so the number of words saved is held against the number
    // the page had planned.
    const std::vector<std::string> made =
        WordNames(pack.folder().toStdString() + "/", "data\\2\\lesson.xml");
    EXPECT_EQ(made.size(), static_cast<std::size_t>(words->count()));
}

// The installed package's own folder: the tools' refusal, in a box and under
// the pages, and nothing that writes can be pressed.
TEST(ParentsWindow, WhereTheToolsMayNotWriteNeitherMayTheWindow) {
    ReportPack pack;
    const std::string appDir = pack.folder().toStdString() + "/";
    const std::string refusal = "The folder " + appDir + " belongs to the installed package";
    // The folder is an ordinary temporary pack that could be written to. Only the refusal text in
    // the second member tells the window not to, so this tests that the window obeys it.
    ParentsWindow window(parents::Pack{{appDir, appDir}, refusal});
    QString boxText;
    // Started before show, since the box may come up during it. Unlike AnswerTheNextBox this one
    // keeps the box's text, and the window owns the timer.
    auto* looking = new QTimer(&window);
    QObject::connect(looking, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        looking->stop();
        boxText = box->text();
        box->accept();
    });
    looking->start(10);
    window.show();
    ASSERT_TRUE(WaitFor([&] { return !boxText.isEmpty(); }));
    EXPECT_EQ(boxText.toStdString(), refusal);
    EXPECT_EQ(window.saying()->text().toStdString(), refusal);
    ASSERT_TRUE(WaitFor([&] { return window.lessonsPage()->list()->count() > 0; }));
    // All five lead to changes in the pack. Checking the lessons only reads, so that button has to
    // stay usable.
    for (const char* writes : {"新建课程", "重新制作", "删除课程", "恢复随附课程", "生成复习课"})
        EXPECT_FALSE(ButtonNamed(window.lessonsPage(), writes)->isEnabled()) << writes;
    EXPECT_TRUE(ButtonNamed(window.lessonsPage(), "检查课程")->isEnabled());
}

TEST(ParentsWindow, TheReportSaysWhatTheTerminalReportSays) {
    ReportPack pack;
    pack.playEightWordsAndAQuiz();
    const auto window = WindowOn(pack.folder());
    ButtonNamed(window->lessonsPage(), "学习报告")->click();
    QLabel* summary = window->reportPage()->summary();
    // The summary is filled in after the page opens; the word for quiz appearing in it shows that
    // the figures have arrived.
    ASSERT_TRUE(WaitFor([&] { return summary->text().contains("测验"); }));
    EXPECT_TRUE(summary->text().contains(QString::fromUtf8("看过 8 个不同的单词，一共看了 8 次")))
        << summary->text().toStdString();
    EXPECT_TRUE(summary->text().contains(
        QString::fromUtf8("测验一共问了 4 道题，第一次就答对 2 道（50%）")));
    // Reads the same pack as the window did, so both reports have to come to the same figures: 2
    // of 4 questions right at the first answer, which is 50%.
    const ToolRun terminal = RunTool(LEXMOOR_REPORT, {pack.folder()});
    EXPECT_TRUE(terminal.out.contains("quiz questions asked: 4")) << terminal.out.toStdString();
    EXPECT_TRUE(terminal.out.contains("right at the first answer: 2 (50%)"));
}

}  // namespace
