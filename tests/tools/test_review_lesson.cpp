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
    // Listed last, after the lessons the pack came with.
    const QString entry = QString::number(Titles(pack.folder().toStdString() + "/").size() + 1) +
                          ". " + kReview + "  data\\2\\lesson.xml  2 words";
    const ToolRun made = RunLesson({"review", pack.folder()});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(": data\\2\\lesson.xml, 2 words: cat horse"))
        << made.out.toStdString();
    EXPECT_EQ(ReviewEntries(pack), QStringList{entry});
    EXPECT_TRUE(QFile::exists(pack.folder() + "/data/2/1/pic/1-cat.jpg"));
    EXPECT_TRUE(QFile::exists(pack.folder() + "/data/2/1/mp3/2-horse.mp3"));
    const ToolRun check = RunCheck({pack.folder()});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();

    // Later "pig" is missed twice: it leads the refreshed lesson, which takes
    // the old one's place.
    {
        RecordBuilder record(pack.recordPath(), RecordBuilder::Existing{});
        const int64_t run = record.run(NowMs());
        for (int i = 0; i < 2; ++i) {
            const int64_t question = record.question(run, NowMs(), "data\\1\\1.xml", 2, "pig");
            record.answer(question, NowMs(), 3, "cow", false);
        }
    }
    const ToolRun refreshed = RunLesson({"review", "--words", "2", pack.folder()});
    ASSERT_EQ(refreshed.exitCode, 0) << refreshed.err.toStdString();
    EXPECT_TRUE(refreshed.out.contains("Refreshed the lesson")) << refreshed.out.toStdString();
    EXPECT_EQ(ReviewEntries(pack), QStringList{entry});
    EXPECT_TRUE(QFile::exists(pack.folder() + "/data/2/2/pic/1-pig.jpg"));
    EXPECT_FALSE(QDir(pack.folder() + "/data/2/1").exists()) << "the old copies stay";
    EXPECT_EQ(RunCheck({pack.folder()}).exitCode, 0);
}

// No record, or nothing missed lately: it says so and the folder stays as it was.
TEST(ReviewLesson, WritesNothingWhenThereIsNothingToReview) {
    const ReportPack pack;
    // Reading a record kept in WAL mode leaves SQLite's index of the
    // log (-shm) and the empty log (-wal) beside it, as the program's own
    // next start would; they are no part of what is written.
    const auto files = [&pack] {
        QMap<QString, QByteArray> files = Snapshot(pack.folder());
        files.remove("data/1/learning.sqlite-shm");
        files.remove("data/1/learning.sqlite-wal");
        return files;
    };
    const auto runReview = [&](const char* said) {
        const QMap<QString, QByteArray> before = files();
        const ToolRun run = RunLesson({"review", pack.folder()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(said)) << run.out.toStdString();
        EXPECT_EQ(files(), before);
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
