// lexmoor-lesson review, the real executable: the lesson of the words missed
// lately, made, refreshed, and checked by lexmoor-check.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "RecordBuilder.h"
#include "ReportPack.h"
#include "ToolRun.h"

namespace {

using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

const QString kReview = QString::fromUtf8("复习");

// The lines of `lexmoor-lesson list` that name the review lesson.
QStringList ReviewEntries(const ReportPack& pack) {
    const ToolRun list = RunLesson({"list", pack.folder()});
    EXPECT_EQ(list.exitCode, 0) << list.out.toStdString();
    return list.outLines().filter(". " + kReview + "  ");
}

TEST(ReviewLesson, MakesThenRefreshesTheLessonOfTheMissedWords) {
    const ReportPack pack;
    pack.playEightWordsAndAQuiz();
    // Listed last, after the lessons the pack came with; the two missed
    // words, then the others seen, the one seen longest ago first.
    const QString entry = QString::number(Titles(pack.folder().toStdString() + "/").size() + 1) +
                          ". " + kReview + "  data\\2\\lesson.xml  8 words";
    const ToolRun made = RunLesson({"review", pack.folder()});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(
        ": data\\2\\lesson.xml, 8 words: cat horse dog pig cow sheep duck chicken"))
        << made.out.toStdString();
    EXPECT_EQ(ReviewEntries(pack), QStringList{entry});
    EXPECT_TRUE(QFile::exists(pack.folder() + "/data/2/1/pic/1-cat.jpg"));
    EXPECT_TRUE(QFile::exists(pack.folder() + "/data/2/1/mp3/2-horse.mp3"));
    const ToolRun check = RunCheck({pack.folder()});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();

    // Later "pig" is missed twice: it leads the refreshed lesson, which takes
    // the old one's place.
    {
        RecordBuilder record(pack.recordPath());
        const int64_t run = record.run(NowMs());
        for (int i = 0; i < 2; ++i) {
            const int64_t question = record.question(run, NowMs(), "data\\1\\1.xml", 2, "pig");
            record.answer(question, NowMs(), 3, "cow", false);
        }
    }
    const ToolRun refreshed = RunLesson({"review", "--words", "2", pack.folder()});
    ASSERT_EQ(refreshed.exitCode, 0) << refreshed.err.toStdString();
    EXPECT_TRUE(refreshed.out.contains("Refreshed the lesson")) << refreshed.out.toStdString();
    EXPECT_TRUE(refreshed.out.contains("2 words: pig cat")) << refreshed.out.toStdString();
    EXPECT_EQ(ReviewEntries(pack), QStringList{QString(entry).replace("8 words", "2 words")});
    EXPECT_TRUE(QFile::exists(pack.folder() + "/data/2/2/pic/1-pig.jpg"));
    EXPECT_FALSE(QDir(pack.folder() + "/data/2/1").exists()) << "the old copies stay";
    EXPECT_EQ(RunCheck({pack.folder()}).exitCode, 0);
}

// With 18 words seen and 2 missed, the lesson has the 16 it is asked for:
// fewer only when fewer were seen, and then it says so.
TEST(ReviewLesson, FillsTheLessonWithTheWordsSeenLongestAgo) {
    const ReportPack pack;
    const std::vector<std::string> words =
        WordNames(pack.folder().toStdString() + "/", "data\\1\\1.xml");
    ASSERT_EQ(words.size(), 18u);
    {
        RecordBuilder record(pack.recordPath());
        const int64_t start = NowMs() - 3'600'000;
        const int64_t run = record.run(start);
        for (std::size_t i = 0; i < words.size(); ++i)
            record.shown(run, start + 1000 * i, "data\\1\\1.xml", i, words[i]);
        for (const std::size_t missed : {17, 5}) {
            const int64_t question =
                record.question(run, start + 60'000, "data\\1\\1.xml", missed, words[missed]);
            record.answer(question, start + 61'000, 0, words[0], false);
        }
    }
    const ToolRun made = RunLesson({"review", pack.folder()});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(
        "16 words: sheep panda cat dog pig cow horse duck chicken rabbit fish bird frog monkey "
        "tiger lion\n"))
        << made.out.toStdString();
    EXPECT_FALSE(made.out.contains("not 16")) << made.out.toStdString();

    const ToolRun more = RunLesson({"review", "--words", "20", pack.folder()});
    ASSERT_EQ(more.exitCode, 0) << more.err.toStdString();
    EXPECT_TRUE(more.out.contains("18 words: sheep panda cat")) << more.out.toStdString();
    EXPECT_TRUE(more.out.contains("The lesson has 18 words, not 20")) << more.out.toStdString();
}

// No record, or nothing missed lately: it says so and the folder stays as it was.
TEST(ReviewLesson, WritesNothingWhenThereIsNothingToReview) {
    const ReportPack pack;
    const auto runReview = [&](const char* said) {
        const QMap<QString, QByteArray> before = Snapshot(pack.folder());
        const ToolRun run = RunLesson({"review", pack.folder()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(said)) << run.out.toStdString();
        EXPECT_EQ(Snapshot(pack.folder()), before);
    };
    runReview("No learning record yet");
    {
        RecordBuilder record(pack.recordPath());
        const int64_t run = record.run(NowMs());
        record.shown(run, NowMs(), "data\\1\\1.xml", 0, "cat");
        const int64_t question = record.question(run, NowMs(), "data\\1\\1.xml", 0, "cat");
        record.answer(question, NowMs(), 0, "cat", true);
    }
    runReview("No word was missed at the first answer in the last 14 days");
}

TEST(ReviewLesson, RefusesBadWordCounts) {
    for (const char* count : {"0", "-3", "many", "201"}) {
        EXPECT_EQ(RunLesson({"review", "--words", count}).exitCode, 2) << count;
    }
}

}  // namespace
