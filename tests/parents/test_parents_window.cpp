// The parents' window's pages on the offscreen platform, with the tools'
// real engine underneath: names marked as the maker refuses them, a lesson
// saved here equal to the one the command-line maker makes, a cancelled or
// closed making that leaves the pack as it was, removal of a made and of a
// shipped lesson, the review lesson with and without a record, the report.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>

#include "ReportPack.h"
#include "ToolRun.h"
#include "WordNameCases.h"
#include "packtools/Translations.h"
#include "parents/ChildrenPage.h"
#include "parents/LessonsPage.h"
#include "parents/NewLessonPage.h"
#include "parents/ParentsWindow.h"
#include "parents/ReportSummaryPage.h"
#include "parents/ReviewPage.h"
#include "parents/WordTable.h"
#include "toolkit/ProgramFolder.h"

namespace {

using parents::ParentsWindow;

constexpr int kLongWaitMs = 90'000;

// Runs the window's events until `condition` holds; false when it never did.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kLongWaitMs) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

QPushButton* ButtonNamed(QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

QStringList Titles(const QListWidget* list) {
    QStringList titles;
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->data(Qt::AccessibleTextRole).toString();
    return titles;
}

// The window on a program folder given as it is, as `lexmoor-parents FOLDER`.
std::unique_ptr<ParentsWindow> WindowOn(const QString& folder) {
    const std::string appDir = folder.toStdString() + "/";
    auto window = std::make_unique<ParentsWindow>(parents::Pack{{appDir, appDir}, {}});
    window->show();
    EXPECT_TRUE(WaitFor([&] { return window->lessonsPage()->list()->count() > 0; }));
    return window;
}

class PictureFolder {
public:
    // A picture of a plain colour; `recorded`: a recording beside it.
    void picture(const QString& word, int width, int height, bool recorded) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((qHash(word) % 36) * 10, 200, 220));
        // Something for a JPEG to work on.
        for (int y = 0; y < height; y += 7) image.setPixel((y * 13) % width, y, qRgb(0, 0, 0));
        ASSERT_TRUE(image.save(dir_.filePath(word + ".png"), "PNG"));
        if (recorded) QFile::copy(LEXMOOR_TEST_SOUNDS "/short.mp3", dir_.filePath(word + ".mp3"));
    }
    // The same picture saved again under another name and format.
    void copy(const QString& word, const QString& name) {
        ASSERT_TRUE(QImage(dir_.filePath(word + ".png")).save(dir_.filePath(name)));
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Opens the new lesson page on `folder` and waits for its rows.
void OpenNewLesson(ParentsWindow& window, const QString& folder) {
    window.openNewLesson(folder);
    ASSERT_TRUE(WaitFor([&] { return window.newLessonPage()->rows() > 0; }));
}

void Save(ParentsWindow& window, const QString& title) {
    window.newLessonPage()->findChild<QLineEdit*>("title")->setText(title);
    QPushButton* save = ButtonNamed(window.newLessonPage(), "保存");
    ASSERT_TRUE(WaitFor([&] { return save->isEnabled(); }));
    save->click();
}

// Clicks the button of the box that comes up next.
void AnswerTheNextBox(const QString& button) {
    auto* looking = new QTimer;
    QObject::connect(looking, &QTimer::timeout, [looking, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        looking->stop();
        looking->deleteLater();
        ButtonNamed(box, button)->click();
    });
    looking->start(10);
}

// What the window says under its pages names lessons by their titles, never
// by their files.
void ExpectSaidWithoutPaths(const ParentsWindow& window, const QString& part) {
    const QString said = window.saying()->text();
    EXPECT_TRUE(said.contains(part)) << said.toStdString();
    EXPECT_FALSE(said.contains("data\\") || said.contains(".xml")) << said.toStdString();
}

TEST(ParentsWindow, NamesAreMarkedWithTheReasonTheMakerGives) {
    ReportPack pack;
    PictureFolder folder;
    int number = 0;
    for (const WordNameCase& name : kWordNameCases) {
        (void)name;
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
    lexmoor::SetProgramFolderForTesting(LEXMOOR_APP_DIR "/");
    ASSERT_TRUE(packtools::SpeakChinese());
    ReportPack pack;
    PictureFolder folder;
    folder.picture("apple", 60, 40, true);
    const auto window = WindowOn(pack.folder());
    OpenNewLesson(*window, folder.path());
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
    ASSERT_TRUE(WaitFor([&] { return Titles(window->lessonsPage()->list()).contains(title); }));
    EXPECT_EQ(window->currentPage(), window->lessonsPage());
    EXPECT_TRUE(window->saying()->text().contains(title));

    const QMap<QString, QByteArray> windowFiles = Snapshot(byWindow.folder());
    const QMap<QString, QByteArray> commandLineFiles = Snapshot(byCommandLine.folder());
    EXPECT_EQ(windowFiles.keys(), commandLineFiles.keys());
    for (const QString& file : commandLineFiles.keys())
        EXPECT_EQ(windowFiles.value(file), commandLineFiles.value(file)) << file.toStdString();
    EXPECT_TRUE(windowFiles.contains("data/2/lesson.xml"));
}

QTableWidget* WordsOf(ParentsWindow& window) {
    return window.newLessonPage()->findChild<QTableWidget*>("words");
}

int RowOf(ParentsWindow& window, const QString& fileName) {
    QTableWidget* table = WordsOf(window);
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, parents::WordTable::Picture)->data(Qt::AccessibleTextRole) == fileName)
            return row;
    }
    return -1;
}

// A phone's and a chat app's names, and two pictures of one word: each gets a
// row, to be given a word or left out, and none stops the lesson for good.
TEST(ParentsWindow, EveryPictureGetsARowWhateverItsName) {
    ReportPack pack;
    PictureFolder folder;
    for (const char* word : {"apple", "grape", "IMG_20240101_123456"})
        folder.picture(word, 60, 40, true);
    folder.picture(QString::fromUtf8("微信图片_20240101"), 60, 40, true);
    folder.copy("grape", "grape.jpg");
    const auto window = WindowOn(pack.folder());
    OpenNewLesson(*window, folder.path());
    parents::NewLessonPage* page = window->newLessonPage();
    QTableWidget* table = WordsOf(*window);
    ASSERT_EQ(page->rows(), 5);
    const int phone = RowOf(*window, "IMG_20240101_123456.png");
    const int chat = RowOf(*window, QString::fromUtf8("微信图片_20240101.png"));
    const int firstGrape = RowOf(*window, "grape.jpg");
    const int secondGrape = RowOf(*window, "grape.png");
    ASSERT_GE(std::min({phone, chat, firstGrape, secondGrape}), 0);

    // A name that is no word leaves the word to be filled, and a screen
    // reader hears which photo the word is for.
    QTableWidgetItem* phoneWord = table->item(phone, parents::WordTable::Word);
    EXPECT_EQ(phoneWord->text(), QString());
    EXPECT_EQ(phoneWord->data(Qt::AccessibleTextRole).toString(),
              QString::fromUtf8("IMG_20240101_123456.png 的单词"));
    EXPECT_TRUE(page->rowTaken(phone));
    EXPECT_TRUE(page->rowProblem(phone).contains("has no word yet"))
        << page->rowProblem(phone).toStdString();
    // The second grape waits, left out, and says why.
    EXPECT_TRUE(page->rowTaken(firstGrape));
    EXPECT_FALSE(page->rowTaken(secondGrape));
    EXPECT_EQ(page->rowProblem(secondGrape), QString());
    QPushButton* save = ButtonNamed(page, "保存");
    page->findChild<QLineEdit*>("title")->setText("Fruit");
    EXPECT_FALSE(save->isEnabled());

    // Both grapes taken is a problem on both rows; leaving either out ends it.
    table->item(secondGrape, parents::WordTable::Picture)->setCheckState(Qt::Checked);
    EXPECT_TRUE(page->rowProblem(firstGrape).startsWith("Two pictures for the word"));
    table->item(firstGrape, parents::WordTable::Picture)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(page->rowProblem(secondGrape), QString());

    // The phone's photo gets its word typed; the chat app's is left out with Delete.
    phoneWord->setText("sun");
    table->setCurrentCell(chat, parents::WordTable::Picture);
    table->setFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(table, &del);
    EXPECT_FALSE(page->rowTaken(chat));
    ASSERT_TRUE(save->isEnabled());
    EXPECT_EQ(page->takenRows(), 3);
    save->click();
    ASSERT_TRUE(WaitFor([&] { return Titles(window->lessonsPage()->list()).contains("Fruit"); }));
    const std::vector<std::string> made =
        WordNames(pack.folder().toStdString() + "/", "data\\2\\lesson.xml");
    EXPECT_EQ(std::set<std::string>(made.begin(), made.end()),
              (std::set<std::string>{"apple", "grape", "sun"}));
}

// A word typed for a photo gives the lesson just what words.txt gives it on
// the command line.
TEST(ParentsWindow, ATypedWordIsTheWordWordsTxtGives) {
    ReportPack byWindow;
    ReportPack byCommandLine;
    PictureFolder folder;
    folder.picture("apple", 60, 40, true);
    folder.picture("IMG_2041", 60, 40, false);
    PictureFolder listed;
    listed.picture("apple", 60, 40, true);
    listed.picture("IMG_2041", 60, 40, false);
    QFile words(listed.path() + "/words.txt");
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    words.write("apple\nRed Sun = IMG_2041.png\n");
    words.close();
    const ToolRun made =
        RunLesson({"new", "--title", "Mine", "--from", listed.path(), byCommandLine.folder()});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();

    const auto window = WindowOn(byWindow.folder());
    OpenNewLesson(*window, folder.path());
    WordsOf(*window)
        ->item(RowOf(*window, "IMG_2041.png"), parents::WordTable::Word)
        ->setText("Red Sun");
    Save(*window, "Mine");
    ASSERT_TRUE(WaitFor([&] { return Titles(window->lessonsPage()->list()).contains("Mine"); }));
    const QMap<QString, QByteArray> windowFiles = Snapshot(byWindow.folder() + "/data/2");
    EXPECT_EQ(windowFiles, Snapshot(byCommandLine.folder() + "/data/2"));
    EXPECT_TRUE(windowFiles.contains("mp3/red-sun.mp3"));
}

QStringList WordsShown(ParentsWindow& window) {
    QStringList words;
    QTableWidget* table = WordsOf(window);
    for (int row = 0; row < table->rowCount(); ++row)
        words << table->item(row, parents::WordTable::Word)->text();
    return words;
}

// Files renamed and added while the parent works: the page follows the
// folder, and what was typed stays.
TEST(ParentsWindow, TheFolderIsFollowedWithoutLosingTheWordsTyped) {
    ReportPack pack;
    PictureFolder folder;
    for (const char* word : {"apple", "IMG_0001"}) folder.picture(word, 60, 40, true);
    const auto window = WindowOn(pack.folder());
    OpenNewLesson(*window, folder.path());
    WordsOf(*window)
        ->item(RowOf(*window, "IMG_0001.png"), parents::WordTable::Word)
        ->setText("sun");
    window->newLessonPage()->findChild<QLineEdit*>("title")->setText("Things");

    ASSERT_TRUE(QFile::rename(folder.path() + "/apple.png", folder.path() + "/red apple.png"));
    folder.picture("cat", 60, 40, true);
    ASSERT_TRUE(WaitFor([&] { return RowOf(*window, "cat.png") >= 0; }, 20'000));
    ASSERT_TRUE(WaitFor([&] { return RowOf(*window, "apple.png") < 0; }, 20'000));
    EXPECT_EQ(WordsShown(*window), (QStringList{"sun", "cat", "red apple"}));
    // Choosing the folder again keeps them too.
    window->openNewLesson(folder.path());
    ASSERT_TRUE(WaitFor([&] { return !window->engine().busy(); }));
    EXPECT_EQ(WordsShown(*window), (QStringList{"sun", "cat", "red apple"}));
    EXPECT_EQ(window->newLessonPage()->findChild<QLineEdit*>("title")->text(), "Things");
}

// 重新制作 starts from the order, the words and the pictures left out as the
// parent last saved them; a picture added since comes last.
TEST(ParentsWindow, MakingALessonAgainKeepsTheParentsOrderAndWords) {
    ReportPack pack;
    PictureFolder folder;
    for (const char* word : {"apple", "banana", "IMG_0001"}) folder.picture(word, 60, 40, true);
    const auto window = WindowOn(pack.folder());
    OpenNewLesson(*window, folder.path());
    parents::NewLessonPage* page = window->newLessonPage();
    QTableWidget* table = WordsOf(*window);
    table->item(RowOf(*window, "IMG_0001.png"), parents::WordTable::Word)->setText("sun");
    table->setCurrentCell(RowOf(*window, "IMG_0001.png"), parents::WordTable::Word);
    ButtonNamed(page, "上移")->click();
    ButtonNamed(page, "上移")->click();
    table->item(RowOf(*window, "banana.png"), parents::WordTable::Picture)
        ->setCheckState(Qt::Unchecked);
    EXPECT_EQ(WordsShown(*window), (QStringList{"sun", "apple", "banana"}));
    Save(*window, "Fruit");
    ASSERT_TRUE(WaitFor([&] { return Titles(window->lessonsPage()->list()).contains("Fruit"); }));
    EXPECT_EQ(WordNames(pack.folder().toStdString() + "/", "data\\2\\lesson.xml"),
              (std::vector<std::string>{"sun", "apple"}));

    folder.picture("cherry", 60, 40, true);
    QListWidget* list = window->lessonsPage()->list();
    list->setCurrentRow(Titles(list).indexOf("Fruit"));
    ButtonNamed(window->lessonsPage(), "重新制作")->click();
    ASSERT_TRUE(WaitFor([&] { return page->rows() == 4 && !window->engine().busy(); }));
    EXPECT_EQ(WordsShown(*window), (QStringList{"sun", "apple", "banana", "cherry"}));
    EXPECT_FALSE(page->rowTaken(2));
    EXPECT_TRUE(page->rowTaken(3));
}

// A title and words not saved are not lost by 取消 or by closing the window
// without being asked.
TEST(ParentsWindow, LeavingWithWordsNotSavedAsksFirst) {
    ReportPack pack;
    PictureFolder folder;
    folder.picture("apple", 60, 40, true);
    const auto window = WindowOn(pack.folder());
    OpenNewLesson(*window, folder.path());
    parents::NewLessonPage* page = window->newLessonPage();
    QLineEdit* title = page->findChild<QLineEdit*>("title");
    title->setFocus();
    QTest::keyClicks(title, "Fruit");

    AnswerTheNextBox("取消");
    ButtonNamed(page, "取消")->click();
    EXPECT_EQ(window->currentPage(), page);
    EXPECT_EQ(title->text(), "Fruit");

    // Closing the window: 保存 makes the lesson, and then the window closes.
    AnswerTheNextBox("保存");
    window->close();
    ASSERT_TRUE(WaitFor([&] { return !window->isVisible(); }));
    EXPECT_EQ(Titles(window->lessonsPage()->list()).last(), "Fruit");

    // 不保存 leaves, the words not saved.
    window->show();
    OpenNewLesson(*window, folder.path());
    title->setFocus();
    QTest::keyClicks(title, "More");
    AnswerTheNextBox("不保存");
    ButtonNamed(page, "取消")->click();
    EXPECT_EQ(window->currentPage(), window->lessonsPage());
    EXPECT_FALSE(Titles(window->lessonsPage()->list()).contains("More"));
    EXPECT_EQ(title->text(), QString());
}

// Big pictures, all spoken: the making takes long enough to be stopped
// part-way, by 取消 or by closing the window.
class StoppedPartWay : public ::testing::TestWithParam<bool> {};

TEST_P(StoppedPartWay, LeavesThePackAsItWas) {
    const bool byClosing = GetParam();
    ReportPack pack;
    PictureFolder folder;
    for (const char* word : {"ant", "bee", "cow", "dog", "egg", "fox", "gnu", "hen"})
        folder.picture(word, 2400, 1800, false);
    const QMap<QString, QByteArray> before = Snapshot(pack.folder());

    const auto window = WindowOn(pack.folder());
    OpenNewLesson(*window, folder.path());
    Save(*window, "Farm");
    auto* bar = window->newLessonPage()->findChild<QProgressBar*>();
    ASSERT_TRUE(WaitFor([&] { return bar->isVisible() && bar->value() >= 1; }));
    if (byClosing) {
        window->close();
        ASSERT_TRUE(WaitFor([&] { return !window->isVisible(); }));
    } else {
        ButtonNamed(window->newLessonPage(), "取消")->click();
        ASSERT_TRUE(WaitFor([&] { return !window->newLessonPage()->working(); }));
        EXPECT_EQ(window->currentPage(), window->newLessonPage());
    }
    EXPECT_FALSE(window->engine().busy());
    EXPECT_EQ(Snapshot(pack.folder()), before);
}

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
    const QStringList shipped = Titles(list).mid(0, list->count() - 1);
    ASSERT_EQ(Titles(list).last(), "Mine");

    list->setCurrentRow(list->count() - 1);
    AnswerTheNextBox("删除");
    ButtonNamed(window->lessonsPage(), "删除课程")->click();
    ASSERT_TRUE(WaitFor([&] { return !Titles(list).contains("Mine"); }));
    EXPECT_FALSE(QFileInfo::exists(pack.folder() + "/data/2"));
    ExpectSaidWithoutPaths(*window, "Removed the lesson \"Mine\" and its files.");
    EXPECT_EQ(Titles(list), shipped);

    // A shipped lesson, by the Delete key: out of the list, its files kept,
    // and back in its place with 恢复随附课程.
    const QString second = shipped[1];
    const QMap<QString, QByteArray> lessonFiles = Snapshot(pack.folder() + "/data/1");
    list->setCurrentRow(1);
    list->setFocus();
    AnswerTheNextBox("删除");
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(list, &del);
    ASSERT_TRUE(WaitFor([&] { return !Titles(list).contains(second); }));
    ExpectSaidWithoutPaths(*window, "its files stay");
    ButtonNamed(window->lessonsPage(), "恢复随附课程")->click();
    ASSERT_TRUE(WaitFor([&] { return Titles(list) == shipped; }));
    const QMap<QString, QByteArray> after = Snapshot(pack.folder() + "/data/1");
    for (const QString& file : lessonFiles.keys()) {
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
    ASSERT_TRUE(WaitFor([&] {
        return review->findChildren<QLabel*>().size() > 0 &&
               ButtonNamed(review, "返回")->isEnabled() && !window->engine().busy();
    }));
    EXPECT_FALSE(make->isEnabled());
    bool toldNoRecord = false;
    for (const QLabel* label : review->findChildren<QLabel*>())
        toldNoRecord = toldNoRecord || label->text().startsWith("No learning record yet");
    EXPECT_TRUE(toldNoRecord);
    EXPECT_EQ(Snapshot(pack.folder()), before);

    // Missed at the first answer two days ago: cat and horse, due, come first.
    pack.playEightWordsAndAQuiz(2);
    review->plan(16);
    ASSERT_TRUE(WaitFor([&] { return make->isEnabled(); }));
    QListWidget* words = review->words();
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
    const std::vector<std::string> made =
        WordNames(pack.folder().toStdString() + "/", "data\\2\\lesson.xml");
    EXPECT_EQ(made.size(), static_cast<std::size_t>(words->count()));
    ExpectSaidWithoutPaths(*window, "Made the lesson \"" + reviewTitle + "\"");
}

// The installed package's own folder: the tools' refusal, in a box and under
// the pages, and nothing that writes can be pressed.
TEST(ParentsWindow, WhereTheToolsMayNotWriteNeitherMayTheWindow) {
    ReportPack pack;
    const std::string appDir = pack.folder().toStdString() + "/";
    const std::string refusal = "The folder " + appDir + " belongs to the installed package";
    ParentsWindow window(parents::Pack{{appDir, appDir}, refusal});
    QString boxText;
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
    ASSERT_TRUE(WaitFor([&] { return summary->text().contains("测验"); }));
    EXPECT_TRUE(summary->text().contains(QString::fromUtf8("看过 8 个不同的单词，一共看了 8 次")))
        << summary->text().toStdString();
    EXPECT_TRUE(summary->text().contains(
        QString::fromUtf8("测验一共问了 4 道题，第一次就答对 2 道（50%）")));
    const ToolRun terminal = RunTool(LEXMOOR_REPORT, {pack.folder()});
    EXPECT_TRUE(terminal.out.contains("quiz questions asked: 4")) << terminal.out.toStdString();
    EXPECT_TRUE(terminal.out.contains("right at the first answer: 2 (50%)"));
}

// The 孩子 page: children added with their animals, renamed, removed after
// a box naming what goes; and the report's child chooser once there are two.
TEST(ParentsWindow, ChildrenAreAddedRenamedAndRemovedAndEachHasItsReport) {
    ReportPack pack;
    pack.playEightWordsAndAQuiz();
    const auto window = WindowOn(pack.folder());
    ButtonNamed(window->lessonsPage(), "孩子")->click();
    parents::ChildrenPage* page = window->childrenPage();
    const auto idle = [&] { return !window->engine().busy(); };
    ASSERT_TRUE(WaitFor(idle));
    const auto add = [&](const QString& name, const QString& animal) {
        page->name()->setText(name);
        page->animal()->setCurrentText(animal);
        const std::size_t before = page->children().size();
        page->addButton()->click();
        ASSERT_TRUE(WaitFor([&] { return idle() && page->children().size() == before + 1; }));
    };
    add(QString::fromUtf8("小明"), "bear");
    add(QString::fromUtf8("小红"), "duck");
    EXPECT_EQ(page->children()[0].animal, "bear");
    EXPECT_EQ(page->children()[1].folder, "data\\children\\2");
    EXPECT_TRUE(QFile::exists(pack.folder() + "/data/children/2/start.xml"));
    // A name taken is refused in the window's words, and nothing changes.
    page->name()->setText(QString::fromUtf8("小明"));
    page->addButton()->click();
    ASSERT_TRUE(WaitFor([&] { return idle() && window->saying()->text().contains("listed"); }));
    EXPECT_EQ(page->children().size(), 2u);

    // The report shows whose it is, and reads the other child's on a choice.
    ButtonNamed(page, "返回")->click();
    ASSERT_TRUE(WaitFor(idle));
    ButtonNamed(window->lessonsPage(), "学习报告")->click();
    QComboBox* child = window->reportPage()->child();
    QLabel* summary = window->reportPage()->summary();
    ASSERT_TRUE(WaitFor([&] { return idle() && summary->text().contains("测验"); }))
        << summary->text().toStdString();
    EXPECT_FALSE(child->isHidden());
    EXPECT_EQ(child->currentText(), QString::fromUtf8("小明"));
    child->setCurrentIndex(1);
    emit child->activated(1);
    ASSERT_TRUE(WaitFor([&] { return idle() && summary->text().contains("还没有学习记录"); }));

    // Removing asks first, naming the record that will be lost.
    ButtonNamed(window->reportPage(), "返回")->click();
    ASSERT_TRUE(WaitFor(idle));
    ButtonNamed(window->lessonsPage(), "孩子")->click();
    ASSERT_TRUE(WaitFor(idle));
    page->list()->setCurrentRow(0);
    QString asked;
    auto* looking = new QTimer(page);
    QObject::connect(looking, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        looking->stop();
        asked = box->text();
        ButtonNamed(box, "取消")->click();
    });
    looking->start(10);
    page->removeButton()->click();
    EXPECT_TRUE(asked.contains("learning.sqlite")) << asked.toStdString();
    EXPECT_TRUE(QFile::exists(pack.folder() + "/data/1/learning.sqlite"));
    EXPECT_EQ(page->children().size(), 2u);

    page->list()->setCurrentRow(1);
    AnswerTheNextBox("删除");
    page->removeButton()->click();
    ASSERT_TRUE(WaitFor([&] { return idle() && page->children().size() == 1; }));
    EXPECT_FALSE(QDir(pack.folder() + "/data/children/2").exists());

    page->dailyReview()->setChecked(true);
    ASSERT_TRUE(WaitFor(idle));
    EXPECT_TRUE(lexmoor::ReadDailyReview(pack.folder().toStdString() + "/"));
    EXPECT_EQ(page->children().size(), 1u);
}

}  // namespace
