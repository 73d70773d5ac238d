// The learning record through the real windows: what a child does in the
// trainer becomes exactly those rows, and a record that cannot be used changes
// nothing the child sees.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <array>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "FormsFixture.h"
#include "LessonPack.h"
#include "RecordFiles.h"
#include "app/SystemEnd.h"
#include "forms/Recording.h"
#include "forms/go.h"
#include "forms/main.h"
#include "lessonwalk/LessonWalk.h"
#include "record/RecordWriter.h"

using lexmoor::Picture;
using Lines = std::vector<std::string>;

namespace {

const char* const kRecord = "data/1/learning.sqlite";

// The program started on word 0 of lesson 0, its record open from the start
// as the program opens it, with the refresh tick under the test's control.
struct RecordedRun {
    // The order matters: the lesson pack and a progress file at word 0 must be on disk before the
    // windows read them, and the record must run before the windows open, or the first word, shown
    // as "resume", would get no row.
    explicit RecordedRun(const std::vector<int>& sizes) {
        WriteLessonPack(folder, sizes);
        folder.write("data/1/start.xml", ProgressFileBytes(LessonPath(0), 0, "danci"));
        StartLearningRecord();
        windows = std::make_unique<TestWindows>();
        Form2->Timer3->setEnabled(false);
        Form2->show();
    }
    // Runs while the windows and the folder still exist, because members are destroyed after this
    // body. Tests that have already stopped the record get here too, so StopLearningRecord has to
    // bear a second call.
    ~RecordedRun() { StopLearningRecord(); }
    std::string file() const { return folder.path(kRecord).toStdString(); }
    // Flushes first so that the query sees the events of the clicks just made. Tests that have
    // stopped the record read the file with Rows directly.
    Lines rows(const std::string& sql) const {
        LearningRecordForTesting()->flush();
        return Rows(file(), sql);
    }

    TempProgramFolder folder;
    RecordingSink boxes;
    std::unique_ptr<TestWindows> windows;
};

std::string Word(int word, int lesson = 0) { return WordName(lesson, word).toStdString(); }
std::string Lesson(int lesson) { return LessonPath(lesson).toStdString(); }

// A hidden picture fails the test, but QVERIFY returns from this helper only, so the calling test
// runs on without the click.
void Click(Picture* picture) {
    QVERIFY(picture->isVisible());
    QTest::mouseClick(picture, Qt::LeftButton);
}

// Slots count from 1 to 4; another number would index outside the array.
Picture* SlotPicture(int slot) {
    Picture* const pictures[] = {Form2->Image2, Form2->Image6, Form2->Image7, Form2->Image8};
    return pictures[slot - 1];
}

// The queue is shared because std::function may be copied, and all copies must use up the same
// picks. Each pick is taken modulo n to stay within 0 to n - 1; once the picks run out, every draw
// gives 0. Read as indexes into the slots still left, 1, 2, 0, 0 take 2 from {1, 2, 3, 4}, 4 from
// {1, 3, 4}, 1 from {1, 3}, then 3.
std::function<int(int)> FixedDraws(std::vector<int> picks) {
    auto queue = std::make_shared<std::deque<int>>(picks.begin(), picks.end());
    return [queue](int n) {
        if (queue->empty()) return 0;
        const int pick = queue->front() % n;
        queue->pop_front();
        return pick;
    };
}

// Sends std::cerr into text for as long as the object lives. text is declared before old because
// its buffer must exist when old is initialised, and the destructor restores the old buffer before
// text goes.
struct CaughtStandardError {
    CaughtStandardError() : old(std::cerr.rdbuf(text.rdbuf())) {}
    ~CaughtStandardError() { std::cerr.rdbuf(old); }
    std::ostringstream text;
    std::streambuf* old;
};

}  // namespace

class LearningRecordTest : public QObject {
    Q_OBJECT

private slots:
    void eightWordsAndAQuizGiveExactlyTheirRows();
    void eachWayToAWordIsNamed();
    void theSystemsEndIsNamed();
    void anUnusableRecordChangesNothingTheChildSees_data();
    void anUnusableRecordChangesNothingTheChildSees();
};

// The eighth step forward opens the quiz, so word 8 gets its row only when the quiz ends. The
// expected rows are built along the way from QuizWord and the clicks made, independently of what
// the record wrote.
void LearningRecordTest::eightWordsAndAQuizGiveExactlyTheirRows() {
    RecordedRun run({12});
    // The quiz asks its slots in the order 2, 4, 1, 3.
    lexmoor::walk::SetQuizRandomForTesting(FixedDraws({1, 2, 0, 0}));
    for (int word = 1; word <= 8; ++word) Click(Form2->Image3);
    QCOMPARE(TrainerMode, std::string("bijiao"));

    const int askedSlots[] = {2, 4, 1, 3};
    // Questions 1 and 3 get a wrong click first, so the four questions leave six answer rows, and
    // two of them count as right first.
    const bool wrongFirst[] = {true, false, true, false};
    Lines questions, answers;
    for (int question = 0; question < 4; ++question) {
        const int slot = askedSlots[question];
        const int asked = lexmoor::walk::QuizWord(8, slot);
        // The next slot, with 4 wrapping to 1, so it always differs from the asked one: 2 gives 3,
        // 4 gives 1.
        const int wrongSlot = slot % 4 + 1;
        const int wrong = lexmoor::walk::QuizWord(8, wrongSlot);
        Form2->Timer2->fire();
        QCOMPARE(QuizAnswer, slot);
        const std::string id = std::to_string(question + 1);
        questions.push_back(id + "|" + Lesson(0) + "|" + std::to_string(asked) + "|" + Word(asked) +
                            "|" + (wrongFirst[question] ? "0" : "1"));
        if (wrongFirst[question]) {
            // A wrong click leaves the question open, so the right click below adds a second
            // answer under the same question id.
            Click(SlotPicture(wrongSlot));
            answers.push_back(id + "|" + std::to_string(wrong) + "|" + Word(wrong) + "|0");
        }
        Click(SlotPicture(slot));
        answers.push_back(id + "|" + std::to_string(asked) + "|" + Word(asked) + "|1");
        // Once answered, a click on another picture answers nothing.
        if (question == 0) Click(SlotPicture(wrongSlot));
    }
    Form2->Timer2->fire();  // the quiz ends on word 8
    QCOMPARE(TrainerMode, std::string("danci"));
    Form1->close();
    QVERIFY(run.boxes.errors.empty());
    LearningRecordForTesting()->flush();
    StopLearningRecord();

    Lines shown;
    for (int word = 0; word <= 8; ++word) {
        const char* how = word == 0 ? "resume" : word == 8 ? "quiz-end" : "next";
        shown.push_back(Lesson(0) + "|" + std::to_string(word) + "|" + Word(word) + "|" + how);
    }
    const std::string file = run.file();
    QCOMPARE(Rows(file, "SELECT lesson, position, word, how FROM words_shown ORDER BY id"), shown);
    QCOMPARE(Rows(file,
                  "SELECT id, lesson, position, word, first_right FROM quiz_questions "
                  "ORDER BY id"),
             questions);
    QCOMPARE(Rows(file, "SELECT question_id, position, word, right FROM quiz_answers ORDER BY id"),
             answers);
    QCOMPARE(Rows(file, "SELECT ended_by FROM runs"), Lines{"exit"});
    // Each row names its lesson as the catalogue titles it.
    QCOMPARE(Rows(file,
                  "SELECT DISTINCT l.path, l.title FROM words_shown w "
                  "JOIN lessons l ON l.id = w.lesson_id"),
             Lines{Lesson(0) + "|Lesson 0"});
    // Every event lies within the run, in the order it happened.
    QCOMPARE(Rows(file,
                  "SELECT count(*) FROM (SELECT at FROM words_shown UNION ALL "
                  "SELECT asked_at FROM quiz_questions UNION ALL SELECT at FROM quiz_answers), "
                  "runs WHERE at < started_at OR at > ended_at"),
             Lines{"0"});
    // Joining each row to the one with the next id shows that time never runs backwards; equal
    // times pass.
    QCOMPARE(Rows(file,
                  "SELECT count(*) FROM words_shown a JOIN words_shown b "
                  "ON b.id = a.id + 1 WHERE b.at < a.at"),
             Lines{"0"});

    // The parent's report, read from the record this run left, says the same.
    QProcess report;
    report.start(LEXMOOR_REPORT, {"--json", run.folder.path()});
    QVERIFY(report.waitForFinished(60'000));
    QCOMPARE(report.exitCode(), 0);
    const QJsonObject read = QJsonDocument::fromJson(report.readAllStandardOutput()).object();
    std::map<int, std::array<int, 3>> expected;  // position: seen, asked, right first
    for (int word = 0; word <= 8; ++word) expected[word] = {1, 0, 0};
    for (int question = 0; question < 4; ++question) {
        // A word seen and asked once goes from {1, 0, 0} to {1, 1, 0} after a wrong first click,
        // otherwise to {1, 1, 1}.
        auto& counts = expected[lexmoor::walk::QuizWord(8, askedSlots[question])];
        counts[1] += 1;
        counts[2] += wrongFirst[question] ? 0 : 1;
    }
    std::map<int, std::array<int, 3>> reported;
    for (const QJsonValue& word : read["words"].toArray()) {
        const QJsonObject w = word.toObject();
        QCOMPARE(w["lesson"].toString().toStdString(), Lesson(0));
        QCOMPARE(w["word"].toString().toStdString(), Word(w["position"].toInt()));
        reported[w["position"].toInt()] = {w["seen"].toInt(), w["asked"].toInt(),
                                           w["right_first"].toInt()};
    }
    QCOMPARE(reported, expected);
    const QJsonArray days = read["days"].toArray();
    QCOMPARE(days.size(), 1);
    QCOMPARE(days[0]["words_seen"].toInt(), 9);
    QCOMPARE(days[0]["asked"].toInt(), 4);
    QCOMPARE(days[0]["right_first"].toInt(), 2);
}

// Each step reaches a word in a different way, so the five rows must carry five different values
// of how. Three sizes are given because the last two steps move on to lessons 1 and 2.
void LearningRecordTest::eachWayToAWordIsNamed() {
    RecordedRun run({12, 1, 2});
    Form2->Timer1->fire();  // auto-play: word 1
    Click(Form2->Image4);   // word 0
    QVERIFY(OpenChosenLesson(LessonPath(1).toStdString()));
    Form2->Image15Click();  // the lesson after lesson 1
    QVERIFY(run.boxes.errors.empty());
    QCOMPARE(
        run.rows("SELECT lesson, position, word, how FROM words_shown ORDER BY id"),
        (Lines{Lesson(0) + "|0|" + Word(0) + "|resume", Lesson(0) + "|1|" + Word(1) + "|autoplay",
               Lesson(0) + "|0|" + Word(0) + "|previous",
               Lesson(1) + "|0|" + Word(0, 1) + "|chosen",
               Lesson(2) + "|0|" + Word(0, 2) + "|next-part"}));
}

void LearningRecordTest::theSystemsEndIsNamed() {
    RecordedRun run({12});
    // The zero timer delays the call until exec has started its loop, which the call then has to
    // end with code 0.
    QTimer::singleShot(0, [] { lexmoor::EndRunForTheSystem(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    StopLearningRecord();
    // The comparison gives 1 only when ended_at is set and not earlier than started_at.
    QCOMPARE(Rows(run.file(), "SELECT ended_by, ended_at >= started_at FROM runs"),
             Lines{"system|1"});
}

namespace {

// A record the program cannot use: a file that is no SQLite file (no SQL),
// or a record it made with something planted in it afterwards.
struct Unusable {
    const char* name;
    const char* planted;
};
// The recursive queries never end by themselves, so a program that let the trigger run or read the
// view in full would hang here instead of carrying on.
const Unusable kUnusable[] = {
    {"not an SQLite file", nullptr},
    {"a trigger on the words shown",
     "CREATE TRIGGER planted AFTER INSERT ON words_shown BEGIN DELETE FROM quiz_questions; END;"},
    {"a trigger running an endless query",
     "CREATE TRIGGER endless AFTER INSERT ON words_shown BEGIN SELECT count(*) FROM "
     "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n); END;"},
    {"a view in place of a table",
     "DROP TABLE quiz_questions; CREATE VIEW quiz_questions AS WITH RECURSIVE "
     "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i AS id FROM n;"},
};

}  // namespace

void LearningRecordTest::anUnusableRecordChangesNothingTheChildSees_data() {
    QTest::addColumn<int>("unusable");
    for (int i = 0; i < static_cast<int>(std::size(kUnusable)); ++i)
        QTest::newRow(kUnusable[i].name) << i;
}

void LearningRecordTest::anUnusableRecordChangesNothingTheChildSees() {
    QFETCH(int, unusable);
    CaughtStandardError standardError;
    TempProgramFolder folder;
    WriteLessonPack(folder, {12});
    folder.write("data/1/start.xml", ProgressFileBytes(LessonPath(0), 0, "danci"));
    const char* const planted = kUnusable[unusable].planted;
    if (planted) {
        const std::string record = folder.path(kRecord).toStdString();
        // The temporary writer makes a valid record with one run and is gone by the end of this
        // statement, before RunSql opens the file to plant something.
        lexmoor::record::RecordWriter(record).startRun(1);
        RunSql(record, planted);
    } else {
        folder.write(kRecord, QByteArray(3000, 'x'));
    }
    // Taken after the planting, so the comparison at the end shows that the program left the
    // unusable file byte for byte alone.
    const QByteArray before = folder.read(kRecord);
    RecordingSink boxes;
    StartLearningRecord();
    TestWindows windows;
    Form2->Timer3->setEnabled(false);
    Form2->show();
    Click(Form2->Image3);
    Click(Form2->Image3);
    LearningRecordForTesting()->flush();
    QCOMPARE(Form2->Label1->Caption(), Word(2));
    Form1->close();
    StopLearningRecord();
    QVERIFY(boxes.errors.empty() && boxes.messages.empty());
    const std::string said = standardError.text.str();
    // One line in all, although three words were shown: the trouble is reported once and not per
    // word.
    QCOMPARE(std::count(said.begin(), said.end(), '\n'), 1);
    QVERIFY(said.find("learning record") != std::string::npos);
    QCOMPARE(folder.read(kRecord), before);
    QCOMPARE(folder.read("data/1/start.xml"), ProgressFileBytes(LessonPath(0), 2, "danci"));
}

QTEST_MAIN(LearningRecordTest)
#include "test_learning_record.moc"
