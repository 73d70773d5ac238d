// The learning record as the report reads it: the figures per word and per
// day, the words to review, and the record files it must refuse or take as
// "no record yet".

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "RecordBuilder.h"
#include "RecordFiles.h"
#include "base/Error.h"
#include "packtools/Terminal.h"
#include "record/Schema.h"
#include "report/LearningRecord.h"
#include "report/Report.h"
#include "report/SafeText.h"

namespace {

using lexmoor::testing::kDayMs;
using lexmoor::testing::kMinuteMs;
using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;
using recordreport::ReadRecord;
using recordreport::RecordFacts;
using recordreport::WordFacts;

constexpr const char* kLesson = "data\\1\\1.xml";
const char* const kWords[] = {"cat", "dog", "pig", "cow", "horse", "sheep", "duck", "chicken"};

// The tests run with TZ=UTC: today's local day starts at this.
// The start of the (UTC) day the tests play on: today's, once its first two
// hours are past, so that a play an hour into it is over by now; else
// yesterday's.
int64_t TodayStart() {
    const int64_t twoHoursAgo = NowMs() - 120 * kMinuteMs;
    return twoHoursAgo - twoHoursAgo % kDayMs;
}

class LearningRecord : public ::testing::Test {
protected:
    std::string path() const { return folder_.filePath("learning.sqlite").toStdString(); }
    RecordFacts read(std::size_t reviewCount = 16) const {
        return ReadRecord(path(), NowMs(), reviewCount, listed_);
    }

    QTemporaryDir folder_;
    recordreport::ListedTitles listed_{{kLesson, "第一课 动物"}};
};

const WordFacts& Word(const RecordFacts& facts, int64_t position) {
    for (const WordFacts& word : facts.words) {
        if (word.position == position) return word;
    }
    throw std::runtime_error("no word at " + std::to_string(position));
}

// Eight words, then the quiz on four of them with two wrong first answers:
// the figures are exactly what happened, whatever came after the first click.
TEST_F(LearningRecord, EightWordsAndAQuizGiveExactlyThoseFigures) {
    const int64_t start = TodayStart() + 60 * kMinuteMs;
    {
        RecordBuilder record(path());
        const int64_t run = record.run(start, start + 5 * kMinuteMs);
        for (int i = 0; i < 8; ++i) record.shown(run, start + i * 1000, kLesson, i, kWords[i]);
        const int64_t at = start + 10'000;
        const int64_t q0 = record.question(run, at, kLesson, 0, "cat");
        record.answer(q0, at + 100, 3, "cow", false);
        record.answer(q0, at + 200, 0, "cat", true);
        const int64_t q2 = record.question(run, at + 300, kLesson, 2, "pig");
        record.answer(q2, at + 400, 2, "pig", true);
        const int64_t q4 = record.question(run, at + 500, kLesson, 4, "horse");
        record.answer(q4, at + 600, 1, "dog", false);
        record.answer(q4, at + 700, 4, "horse", true);
        const int64_t q6 = record.question(run, at + 800, kLesson, 6, "duck");
        record.answer(q6, at + 900, 6, "duck", true);
        record.answer(q6, at + 950, 6, "duck", true);  // clicked twice
    }
    const RecordFacts facts = read();
    ASSERT_FALSE(facts.empty);
    ASSERT_EQ(facts.words.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const WordFacts& word = Word(facts, i);
        const bool asked = i % 2 == 0;
        const bool right = i == 2 || i == 6;
        SCOPED_TRACE(word.word);
        EXPECT_EQ(word.word, kWords[i]);
        EXPECT_EQ(word.lesson.path, kLesson);
        EXPECT_EQ(word.lesson.title, "第一课 动物");
        EXPECT_EQ(word.seen, 1);
        EXPECT_EQ(word.asked, asked ? 1 : 0);
        EXPECT_EQ(word.rightFirst, right ? 1 : 0);
        EXPECT_EQ(word.missedLately, asked && !right ? 1 : 0);
    }
    ASSERT_EQ(facts.days.size(), 1u);
    EXPECT_EQ(facts.days[0].wordsSeen, 8);
    EXPECT_EQ(facts.days[0].asked, 4);
    EXPECT_EQ(facts.days[0].rightFirst, 2);
    EXPECT_DOUBLE_EQ(facts.days[0].minutes, 5.0);
    ASSERT_EQ(facts.lessons.size(), 1u);
    EXPECT_EQ(facts.lessons[0].asked, 4);
    EXPECT_EQ(facts.lessons[0].rightFirst, 2);
    // Equally missed: the one seen longer ago comes first.
    ASSERT_EQ(facts.toReview.size(), 2u);
    EXPECT_EQ(facts.toReview[0].word, "cat");
    EXPECT_EQ(facts.toReview[1].word, "horse");
}

// A run lasts to its end when it was ended, else to its last event of any
// kind, and counts on the day it started.
TEST_F(LearningRecord, MinutesPerDayFollowTheRuns) {
    const int64_t today = TodayStart();
    const int64_t yesterday = today - kDayMs;
    {
        RecordBuilder record(path());
        // Ended by the exit picture after 20 minutes, long after its last word.
        const int64_t ended = record.run(yesterday + 60 * kMinuteMs, yesterday + 80 * kMinuteMs);
        record.shown(ended, yesterday + 61 * kMinuteMs, kLesson, 0, "cat");
        // Killed: its last event is a quiz answer 7 minutes in.
        const int64_t killed = record.run(yesterday + 120 * kMinuteMs);
        record.shown(killed, yesterday + 121 * kMinuteMs, kLesson, 1, "dog");
        const int64_t q = record.question(killed, yesterday + 122 * kMinuteMs, kLesson, 1, "dog");
        record.answer(q, yesterday + 127 * kMinuteMs, 1, "dog", true);
        // Started before midnight, played across it: all of it is yesterday's.
        const int64_t late = record.run(today - 10 * kMinuteMs);
        record.shown(late, today + 5 * kMinuteMs, kLesson, 2, "pig");
        // Opened and closed without a word: no day of play.
        record.run(today - 2 * kDayMs, today - 2 * kDayMs + kMinuteMs);
    }
    const RecordFacts facts = read();
    ASSERT_EQ(facts.days.size(), 1u);
    EXPECT_EQ(facts.days[0].date, recordreport::FirstRecentDay(yesterday + kDayMs * 13));
    EXPECT_DOUBLE_EQ(facts.days[0].minutes, 20.0 + 7.0 + 15.0);
    EXPECT_EQ(facts.days[0].wordsSeen, 3);
    EXPECT_EQ(facts.days[0].asked, 1);
}

// Most missed lately first, then the least recently seen; misses older than
// the recent days do not count, and the list stops at the count asked for.
TEST_F(LearningRecord, WordsToReviewAreTheMostMissedLately) {
    const int64_t today = TodayStart() + 60 * kMinuteMs;
    {
        RecordBuilder record(path());
        const int64_t run = record.run(today - 20 * kDayMs);
        const auto miss = [&](int64_t at, int64_t position, const std::string& word, int times) {
            for (int i = 0; i < times; ++i) {
                const int64_t q = record.question(run, at + i, kLesson, position, word);
                record.answer(q, at + i, position + 1, "other", false);
            }
        };
        miss(today - 20 * kDayMs, 0, "cat", 5);  // long ago
        miss(today - 1 * kDayMs, 1, "dog", 1);
        miss(today - 1 * kDayMs, 2, "pig", 3);
        miss(today - 2 * kDayMs, 3, "cow", 1);
        miss(today - 2 * kDayMs, 4, "horse", 1);
        record.shown(run, today - 3 * kDayMs, kLesson, 1, "dog");
        record.shown(run, today - 5 * kDayMs, kLesson, 3, "cow");  // horse never shown
        const int64_t right = record.question(run, today, kLesson, 5, "sheep");
        record.answer(right, today, 5, "sheep", true);
    }
    const RecordFacts all = read();
    std::vector<std::string> order;
    for (const WordFacts& word : all.toReview) order.push_back(word.word);
    EXPECT_EQ(order, (std::vector<std::string>{"pig", "horse", "cow", "dog"}));
    EXPECT_EQ(Word(all, 0).asked, 5);
    EXPECT_EQ(Word(all, 0).missedLately, 0);
    EXPECT_EQ(read(2).toReview.size(), 2u);
}

// A lesson goes by its title when the child met it: a path that named
// another lesson before keeps that lesson's history apart, rows from before
// titles were kept take the catalogue's, and a removed lesson is named as
// removed, with the last title the record knows.
TEST_F(LearningRecord, LessonsGoByTheirTitleAtTheTime) {
    const std::string reused = "data\\2\\lesson.xml";
    const std::string removed = "data\\3\\lesson.xml";
    const std::string untitled = "data\\4\\lesson.xml";
    listed_[reused] = "复习";
    {
        RecordBuilder record(path());
        const int64_t run = record.run(NowMs());
        record.shown(run, NowMs(), kLesson, 0, "cat");  // before titles were kept
        record.title(kLesson, "第一课 动物");
        record.shown(run, NowMs(), kLesson, 0, "cat");
        record.title(reused, "第二课 水果");
        record.shown(run, NowMs(), reused, 0, "apple");
        record.title(reused, "复习");
        record.shown(run, NowMs(), reused, 0, "cat");
        record.title(removed, "第三课 旧");
        record.shown(run, NowMs(), removed, 0, "bus");
        record.title(removed, "第三课 交通");
        record.shown(run, NowMs(), removed, 1, "car");
        record.shown(run, NowMs(), untitled, 0, "red");
    }
    std::vector<std::string> named;
    for (const WordFacts& word : read().words) {
        named.push_back(word.word + " " + std::to_string(word.seen) + " " +
                        recordreport::LessonLabel(word.lesson));
    }
    EXPECT_EQ(named, (std::vector<std::string>{
                         "cat 2 第一课 动物", "cat 1 复习", "apple 1 第二课 水果",
                         "bus 1 已删除的课程「第三课 交通」", "car 1 已删除的课程「第三课 交通」",
                         "red 1 已删除的课程"}));
}

TEST_F(LearningRecord, NoFileOrANewOneIsNoRecordYet) {
    EXPECT_TRUE(read().empty);
    // As a program killed before it made the tables leaves it.
    RunSql(path(), "PRAGMA journal_mode = WAL");
    EXPECT_TRUE(read().empty);
}

TEST_F(LearningRecord, RefusesNewerVersionsAndOtherFiles) {
    { RecordBuilder record(path()); }
    RunSql(path(), "PRAGMA user_version = " + std::to_string(lexmoor::record::kSchemaVersion + 1));
    try {
        read();
        FAIL() << "a newer record was read";
    } catch (const lexmoor::Error& e) {
        EXPECT_NE(
            std::string(e.what()).find("newer Lexmoor (record version " +
                                       std::to_string(lexmoor::record::kSchemaVersion + 1) + ")"),
            std::string::npos)
            << e.what();
    }
    QFile::remove(QString::fromStdString(path()));
    QFile text(QString::fromStdString(path()));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_THROW(read(), lexmoor::Error);
}

// The program may be writing while a parent reads: the reader changes
// nothing, not even the file's time.
TEST_F(LearningRecord, ReadingChangesNothing) {
    {
        RecordBuilder record(path());
        record.shown(record.run(NowMs()), NowMs(), kLesson, 0, "cat");
    }
    QFile file(QString::fromStdString(path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    const QDateTime modified = QFileInfo(file).lastModified();
    file.close();
    EXPECT_EQ(read().words.size(), 1u);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
}

TEST(SafeText, TerminalTextLeavesOutWhatWouldAct) {
    const std::pair<std::string, std::string> cases[] = {
        {"cat", "cat"},
        {"第一课 动物", "第一课 动物"},
        {"\x1b[2Jred\x1b[0m", "[2Jred[0m"},
        {"two\nlines\r", "twolines"},
        {"\xc2\x9b"
         "31m",
         "31m"},  // the one-byte CSI of C1
        {"ab\xe2\x80\xae"
         "cd",
         "abcd"},  // right-to-left override
        {"a\xe2\x80\xa8"
         "b",
         "ab"},  // line separator
        {"bad\xff", "bad\xef\xbf\xbd"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(packtools::TerminalText(text), shown) << text;
    }
}

// Whatever a name holds, the JSON stays the same data and nothing in it can
// end the script element it stands in.
TEST(SafeText, ScriptSafeJsonCannotLeaveItsElement) {
    const QString names[] = {"</script><script>alert(1)</script>", "<!-- x",
                             QString::fromUtf8("a\u2028b\u2029c"), "a&b>c"};
    for (const QString& name : names) {
        const QByteArray json = QJsonDocument(QJsonArray{name}).toJson(QJsonDocument::Compact);
        const QByteArray safe = recordreport::ScriptSafeJson(json);
        EXPECT_FALSE(safe.contains('<')) << safe.constData();
        EXPECT_FALSE(safe.contains("\xE2\x80\xA8")) << safe.constData();
        EXPECT_FALSE(safe.contains("\xE2\x80\xA9")) << safe.constData();
        EXPECT_EQ(QJsonDocument::fromJson(safe).array().at(0).toString(), name);
    }
}

}  // namespace
