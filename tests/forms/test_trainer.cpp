// The trainer window's handlers through the real window: navigation,
// auto-play, the listening quiz, next part, playback, the refresh tick and the
// parents' tips. Timers are fired by hand; the refresh timer is stopped so that
// it ticks only when a test says so.

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <set>

#include "FormsFixture.h"
#include "LessonPack.h"
#include "base/Error.h"
#include "forms/go.h"
#include "forms/main.h"
#include "lessondata/XmlDocument.h"
#include "lessonwalk/LessonWalk.h"
#include "toolkit/KeySteps.h"
#include "toolkit/Messages.h"

using lexmoor::Picture;
using lexmoor::PlayerMode;

namespace {

const std::string kWordMode = "danci";
const std::string kQuizMode = "bijiao";

// A trainer opened from a progress file on word `word` of lesson 0 of a
// generated pack, shown, with the refresh tick under the test's control.
struct Trainer {
    Trainer(const std::vector<int>& sizes, int word, const QByteArray& mode = "danci") {
        WriteLessonPack(folder, sizes);
        folder.write("data/1/start.xml", ProgressFileBytes(LessonPath(0), word, mode));
        windows = std::make_unique<TestWindows>();
        Form2->Timer3->setEnabled(false);
        Form2->show();
    }
    QStringList played() const {
        QStringList sounds;
        for (const std::string& sound : windows->played) sounds << QString::fromStdString(sound);
        return sounds;
    }
    void forgetPlayed() { windows->played.clear(); }

    TempProgramFolder folder;
    RecordingSink boxes;
    std::unique_ptr<TestWindows> windows;
};

QStringList Sounds(int lesson, const std::vector<int>& words) {
    QStringList sounds;
    for (int word : words) sounds << QString::fromStdString(WordSound(lesson, word));
    return sounds;
}

std::string Word(int word, int lesson = 0) { return WordName(lesson, word).toStdString(); }

// The file name a picture control loaded last.
QString LoadedName(const Picture* picture) {
    return QFileInfo(QString::fromStdString(picture->loadedFile()).replace('\\', '/')).fileName();
}

// A click as the child makes it; a control that is not on screen takes none.
[[nodiscard]] bool Click(Picture* picture) {
    if (!picture->isVisible()) return false;
    QTest::mouseClick(picture, Qt::LeftButton);
    return true;
}

// A double click as the system delivers it, through the window: press,
// release, and a second press and release that make it a double click.
[[nodiscard]] bool DoubleClick(Picture* picture) {
    if (!picture->isVisible()) return false;
    QWidget* window = picture->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       picture->mapTo(window, picture->rect().center()));
    return true;
}

void Tick(lexmoor::Timer* timer) { timer->fire(); }

// The answer picture of quiz slot 1 to 4.
Picture* SlotPicture(int slot) {
    Picture* const pictures[] = {Form2->Image2, Form2->Image6, Form2->Image7, Form2->Image8};
    return pictures[slot - 1];
}

// The word a slot asks about, as the lesson's rules place it.
int SlotWord(int boundary, int slot) { return lexmoor::walk::QuizWord(boundary, slot); }

// A quiz random source that answers the given picks in turn (modulo the
// number of digits left), and 0 once they are used up, so that an unplanned
// question shows up in what the test checks rather than ending the run.
std::function<int(int)> FixedDraws(std::vector<int> picks) {
    auto queue = std::make_shared<std::deque<int>>(picks.begin(), picks.end());
    return [queue](int n) {
        if (queue->empty()) return 0;
        const int pick = queue->front() % n;
        queue->pop_front();
        return pick;
    };
}

bool Shown(const QWidget* control) { return !control->isHidden(); }

// A key tapped on the trainer window.
void Press(Qt::Key key) { TapKey(Form2, key); }
void PressMarkedAsRepeat(Qt::Key key) { TapKeyMarkedAsRepeat(Form2, key); }

const QRect kWordPicturePlace(263, 132, 600, 400);

// Bytes of a text in GB2312, or -1 when it has no GB2312 form.
int Gb2312Length(const std::string& utf8) {
    iconv_t converter = iconv_open("GB2312", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return -1;
    std::string in = utf8;
    std::string out(in.size() * 2 + 8, '\0');
    char* inPos = in.data();
    size_t inLeft = in.size();
    char* outPos = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(converter, &inPos, &inLeft, &outPos, &outLeft);
    iconv_close(converter);
    return result == static_cast<size_t>(-1) ? -1 : static_cast<int>(out.size() - outLeft);
}

// One listening quiz: its boundary and the slots it asks, in order.
struct Quiz {
    int boundary;
    std::vector<int> askedSlots;
};

}  // namespace

class TrainerTest : public QObject {
    Q_OBJECT

private slots:
    void walkThroughLessonWithBothQuizzes();
    void realRandomAsksEverySlotOnceAndFairly();
    void quizSavedMidwayResumesAfterARestart_data();
    void quizSavedMidwayResumesAfterARestart();
    void quizSavedOffABoundaryKeepsItsLayoutOnly();
    void questionWithoutSoundStaysOpen();
    void eightWordLessonHasNoQuiz();
    void nineWordLessonQuizzesAtItsLastWord();
    void nextAndPreviousInAndOutOfTheQuiz_data();
    void nextAndPreviousInAndOutOfTheQuiz();
    void autoPlayWalksToTheEndWithoutQuiz();
    void quizStartStopsAutoPlay();
    void nextPartOpensTheFollowingLesson_data();
    void nextPartOpensTheFollowingLesson();
    void nextPartWithoutAFollowingLesson_data();
    void nextPartWithoutAFollowingLesson();
    void missingNextLessonFileIsNamedAndNothingOpens();
    void quizTickAfterLeavingQuizModeOnlyStops_data();
    void quizTickAfterLeavingQuizModeOnlyStops();
    void speakerPlaysWordOrQuestion_data();
    void speakerPlaysWordOrQuestion();
    void refreshTickFollowsThePlayer();
    void refreshTickShowsNextBeforeTheLastWord();
    void refreshTickLeavesOtherModesAlone();
    void missingSpeakerPictureIsReportedOnce();
    void missingSoundShowsTheWordSilently_data();
    void missingSoundShowsTheWordSilently();
    void tipsFollowTheMode_data();
    void tipsFollowTheMode();
    void keysClickThePicturesTheyStandFor();
    void numberKeysAnswerTheQuiz();
    void heldKeyStepsOnce_data();
    void heldKeyStepsOnce();
    void enterHeldAtHomeStartsOnce();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
    void autoPlayHintIsKeptButNotShown();
    void lessonChangedBetweenTwoClicks_data();
    void lessonChangedBetweenTwoClicks();
};

void TrainerTest::walkThroughLessonWithBothQuizzes() {
    Trainer trainer({17, 9}, 0);
    // The first quiz asks its slots in the order 2, 4, 1, 3; the second 1 to 4.
    lexmoor::walk::SetQuizRandomForTesting(FixedDraws({1, 2, 0, 0, 0, 0, 0, 0}));
    QStringList expected;
    for (int word = 1; word <= 7; ++word) {
        QVERIFY(Click(Form2->Image3));
        QCOMPARE(WordIndex, word);
        QCOMPARE(Form2->Label1->Caption(), Word(word));
        expected << Sounds(0, {word});
    }
    QCOMPARE(trainer.played(), expected);

    for (const Quiz& quiz : {Quiz{8, {2, 4, 1, 3}}, Quiz{16, {1, 2, 3, 4}}}) {
        const int b = quiz.boundary;
        QVERIFY(Click(Form2->Image3));
        QCOMPARE(WordIndex, b);
        QCOMPARE(TrainerMode, kQuizMode);
        QCOMPARE(QuizPending, std::string("8642"));
        QVERIFY(Form2->Timer2->Enabled());
        QCOMPARE(trainer.played(), expected);  // the quiz starts silently
        const lexmoor::Label* labels[] = {Form2->Label1, Form2->Label2, Form2->Label3,
                                          Form2->Label4};
        for (int slot = 1; slot <= 4; ++slot) {
            QCOMPARE(labels[slot - 1]->Caption(), Word(SlotWord(b, slot)));
        }
        QVERIFY(!Shown(Form2->Image1) && Shown(Form2->Image8));

        bool firstQuestion = true;
        for (int slot : quiz.askedSlots) {
            Tick(Form2->Timer2);
            QVERIFY(!Form2->Timer2->Enabled());
            QCOMPARE(QuizAnswer, slot);
            QCOMPARE(QuizTarget, SlotWord(b, slot));
            expected << Sounds(0, {SlotWord(b, slot)});
            QCOMPARE(trainer.played(), expected);

            Picture* wrong = SlotPicture(slot % 4 + 1);
            QVERIFY(Click(wrong));
            QVERIFY(Shown(Form2->Image14) && !Shown(Form2->Image13));
            QCOMPARE(Form2->Image14->pos(), wrong->pos());
            QVERIFY(!Form2->Timer2->Enabled());  // the question stays open

            QVERIFY(Click(SlotPicture(slot)));
            QVERIFY(Shown(Form2->Image13) && !Shown(Form2->Image14));
            QCOMPARE(Form2->Image13->pos(), SlotPicture(slot)->pos());
            QVERIFY(Form2->Timer2->Enabled());

            if (firstQuestion) {
                // A wrong click after the right one swaps the marks; the next
                // question still comes.
                QVERIFY(Click(wrong));
                QVERIFY(Shown(Form2->Image14) && !Shown(Form2->Image13));
                QVERIFY(Form2->Timer2->Enabled());
                firstQuestion = false;
            }
        }
        QVERIFY(QuizPending.empty());

        Tick(Form2->Timer2);
        QCOMPARE(TrainerMode, kWordMode);
        QCOMPARE(WordIndex, b);
        QVERIFY(!Form2->Timer2->Enabled());
        QCOMPARE(Form2->Label1->Caption(), Word(b));
        QCOMPARE(Form2->Image2->geometry(), kWordPicturePlace);
        QVERIFY(!Shown(Form2->Image13) && !Shown(Form2->Image14) && !Shown(Form2->Image6));
        QVERIFY(Shown(Form2->Image1));
        expected << Sounds(0, {b});
        QCOMPARE(trainer.played(), expected);

        if (b == 8) {
            for (int word = 9; word <= 15; ++word) {
                QVERIFY(Click(Form2->Image3));
                expected << Sounds(0, {word});
            }
            QCOMPARE(trainer.played(), expected);
        }
    }

    // Word 16 is the lesson's last: NEXT gives way to the next part.
    QVERIFY(Click(Form2->Image3));
    QCOMPARE(WordIndex, 16);
    QVERIFY(!Shown(Form2->Image3) && Shown(Form2->Image15));
    QCOMPARE(trainer.played(), expected);
    QVERIFY(trainer.boxes.errors.empty());
}

void TrainerTest::realRandomAsksEverySlotOnceAndFairly() {
    Trainer trainer({17}, 7);
    lexmoor::walk::SetQuizRandomForTesting({});

    // Through the window: one quiz asks each slot once.
    QVERIFY(Click(Form2->Image3));
    std::set<int> asked;
    for (int question = 0; question < 4; ++question) {
        Tick(Form2->Timer2);
        asked.insert(QuizAnswer);
        QVERIFY(Click(SlotPicture(QuizAnswer)));
    }
    QCOMPARE(asked, (std::set<int>{1, 2, 3, 4}));
    Tick(Form2->Timer2);
    QCOMPARE(TrainerMode, kWordMode);

    // Many draws: every quiz is a permutation, and each slot comes first
    // about a quarter of the time (expected 200 of 800, bounds five standard
    // deviations wide).
    WordIndex = 8;
    std::map<int, int> firstAsked;
    for (int run = 0; run < 800; ++run) {
        QuizPending = "8642";
        std::set<int> drawn;
        for (int question = 0; question < 4; ++question) {
            const int target = DrawQuizQuestion();
            QCOMPARE(target, SlotWord(8, QuizAnswer));
            if (question == 0) ++firstAsked[QuizAnswer];
            drawn.insert(QuizAnswer);
        }
        QCOMPARE(drawn.size(), std::size_t(4));
        QVERIFY(QuizPending.empty());
    }
    for (int slot = 1; slot <= 4; ++slot)
        QVERIFY2(firstAsked[slot] > 140 && firstAsked[slot] < 260,
                 qPrintable(QString("slot %1 first %2 times").arg(slot).arg(firstAsked[slot])));
}

void TrainerTest::quizSavedMidwayResumesAfterARestart_data() {
    QTest::addColumn<bool>("byKeys");  // else by clicks
    QTest::newRow("answered by clicks") << false;
    QTest::newRow("answered by keys 1 to 4") << true;
}

// A child who leaves in the middle of a quiz meets that quiz again at the
// next start, asked afresh and judged, and goes on from it as from any quiz.
void TrainerTest::quizSavedMidwayResumesAfterARestart() {
    QFETCH(bool, byKeys);
    Trainer trainer({17}, 7);
    lexmoor::walk::SetQuizRandomForTesting(FixedDraws({2}));
    QVERIFY(Click(Form2->Image3));  // NEXT into the quiz on words 0 to 7
    QRect placesByNext[4];
    for (int slot = 1; slot <= 4; ++slot) placesByNext[slot - 1] = SlotPicture(slot)->geometry();
    Tick(Form2->Timer2);
    QVERIFY(Click(SlotPicture(QuizAnswer % 4 + 1)));  // wrong, and then the child leaves
    QVERIFY(Click(Form2->Image16));
    Form1->close();
    QCOMPARE(trainer.folder.read("data/1/start.xml"),
             ProgressFileBytes(LessonPath(0), 8, "bijiao"));

    trainer.windows = nullptr;
    trainer.windows = std::make_unique<TestWindows>();  // the next run
    Form2->Timer3->setEnabled(false);
    lexmoor::walk::SetQuizRandomForTesting({});
    QCOMPARE(TrainerMode, kQuizMode);
    QCOMPARE(WordIndex, 8);
    QCOMPARE(QuizPending, std::string("8642"));
    for (int slot = 1; slot <= 4; ++slot)
        QCOMPARE(SlotPicture(slot)->geometry(), placesByNext[slot - 1]);
    QVERIFY(!Shown(Form2->Image13) && !Shown(Form2->Image14) && !Shown(Form2->Image1));
    QVERIFY(!Form2->Timer2->Enabled());  // nothing is asked at the home window
    Form1->Image3Click();                // continue
    QVERIFY(Form2->Timer2->Enabled());

    const lexmoor::Label* labels[] = {Form2->Label1, Form2->Label2, Form2->Label3, Form2->Label4};
    for (int question = 0; question < 4; ++question) {
        Tick(Form2->Timer2);
        QCOMPARE(trainer.played().size(), question + 1);
        int slot = 0;  // the picture under the word spoken
        for (int s = 1; s <= 4; ++s)
            if (labels[s - 1]->Caption() == Word(QuizTarget)) slot = s;
        QVERIFY(slot != 0);
        if (byKeys) {
            Press(Qt::Key(Qt::Key_1 + slot - 1));
        } else {
            QVERIFY(Click(SlotPicture(slot)));
        }
        QVERIFY(Shown(Form2->Image13) && !Shown(Form2->Image14));
        QVERIFY(Form2->Timer2->Enabled());
    }
    Tick(Form2->Timer2);  // the quiz ends in word mode, on the word after the block
    QCOMPARE(TrainerMode, kWordMode);
    QCOMPARE(WordIndex, 8);
    QCOMPARE(Form2->Label1->Caption(), Word(8));
    QCOMPARE(Form2->Image2->geometry(), kWordPicturePlace);
    QVERIFY(!Shown(Form2->Image13) && !Shown(Form2->Image14) && !Shown(Form2->Image6));
    QVERIFY(Shown(Form2->Image1) && !Form2->Timer2->Enabled());
    QCOMPARE(trainer.played().last(), Sounds(0, {8}).first());
    QVERIFY(Click(Form2->Image3));
    QCOMPARE(WordIndex, 9);
    QVERIFY(trainer.boxes.errors.empty());
}

void TrainerTest::quizSavedOffABoundaryKeepsItsLayoutOnly() {
    // A damaged progress file: word 12 is no boundary, so no quiz is asked.
    Trainer trainer({17}, 12, "bijiao");
    QVERIFY(!Form2->Timer2->Enabled());
    QVERIFY(QuizPending.empty());
    QCOMPARE(Form2->Label1->Caption(), Word(4));
    for (int slot = 1; slot <= 4; ++slot) {
        QVERIFY(Click(SlotPicture(slot)));
        QVERIFY(Shown(Form2->Image14) && !Shown(Form2->Image13));
    }
    QVERIFY(Click(Form2->Image3));  // NEXT leaves the quiz layout
    QCOMPARE(TrainerMode, kWordMode);
    QCOMPARE(WordIndex, 13);
    QVERIFY(!Shown(Form2->Image14) && Shown(Form2->Image1));
}

void TrainerTest::questionWithoutSoundStaysOpen() {
    Trainer trainer({17}, 7);
    trainer.folder.remove("data/t/l0w0.mp3");
    lexmoor::walk::SetQuizRandomForTesting(FixedDraws({0, 0}));
    QVERIFY(Click(Form2->Image3));

    Tick(Form2->Timer2);
    QCOMPARE(trainer.boxes.errors.size(), std::size_t(1));
    QVERIFY(trainer.played().isEmpty());
    QCOMPARE(QuizAnswer, 1);
    QCOMPARE(QuizTarget, 0);
    QCOMPARE(QuizPending, std::string("642"));
    QVERIFY(!Form2->Timer2->Enabled());

    // The right picture still carries the quiz on.
    QVERIFY(Click(Form2->Image2));
    QVERIFY(Shown(Form2->Image13));
    QVERIFY(Form2->Timer2->Enabled());
    Tick(Form2->Timer2);
    QCOMPARE(QuizAnswer, 2);
    QCOMPARE(trainer.played(), Sounds(0, {2}));
}

void TrainerTest::eightWordLessonHasNoQuiz() {
    Trainer trainer({8, 9}, 6);
    QVERIFY(Click(Form2->Image3));
    QCOMPARE(WordIndex, 7);
    QCOMPARE(trainer.played(), Sounds(0, {7}));

    QVERIFY(Click(Form2->Image3));
    QCOMPARE(WordIndex, 7);
    QCOMPARE(TrainerMode, kWordMode);
    QVERIFY(!Form2->Timer2->Enabled());
    QVERIFY(!Shown(Form2->Image3) && Shown(Form2->Image15));
    QCOMPARE(trainer.played(), Sounds(0, {7}));
}

void TrainerTest::nineWordLessonQuizzesAtItsLastWord() {
    Trainer trainer({9, 9}, 7);
    lexmoor::walk::SetQuizRandomForTesting(FixedDraws({3}));
    QVERIFY(Click(Form2->Image3));
    QCOMPARE(WordIndex, 8);
    QCOMPARE(TrainerMode, kQuizMode);
    QVERIFY(trainer.played().isEmpty());

    // NEXT at the last word offers the next part; the quiz goes on.
    QVERIFY(Click(Form2->Image3));
    QCOMPARE(WordIndex, 8);
    QCOMPARE(TrainerMode, kQuizMode);
    QVERIFY(!Shown(Form2->Image3) && Shown(Form2->Image15));
    QVERIFY(Form2->Timer2->Enabled());
    Tick(Form2->Timer2);
    QCOMPARE(QuizAnswer, 4);
    QCOMPARE(trainer.played(), Sounds(0, {6}));
}

void TrainerTest::nextAndPreviousInAndOutOfTheQuiz_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("startInQuiz");  // reached by NEXT from the word before
    QTest::addColumn<bool>("next");         // else PREVIOUS
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("quiz");
    QTest::addColumn<int>("played");  // -1: nothing
    QTest::newRow("NEXT 6 to 7") << 6 << false << true << 7 << false << 7;
    QTest::newRow("NEXT 7 starts the quiz at 8") << 7 << false << true << 8 << true << -1;
    QTest::newRow("NEXT in the quiz at 8 skips to 9") << 8 << true << true << 9 << false << 9;
    QTest::newRow("PREVIOUS in the quiz at 8 shows 7 silently")
        << 8 << true << false << 7 << false << -1;
    QTest::newRow("PREVIOUS 9 to 8 runs the quiz again") << 9 << false << false << 8 << true << -1;
    QTest::newRow("PREVIOUS 1 to 0") << 1 << false << false << 0 << false << 0;
    QTest::newRow("PREVIOUS at 0 does nothing") << 0 << false << false << 0 << false << -1;
}

void TrainerTest::nextAndPreviousInAndOutOfTheQuiz() {
    QFETCH(int, start);
    QFETCH(bool, startInQuiz);
    QFETCH(bool, next);
    QFETCH(int, word);
    QFETCH(bool, quiz);
    QFETCH(int, played);
    Trainer trainer({17}, startInQuiz ? start - 1 : start);
    if (startInQuiz) {
        QVERIFY(Click(Form2->Image3));
        Tick(Form2->Timer2);  // a question is open
        trainer.forgetPlayed();
    }
    QCOMPARE(WordIndex, start);
    QVERIFY(Click(Form2->Image12));
    QVERIFY(!Form2->Label5->Caption().empty());
    const std::string tip = Form2->Label5->Caption();

    QVERIFY(Click(next ? Form2->Image3 : Form2->Image4));

    QCOMPARE(WordIndex, word);
    QCOMPARE(TrainerMode, quiz ? kQuizMode : kWordMode);
    QCOMPARE(Form2->Timer2->Enabled(), quiz);
    QCOMPARE(trainer.played(), played < 0 ? QStringList() : Sounds(0, {played}));
    QCOMPARE(Form2->Label1->Caption(), Word(quiz ? SlotWord(word, 1) : word));
    QCOMPARE(Shown(Form2->Image6), quiz);
    QCOMPARE(Shown(Form2->Image1), !quiz);
    if (quiz) QCOMPARE(QuizPending, std::string("8642"));
    QCOMPARE(Form2->Label5->Caption(), word == start ? tip : std::string());
    QVERIFY(!Shown(Form2->Image15));
    QVERIFY(trainer.boxes.errors.empty());
}

void TrainerTest::autoPlayWalksToTheEndWithoutQuiz() {
    Trainer trainer({17, 9}, 6);
    QVERIFY(Click(Form2->Image12));
    const std::string tip = Form2->Label5->Caption();

    QVERIFY(Click(Form2->Image1));
    QVERIFY(Form2->Timer1->Enabled());
    QCOMPARE(LoadedName(Form2->Image1), QString("playing.bmp"));
    QVERIFY(Click(Form2->Image1));
    QVERIFY(!Form2->Timer1->Enabled());
    QCOMPARE(LoadedName(Form2->Image1), QString("handplay.bmp"));
    QVERIFY(Click(Form2->Image1));

    std::vector<int> words;
    for (int word = 7; word <= 16; ++word) {
        Tick(Form2->Timer1);
        QCOMPARE(WordIndex, word);
        QCOMPARE(TrainerMode, kWordMode);
        QCOMPARE(Form2->Label1->Caption(), Word(word));
        QVERIFY(!Form2->Timer2->Enabled());
        words.push_back(word);
    }
    QVERIFY(!Shown(Form2->Image3) && Shown(Form2->Image15));
    Tick(Form2->Timer1);  // at the last word it keeps ticking, silently
    QCOMPARE(WordIndex, 16);
    QVERIFY(Form2->Timer1->Enabled());
    QVERIFY(Shown(Form2->Image15));
    QCOMPARE(trainer.played(), Sounds(0, words));
    QCOMPARE(Form2->Label5->Caption(), tip);

    // The next part opens the next lesson, and auto-play carries on there.
    QVERIFY(Click(Form2->Image15));
    QVERIFY(Form2->Timer1->Enabled());
    Tick(Form2->Timer1);
    QCOMPARE(WordIndex, 1);
    QCOMPARE(trainer.played().mid(words.size()), Sounds(1, {0, 1}));
    QVERIFY(trainer.boxes.errors.empty());
}

void TrainerTest::quizStartStopsAutoPlay() {
    Trainer trainer({17}, 7);
    QVERIFY(Click(Form2->Image1));
    QVERIFY(Click(Form2->Image3));
    QCOMPARE(TrainerMode, kQuizMode);
    QVERIFY(!Form2->Timer1->Enabled());

    QVERIFY(Click(Form2->Image4));
    QCOMPARE(TrainerMode, kWordMode);
    QVERIFY(!Form2->Timer1->Enabled());
    QCOMPARE(LoadedName(Form2->Image1), QString("handplay.bmp"));
}

void TrainerTest::nextPartOpensTheFollowingLesson_data() {
    QTest::addColumn<QList<int>>("catalogue");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("opened");
    QTest::newRow("from the last word") << QList<int>{0, 1, 2} << 16 << 1;
    QTest::newRow("from a middle word") << QList<int>{0, 1, 2} << 5 << 1;
    QTest::newRow("lesson listed twice") << QList<int>{0, 2, 0, 1} << 16 << 2;
}

void TrainerTest::nextPartOpensTheFollowingLesson() {
    QFETCH(QList<int>, catalogue);
    QFETCH(int, start);
    QFETCH(int, opened);
    Trainer trainer({17, 9, 12}, start);
    WriteCatalogue(trainer.folder, {catalogue.begin(), catalogue.end()});
    if (start == 16)
        QVERIFY(Click(Form2->Image3));
    else
        Form2->Image15->show();  // as NEXT leaves it at a last word

    QVERIFY(Click(Form2->Image15));

    QCOMPARE(LessonFile, LessonPath(opened).toStdString());
    QCOMPARE(WordIndex, 0);
    QCOMPARE(WordCount, opened == 1 ? 9 : 12);
    QCOMPARE(TrainerMode, kWordMode);
    QCOMPARE(Form2->Label1->Caption(), Word(0, opened));
    QCOMPARE(LoadedName(Form2->Image2), QString("l%1w0.jpg").arg(opened));
    QCOMPARE(trainer.played(), Sounds(opened, {0}));
    QVERIFY(Shown(Form2->Image3) && !Shown(Form2->Image15));
    QVERIFY(trainer.boxes.errors.empty() && trainer.boxes.messages.empty());
}

void TrainerTest::nextPartWithoutAFollowingLesson_data() {
    QTest::addColumn<QList<int>>("catalogue");
    QTest::newRow("last lesson of the catalogue") << QList<int>{1, 2, 0};
    QTest::newRow("lesson not in the catalogue") << QList<int>{1, 2};
}

void TrainerTest::nextPartWithoutAFollowingLesson() {
    QFETCH(QList<int>, catalogue);
    Trainer trainer({17, 9, 12}, 16);
    WriteCatalogue(trainer.folder, {catalogue.begin(), catalogue.end()});
    QVERIFY(Click(Form2->Image3));

    QVERIFY(Click(Form2->Image15));

    QVERIFY(Shown(Form2->Image3) && !Shown(Form2->Image15));
    QCOMPARE(LessonFile, LessonPath(0).toStdString());
    QCOMPARE(WordIndex, 16);
    QCOMPARE(WordCount, 17);
    QVERIFY(trainer.played().isEmpty());
    QVERIFY(trainer.boxes.errors.empty() && trainer.boxes.messages.empty());
    // NEXT offers the next part again.
    QVERIFY(Click(Form2->Image3));
    QVERIFY(Shown(Form2->Image15));
}

void TrainerTest::missingNextLessonFileIsNamedAndNothingOpens() {
    Trainer trainer({17, 9}, 16);
    trainer.folder.remove("data/t/lesson1.xml");
    QVERIFY(Click(Form2->Image3));

    QVERIFY(Click(Form2->Image15));

    QVERIFY(trainer.boxes.errors.empty());
    QCOMPARE(trainer.boxes.messages.size(), std::size_t(1));
    const QString message = QString::fromStdString(trainer.boxes.messages[0]);
    QVERIFY2(message.contains(QString::fromLatin1(LessonPath(1))), qPrintable(message));
    QVERIFY(message.contains(QString::fromUtf8("找不到")));
    QCOMPARE(LessonFile, LessonPath(0).toStdString());
    QCOMPARE(WordIndex, 16);
    QCOMPARE(WordCount, 17);
    QCOMPARE(Form2->Label1->Caption(), Word(16));
    QVERIFY(trainer.played().isEmpty());
    QVERIFY(Shown(Form2->Image3) && !Shown(Form2->Image15));
}

void TrainerTest::quizTickAfterLeavingQuizModeOnlyStops_data() {
    QTest::addColumn<bool>("byNextPart");  // else a lesson chosen at home
    QTest::newRow("next part") << true;
    QTest::newRow("lesson chosen at home") << false;
}

void TrainerTest::quizTickAfterLeavingQuizModeOnlyStops() {
    QFETCH(bool, byNextPart);
    Trainer trainer({9, 9}, 7);
    lexmoor::walk::SetQuizRandomForTesting(FixedDraws({0}));
    QVERIFY(Click(Form2->Image3));  // the quiz at 8, the last word
    Tick(Form2->Timer2);
    QVERIFY(Click(Form2->Image2));  // right: the next question is due
    QVERIFY(Form2->Timer2->Enabled());
    if (byNextPart) {
        QVERIFY(Click(Form2->Image3));
        QVERIFY(Click(Form2->Image15));
    } else {
        Form1->ComboBox1->setCurrentIndex(1);
        emit Form1->ComboBox1->activated(1);
    }
    QCOMPARE(LessonFile, LessonPath(1).toStdString());
    QCOMPARE(TrainerMode, kWordMode);
    QCOMPARE(WordIndex, 0);
    QVERIFY(Form2->Timer2->Enabled());  // neither path stops the question timer
    const QStringList before = trainer.played();
    QCOMPARE(before, Sounds(0, {0}) + (byNextPart ? Sounds(1, {0}) : QStringList()));

    Tick(Form2->Timer2);

    QVERIFY(!Form2->Timer2->Enabled());
    QVERIFY(trainer.boxes.errors.empty());
    QCOMPARE(trainer.played(), before);
    QCOMPARE(WordIndex, 0);
    QCOMPARE(QuizPending, std::string("642"));
    QCOMPARE(Form2->Label1->Caption(), Word(0, 1));

    // Word mode shows no mark of the quiz and its auto-play switch, off; the
    // refresh tick puts the word layout back.
    QVERIFY(!Shown(Form2->Image13) && !Shown(Form2->Image14));
    QVERIFY(Shown(Form2->Image1));
    QCOMPARE(Form2->Image1->pos(), QPoint(10, 8));
    QCOMPARE(LoadedName(Form2->Image1), QString("handplay.bmp"));
    Tick(Form2->Timer3);
    QCOMPARE(Form2->Image2->geometry(), kWordPicturePlace);
    QVERIFY(Shown(Form2->Image2));
    QCOMPARE(Form2->Label1->pos(), QPoint(386, 92));
    for (QWidget* quizOnly :
         std::initializer_list<QWidget*>{Form2->Image6, Form2->Image7, Form2->Image8, Form2->Label2,
                                         Form2->Label3, Form2->Label4})
        QVERIFY(!Shown(quizOnly));
    QVERIFY(!Shown(Form2->Image13));
}

void TrainerTest::speakerPlaysWordOrQuestion_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("askQuestion");  // NEXT into the quiz and one question
    QTest::addColumn<int>("word");
    QTest::newRow("word mode") << 5 << QByteArray("danci") << false << 5;
    QTest::newRow("quiz question") << 7 << QByteArray("danci") << true << 6;
    QTest::newRow("saved quiz, nothing asked") << 8 << QByteArray("bijiao") << false << 0;
    QTest::newRow("unknown mode") << 5 << QByteArray("xyz") << false << 5;
}

void TrainerTest::speakerPlaysWordOrQuestion() {
    QFETCH(int, start);
    QFETCH(QByteArray, mode);
    QFETCH(bool, askQuestion);
    QFETCH(int, word);
    Trainer trainer({17}, start, mode);
    lexmoor::walk::SetQuizRandomForTesting(FixedDraws({3}));
    if (askQuestion) {
        QVERIFY(Click(Form2->Image3));
        Tick(Form2->Timer2);
        trainer.forgetPlayed();
    }

    // Twice: each click starts the word again.
    for (int click = 0; click < 2; ++click) {
        if (mode == "xyz") {
            QVERIFY(!Shown(Form2->Image5));  // only the exit picture is shown
            Form2->Image5Click();
        } else {
            QVERIFY(Click(Form2->Image5));
        }
    }
    QCOMPARE(trainer.played(), Sounds(0, {word, word}));
    QVERIFY(trainer.boxes.errors.empty());
}

void TrainerTest::refreshTickFollowsThePlayer() {
    Trainer trainer({17}, 5);
    QCOMPARE(LoadedName(Form2->Image5), QString("laba.jpg"));
    struct Step {
        PlayerMode mode;
        const char* picture;
    };
    const Step steps[] = {{PlayerMode::Playing, "laba2.jpg"},
                          {PlayerMode::NotReady, "laba2.jpg"},  // neither: unchanged
                          {PlayerMode::Stopped, "laba.jpg"},
                          {PlayerMode::NotReady, "laba.jpg"}};
    for (const Step& step : steps) {
        trainer.windows->player->currentMode = step.mode;
        Tick(Form2->Timer3);
        QCOMPARE(LoadedName(Form2->Image5), QString(step.picture));
    }
    QVERIFY(trainer.boxes.errors.empty());
}

void TrainerTest::refreshTickShowsNextBeforeTheLastWord() {
    {
        Trainer trainer({17}, 16);
        QVERIFY(Click(Form2->Image3));
        QVERIFY(!Shown(Form2->Image3));
        Tick(Form2->Timer3);
        QVERIFY(!Shown(Form2->Image3));  // at the last word NEXT stays away

        QVERIFY(Click(Form2->Image4));
        QCOMPARE(WordIndex, 15);
        QVERIFY(!Shown(Form2->Image15) && !Shown(Form2->Image3));
        Tick(Form2->Timer3);
        QVERIFY(Shown(Form2->Image3));
    }
    {
        Trainer trainer({1}, 0);
        QVERIFY(Click(Form2->Image3));
        Tick(Form2->Timer3);
        QVERIFY(!Shown(Form2->Image3));
        QVERIFY(Shown(Form2->Image15));
    }
}

void TrainerTest::refreshTickLeavesOtherModesAlone() {
    {
        Trainer trainer({17}, 7);
        QVERIFY(Click(Form2->Image3));
        Tick(Form2->Timer3);
        QCOMPARE(Form2->Image2->geometry(), QRect(100, 132, 300, 200));
        QCOMPARE(Form2->Label1->pos().x(), 180);
        QVERIFY(Shown(Form2->Image6) && Shown(Form2->Label2) && Shown(Form2->Image3));
    }
    {
        Trainer trainer({17}, 5, "xyz");
        QVERIFY(!Shown(Form2->Image3) && !Shown(Form2->Image2));
        Tick(Form2->Timer3);
        QVERIFY(Shown(Form2->Image3));  // step 3 holds in every mode
        QVERIFY(!Shown(Form2->Image2) && !Shown(Form2->Image1));
        QVERIFY(Shown(Form2->Image16));
    }
}

void TrainerTest::missingSpeakerPictureIsReportedOnce() {
    Trainer trainer({17}, 5);
    trainer.folder.remove("data/img/laba2.jpg");
    RecordingPlayer* player = trainer.windows->player;

    player->currentMode = PlayerMode::Playing;
    for (int tick = 0; tick < 4; ++tick) Tick(Form2->Timer3);
    QCOMPARE(trainer.boxes.errors.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(trainer.boxes.errors[0]).contains("laba2.jpg"),
             trainer.boxes.errors[0].c_str());

    player->currentMode = PlayerMode::Stopped;  // the idle picture loads
    Tick(Form2->Timer3);
    QCOMPARE(trainer.boxes.errors.size(), std::size_t(1));

    player->currentMode = PlayerMode::Playing;
    Tick(Form2->Timer3);
    Tick(Form2->Timer3);
    QCOMPARE(trainer.boxes.errors.size(), std::size_t(2));
}

void TrainerTest::missingSoundShowsTheWordSilently_data() {
    QTest::addColumn<bool>("autoPlay");  // else NEXT
    QTest::newRow("NEXT") << false;
    QTest::newRow("auto-play") << true;
}

void TrainerTest::missingSoundShowsTheWordSilently() {
    QFETCH(bool, autoPlay);
    Trainer trainer({17}, 5);
    trainer.folder.remove("data/t/l0w6.mp3");
    if (autoPlay) QVERIFY(Click(Form2->Image1));
    auto step = [&] {
        if (autoPlay)
            Tick(Form2->Timer1);
        else
            QVERIFY(Click(Form2->Image3));
    };

    step();
    QCOMPARE(WordIndex, 6);
    QCOMPARE(Form2->Label1->Caption(), Word(6));
    QCOMPARE(LoadedName(Form2->Image2), QString("l0w6.jpg"));
    QCOMPARE(trainer.boxes.errors.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(trainer.boxes.errors[0]).contains("l0w6.mp3"),
             trainer.boxes.errors[0].c_str());
    QVERIFY(trainer.played().isEmpty());

    step();  // the next word sounds again; auto-play was not stopped
    QCOMPARE(WordIndex, 7);
    QCOMPARE(trainer.played(), Sounds(0, {7}));
}

void TrainerTest::tipsFollowTheMode_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("tip");  // empty: the label keeps its text
    QTest::addColumn<int>("gb2312Bytes");
    QTest::newRow("word mode") << 5 << QByteArray("danci")
                               << QString::fromUtf8(
                                      "教育要点:\n 1 千万不要让孩子死记单词.\n"
                                      " 2 不要意图向孩子用汉语解释单词含义\n"
                                      " 3 有看不明白的单词,本软件后面有例句,帮助孩子自然理解")
                               << 126;
    QTest::newRow("quiz mode") << 8 << QByteArray("bijiao")
                               << QString::fromUtf8(
                                      "根据发音选择相应的图片.\n此环节学习重点为:让小孩熟悉发音")
                               << 55;
    QTest::newRow("unknown mode") << 5 << QByteArray("xyz") << QString() << 0;
}

void TrainerTest::tipsFollowTheMode() {
    QFETCH(int, start);
    QFETCH(QByteArray, mode);
    QFETCH(QString, tip);
    QFETCH(int, gb2312Bytes);
    Trainer trainer({17}, start, mode);
    Form2->Label5->setCaption("earlier text");

    if (tip.isEmpty()) {
        QVERIFY(!Shown(Form2->Image12));
        Form2->Image12Click();
        QCOMPARE(Form2->Label5->Caption(), std::string("earlier text"));
        return;
    }
    QVERIFY(Click(Form2->Image12));
    QCOMPARE(QString::fromStdString(Form2->Label5->Caption()), tip);
    QCOMPARE(Gb2312Length(Form2->Label5->Caption()), gb2312Bytes);
}

void TrainerTest::keysClickThePicturesTheyStandFor() {
    Trainer trainer({20, 9}, 18);
    Press(Qt::Key_Right);  // NEXT
    QCOMPARE(WordIndex, 19);
    PressMarkedAsRepeat(Qt::Key_Right);  // a key held down steps once
    QCOMPARE(WordIndex, 19);
    QVERIFY(Shown(Form2->Image3));
    Press(Qt::Key_Right);  // at the last word: the next part takes NEXT's place
    QVERIFY(!Shown(Form2->Image3) && Shown(Form2->Image15));
    Press(Qt::Key_Left);  // PREVIOUS
    QCOMPARE(WordIndex, 18);
    QVERIFY(!Shown(Form2->Image15));
    Tick(Form2->Timer3);   // brings NEXT back
    Press(Qt::Key_Space);  // the speaker
    QCOMPARE(trainer.played(), Sounds(0, {19, 18, 18}));

    // Left on a hidden PREVIOUS does nothing, as no click can reach it.
    Form2->Image4->hide();
    Press(Qt::Key_Left);
    QCOMPARE(WordIndex, 18);
    Form2->Image4->show();

    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);  // on the next-part picture: the next lesson, spoken
    QCOMPARE(LessonFile, LessonPath(1).toStdString());
    QCOMPARE(WordIndex, 0);
    QCOMPARE(trainer.played(), Sounds(0, {19, 18, 18, 19}) + Sounds(1, {0}));

    Press(Qt::Key_1);  // no quiz: the number keys do nothing
    QVERIFY(!Shown(Form2->Image13) && !Shown(Form2->Image14));
    Press(Qt::Key_Escape);  // the exit picture
    QVERIFY(Form2->isHidden());
    QVERIFY(trainer.boxes.errors.empty());
}

void TrainerTest::numberKeysAnswerTheQuiz() {
    Trainer trainer({17}, 7);
    lexmoor::walk::SetQuizRandomForTesting(FixedDraws({1}));
    Press(Qt::Key_Right);
    Tick(Form2->Timer2);
    QCOMPARE(QuizAnswer, 2);
    Press(Qt::Key_4);
    QVERIFY(Shown(Form2->Image14));
    QCOMPARE(Form2->Image14->pos(), SlotPicture(4)->pos());
    PressMarkedAsRepeat(Qt::Key_2);  // held down: nothing yet
    QVERIFY(!Shown(Form2->Image13));
    Press(Qt::Key_2);
    QVERIFY(Shown(Form2->Image13) && !Shown(Form2->Image14));
    QCOMPARE(Form2->Image13->pos(), SlotPicture(2)->pos());
    QVERIFY(Form2->Timer2->Enabled());
    Press(Qt::Key_5);  // no fifth picture
    QVERIFY(Shown(Form2->Image13));
}

void TrainerTest::heldKeyStepsOnce_data() {
    QTest::addColumn<QString>("repeats");
    QTest::newRow("presses without releases") << "presses";
    // Qt marks some pairs as repeats, and leaves others unmarked.
    QTest::newRow("release and press at one X time") << "pairs";
    QTest::newRow("release and press without a time") << "untimed pairs";
}

// Holding Right for a second and a half at the X server's repeat rate (its
// first repeat after 660 ms, then one every 33 ms) is one step: no race
// through the lesson and its quiz. Let go and pressed again, the next.
void TrainerTest::heldKeyStepsOnce() {
    QFETCH(QString, repeats);
    Trainer trainer({30}, 6);
    const bool timed = repeats != "untimed pairs";
    unsigned long long& time = keys::xTime;
    time += 500;
    keys::Send(Form2, true, Qt::Key_Right, time);
    QCOMPARE(WordIndex, 7);
    time += 660;
    for (int repeat = 0; repeat < 26; ++repeat, time += 33) {
        if (repeats == "presses") {
            keys::Send(Form2, true, Qt::Key_Right, time);
            continue;
        }
        const bool marked = repeats == "pairs" && repeat % 3 == 0;
        keys::Send(Form2, false, Qt::Key_Right, timed ? time : 0, marked);
        keys::Send(Form2, true, Qt::Key_Right, timed ? time : 0, marked);
    }
    QCOMPARE(WordIndex, 7);
    QCOMPARE(TrainerMode, kWordMode);

    keys::Send(Form2, false, Qt::Key_Right, timed ? time : 0);
    if (!timed) QTest::qWait(lexmoor::kRepeatPairMilliseconds * 3);
    keys::Send(Form2, true, Qt::Key_Right, timed ? time + 120 : 0);
    QCOMPARE(WordIndex, 8);
    QCOMPARE(TrainerMode, kQuizMode);
    QCOMPARE(trainer.played(), Sounds(0, {7}));
}

// Enter held on the home window starts the trainer once; let go over the
// trainer, which has come to the front, it is let go for the home window too.
void TrainerTest::enterHeldAtHomeStartsOnce() {
    Trainer trainer({17}, 3);
    Form2->hide();
    int starts = 0;
    const std::function<void()> start = Form1->Image2->onClick;
    Form1->Image2->onClick = [&] {
        ++starts;
        start();
    };
    unsigned long long& time = keys::xTime;
    time += 500;
    keys::Send(Form1, true, Qt::Key_Return, time);
    QCOMPARE(starts, 1);
    QVERIFY(!Form2->isHidden());
    for (int repeat = 0; repeat < 20; ++repeat) {
        time += 33;
        keys::Send(Form1, true, Qt::Key_Return, time);
    }
    QCOMPARE(starts, 1);
    keys::Send(Form2, false, Qt::Key_Return, time + 20);
    keys::Send(Form1, true, Qt::Key_Return, time + 300);
    QCOMPARE(starts, 2);
}

void TrainerTest::doubleClickIsOneClick_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("wordAfter");
    QTest::addColumn<QString>("modeAfter");
    QTest::addColumn<QList<int>>("soundsAfter");  // words played
    QTest::newRow("NEXT") << 5 << "NEXT" << 6 << "danci" << QList<int>{6};
    // The second click would leave the quiz at once and show word 9.
    QTest::newRow("NEXT into the quiz") << 7 << "NEXT" << 8 << "bijiao" << QList<int>{};
    QTest::newRow("PREVIOUS") << 5 << "PREVIOUS" << 4 << "danci" << QList<int>{4};
    QTest::newRow("speaker") << 5 << "speaker" << 5 << "danci" << QList<int>{5};
    QTest::newRow("quiz answer") << 7 << "answer" << 8 << "bijiao" << QList<int>{};
}

// A child's double click on a control is one click: one step, one sound.
void TrainerTest::doubleClickIsOneClick() {
    QFETCH(int, start);
    QFETCH(QString, control);
    QFETCH(int, wordAfter);
    QFETCH(QString, modeAfter);
    QFETCH(QList<int>, soundsAfter);
    Trainer trainer({17}, start);
    // Room for the bottom row of controls on the small offscreen screen.
    Form2->setGeometry(0, 0, 1000, 720);
    lexmoor::walk::SetQuizRandomForTesting(FixedDraws({3}));
    Picture* picture = control == "NEXT"       ? Form2->Image3
                       : control == "PREVIOUS" ? Form2->Image4
                       : control == "speaker"  ? Form2->Image5
                                               : Form2->Image8;
    if (control == "answer") {
        QVERIFY(Click(Form2->Image3));
        Tick(Form2->Timer2);  // asks slot 4
        QCOMPARE(QuizAnswer, 4);
        trainer.forgetPlayed();
    }
    int clicks = 0;
    const std::function<void()> handler = picture->onClick;
    picture->onClick = [&] {
        ++clicks;
        handler();
    };

    QVERIFY(DoubleClick(picture));
    QCOMPARE(clicks, 1);
    QCOMPARE(WordIndex, wordAfter);
    QCOMPARE(QString::fromStdString(TrainerMode), modeAfter);
    std::vector<int> words(soundsAfter.begin(), soundsAfter.end());
    QCOMPARE(trainer.played(), Sounds(0, words));
    if (control == "answer") QVERIFY(Shown(Form2->Image13) && Form2->Timer2->Enabled());
    QVERIFY(trainer.boxes.errors.empty());
}

// The auto-play switch keeps its hint text, but no control of the trainer
// shows a hint when hovered.
void TrainerTest::autoPlayHintIsKeptButNotShown() {
    Trainer trainer({17}, 5);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->Image1->toolTip(),
             QString::fromUtf8("自动播放模式,自动前往下一个单词,并且忽略发音练习单元."));
    const auto hover = [] {
        const QPoint at(20, 20);
        QHelpEvent hovered(QEvent::ToolTip, at, Form2->Image1->mapToGlobal(at));
        QApplication::sendEvent(Form2->Image1, &hovered);
        return QToolTip::isVisible();
    };
    QVERIFY(!hover());
    // The same hover shows it where hints are switched on.
    Form2->Image1->setShowHint(true);
    QVERIFY(hover());
    QToolTip::hideText();
}

void TrainerTest::lessonChangedBetweenTwoClicks_data() {
    QTest::addColumn<bool>("deleted");    // else edited in place, keeping its size
    QTest::addColumn<bool>("leftAlone");  // untouched for an hour before the first click
    QTest::newRow("edited, just written") << false << false;
    QTest::newRow("edited, left alone before") << false << true;
    QTest::newRow("deleted, just written") << true << false;
    QTest::newRow("deleted, left alone before") << true << true;
}

// The next lookup sees the lesson file as it is on disk, however long it was
// left alone before: the click after a change shows the change, or fails.
void TrainerTest::lessonChangedBetweenTwoClicks() {
    QFETCH(bool, deleted);
    QFETCH(bool, leftAlone);
    Trainer trainer({17}, 5);
    const QString lesson = "data/t/lesson0.xml";
    const std::string path = trainer.folder.path(lesson).toStdString();
    if (leftAlone) {
        const timespec anHourAgo{std::time(nullptr) - 3600, 0};
        const timespec times[2] = {{0, UTIME_OMIT}, anHourAgo};
        QCOMPARE(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    QVERIFY(Click(Form2->Image3));
    QCOMPARE(Form2->Label1->Caption(), Word(6));

    if (deleted) {
        trainer.folder.remove(lesson);
    } else {
        // Word 7 takes another name of the same length and word 9's picture and sound.
        QByteArray xml = trainer.folder.read(lesson);
        xml.replace("L0W7", "M0W7").replace("l0w7.bmp", "l0w9.bmp").replace("l0w7.mp3", "l0w9.mp3");
        trainer.folder.write(lesson, xml);
    }
    QVERIFY(Click(Form2->Image3));

    QCOMPARE(WordIndex, 7);
    if (deleted) {
        std::string loadError;
        try {
            lexmoor::XmlDocument doc;
            doc.loadFromFile(path);
        } catch (const lexmoor::Error& error) {
            loadError = error.what();
        }
        QCOMPARE(trainer.boxes.errors, std::vector<std::string>{lexmoor::ErrorBoxText(loadError)});
        QCOMPARE(Form2->Label1->Caption(), Word(6));
        QCOMPARE(LoadedName(Form2->Image2), QString("l0w6.jpg"));
        QCOMPARE(trainer.played(), Sounds(0, {6}));
    } else {
        QVERIFY(trainer.boxes.errors.empty());
        QCOMPARE(Form2->Label1->Caption(), std::string("M0W7"));
        QCOMPARE(LoadedName(Form2->Image2), QString("l0w9.bmp"));
        QCOMPARE(trainer.played(), Sounds(0, {6, 9}));
    }
}

QTEST_MAIN(TrainerTest)
#include "test_trainer.moc"
