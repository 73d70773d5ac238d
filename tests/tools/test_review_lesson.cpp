// lexmoor-lesson review, the real executable: the lesson of the words missed
// lately, made, refreshed, removed and checked by lexmoor-check, and a review
// ended by a signal part-way.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <optional>

#include "RecordBuilder.h"
#include "ReportPack.h"
#include "ToolRun.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"

namespace {

using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

const QString kReview = QString::fromUtf8("复习");

// The lines of `lexmoor-lesson list` that name the review lesson.
QStringList ReviewEntries(const QString& folder) {
    const ToolRun list = RunLesson({"list", folder});
    EXPECT_EQ(list.exitCode, 0) << list.out.toStdString();
    return list.outLines().filter(". " + kReview + "  ");
}

QStringList Hidden(const QString& folder) {
    return QDir(folder + "/data").entryList({".lexmoor-lesson-*"}, QDir::AllEntries | QDir::Hidden);
}

// The pictures themselves, without their sharper variants.
QStringList Pictures(const QString& lessonFolder) {
    return QDir(lessonFolder + "/pic").entryList(QDir::Files).filter(QRegularExpression("^[^@]*$"));
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReviewLesson, MakesRefreshesAndRemovesTheLessonOfTheWordsDue) {
    const ReportPack pack;
    pack.playEightWordsAndAQuiz(2);
    // Listed last, after the lessons the pack came with. Two days on, the
    // two words missed are due (pig and duck, right at the first answer,
    // are not yet); then the words shown but never asked, then the others,
    // each the one seen longest ago first.
    const QString entry = QString::number(Titles(pack.folder().toStdString() + "/").size() + 1) +
                          ". " + kReview + "  data\\2\\lesson.xml  8 words";
    const ToolRun made = RunLesson({"review", pack.folder()});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(
        ": data\\2\\lesson.xml, 8 words: cat horse dog cow sheep chicken pig duck"))
        << made.out.toStdString();
    EXPECT_EQ(ReviewEntries(pack.folder()), QStringList{entry});
    // A lesson folder as the maker makes one.
    EXPECT_EQ(Pictures(pack.folder() + "/data/2"),
              (QStringList{"cat.jpg", "chicken.jpg", "cow.jpg", "dog.jpg", "duck.jpg", "horse.jpg",
                           "pig.jpg", "sheep.jpg"}));
    EXPECT_TRUE(QFile::exists(pack.folder() + "/data/2/mp3/horse.mp3"));
    // The shipped picture's sharper variants go along, for large screens.
    for (const QString variant : {"cat@2x.jpg", "cat@3x.jpg"}) {
        const QByteArray copied = Bytes(pack.folder() + "/data/2/pic/" + variant);
        EXPECT_FALSE(copied.isEmpty()) << variant.toStdString();
        EXPECT_EQ(copied, Bytes(pack.folder() + "/data/1/pic/" + variant));
    }
    const ToolRun check = RunCheck({pack.folder()});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();

    // Now "cat" is answered right: remembered again, it leaves the words due,
    // and the refreshed lesson of two takes the old one's place whole.
    {
        RecordBuilder record(pack.recordPath());
        const int64_t run = record.run(NowMs());
        const int64_t question = record.question(run, NowMs(), "data\\1\\1.xml", 0, "cat");
        record.answer(question, NowMs(), 0, "cat", true);
    }
    const ToolRun refreshed = RunLesson({"review", "--words", "2", pack.folder()});
    ASSERT_EQ(refreshed.exitCode, 0) << refreshed.err.toStdString();
    EXPECT_TRUE(refreshed.out.contains("Refreshed the lesson")) << refreshed.out.toStdString();
    EXPECT_TRUE(refreshed.out.contains("2 words: horse dog")) << refreshed.out.toStdString();
    EXPECT_EQ(ReviewEntries(pack.folder()),
              QStringList{QString(entry).replace("8 words", "2 words")});
    EXPECT_EQ(Pictures(pack.folder() + "/data/2"), (QStringList{"dog.jpg", "horse.jpg"}));
    EXPECT_TRUE(Hidden(pack.folder()).isEmpty());
    EXPECT_EQ(RunCheck({pack.folder()}).exitCode, 0);

    // It is a lesson the maker made: remove takes its files too, and its
    // folder number is never given again, so that the record never gives
    // its history to another lesson.
    const ToolRun removed = RunLesson({"remove", kReview, pack.folder()});
    ASSERT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_TRUE(removed.out.contains("and its files")) << removed.out.toStdString();
    EXPECT_FALSE(QDir(pack.folder() + "/data/2").exists());
    const ToolRun again = RunLesson({"review", pack.folder()});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(": data\\3\\lesson.xml,")) << again.out.toStdString();
}

// A review lesson a lexmoor-lesson from before the list of made lessons made,
// as it laid one out: data\2\lesson.xml naming copies in data\2\1\pic and
// data\2\1\mp3, and no marker. The first review takes it in and refreshes
// it in its place, the old copies going with the old folder; then it is a
// made lesson like any other.
TEST(ReviewLesson, RefreshesAReviewLessonAnEarlierVersionMade) {
    const ReportPack pack;
    pack.playEightWordsAndAQuiz();
    const std::string appDir = pack.folder().toStdString() + "/";
    std::vector<lexmoor::LessonWord> earlier;
    for (const QString word : {"cat", "horse"}) {
        const QString stem = QString::number(earlier.size() + 1) + "-" + word;
        for (const QString kind : {"pic", "mp3"}) {
            const QString extension = kind == "pic" ? ".jpg" : ".mp3";
            QDir().mkpath(pack.folder() + "/data/2/1/" + kind);
            ASSERT_TRUE(QFile::copy(pack.folder() + "/data/1/" + kind + "/" + word + extension,
                                    pack.folder() + "/data/2/1/" + kind + "/" + stem + extension));
        }
        earlier.push_back({word.toStdString(), "data\\2\\1\\pic\\" + stem.toStdString() + ".jpg",
                           "data\\2\\1\\mp3\\" + stem.toStdString() + ".mp3"});
    }
    lexmoor::WriteLessonFile(appDir, "data\\2\\lesson.xml", earlier);
    lexmoor::AppendCatalogueEntry(appDir, kReview.toStdString(), "data\\2\\lesson.xml");

    const ToolRun refreshed = RunLesson({"review", pack.folder()});
    ASSERT_EQ(refreshed.exitCode, 0) << refreshed.out.toStdString() << refreshed.err.toStdString();
    EXPECT_TRUE(refreshed.out.contains("Took data\\2 (the lesson \"" + kReview +
                                       "\"), made by an earlier lexmoor-lesson"))
        << refreshed.out.toStdString();
    EXPECT_TRUE(refreshed.out.contains("Refreshed the lesson \"" + kReview +
                                       "\": data\\2\\lesson.xml, 8 words"))
        << refreshed.out.toStdString();
    EXPECT_EQ(ReviewEntries(pack.folder()).size(), 1);
    EXPECT_FALSE(QDir(pack.folder() + "/data/2/1").exists());
    EXPECT_EQ(Pictures(pack.folder() + "/data/2").size(), 8);
    EXPECT_EQ(RunCheck({pack.folder()}).exitCode, 0);

    const ToolRun removed = RunLesson({"remove", kReview, pack.folder()});
    ASSERT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_TRUE(removed.out.contains("and its files")) << removed.out.toStdString();
    EXPECT_FALSE(QDir(pack.folder() + "/data/2").exists());
}

// With 18 words seen and 2 missed two days ago, the lesson has the 16 it is
// asked for: the two due, then the words seen longest ago; fewer only when
// fewer were seen, and then it says so.
TEST(ReviewLesson, FillsTheLessonWithTheWordsSeenLongestAgo) {
    const ReportPack pack;
    const std::vector<std::string> words =
        WordNames(pack.folder().toStdString() + "/", "data\\1\\1.xml");
    ASSERT_EQ(words.size(), 18u);
    {
        RecordBuilder record(pack.recordPath());
        const int64_t start = NowMs() - 2 * lexmoor::testing::kDayMs - 3'600'000;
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
        "16 words: panda sheep cat dog pig cow horse duck chicken rabbit fish bird frog monkey "
        "tiger lion\n"))
        << made.out.toStdString();
    EXPECT_FALSE(made.out.contains("not 16")) << made.out.toStdString();

    const ToolRun more = RunLesson({"review", "--words", "20", pack.folder()});
    ASSERT_EQ(more.exitCode, 0) << more.err.toStdString();
    EXPECT_TRUE(more.out.contains("18 words: panda sheep cat")) << more.out.toStdString();
    EXPECT_TRUE(more.out.contains("The lesson has 18 words, not 20")) << more.out.toStdString();
}

// No record, a record of no word, or (with --if-due) no word due: it says
// so and the folder stays as it was.
TEST(ReviewLesson, WritesNothingWhenThereIsNothingToReview) {
    const ReportPack pack;
    const auto runReview = [&](const char* said, QStringList options = {}) {
        SCOPED_TRACE(said);
        const QMap<QString, QByteArray> before = Snapshot(pack.folder());
        const ToolRun run = RunLesson(QStringList{"review"} + options + QStringList{pack.folder()});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(said)) << run.out.toStdString();
        EXPECT_EQ(Snapshot(pack.folder()), before);
    };
    runReview("No learning record yet");
    // Each record closed before the review reads it, as the program closes
    // its own: a reader beside a live writer shares its index file.
    std::optional<RecordBuilder> record(pack.recordPath());
    record->run(NowMs());
    record.reset();
    runReview("The record holds no word shown or asked");
    record.emplace(pack.recordPath());
    const int64_t later = record->run(NowMs());
    record->shown(later, NowMs(), "data\\1\\1.xml", 0, "cat");
    const int64_t question = record->question(later, NowMs(), "data\\1\\1.xml", 0, "cat");
    record->answer(question, NowMs(), 1, "dog", false);
    record.reset();
    runReview("No word is due", {"--if-due"});
}

TEST(ReviewLesson, RefusesBadWordCounts) {
    for (const char* count : {"0", "-3", "many", "201"}) {
        EXPECT_EQ(RunLesson({"review", "--words", count}).exitCode, 2) << count;
    }
}

// A review of 150 words, each with a large picture, copies for long enough
// to be ended part-way.
constexpr int kLongReview = 150;

// Starts a review and ends it with `signal` once it is copying; false when
// it finished before it could be ended.
bool EndReviewPartWay(const MissedWordsPack& pack, int signal) {
    QProcess review;
    review.start(LEXMOOR_LESSON,
                 {"review", "--words", QString::number(kLongReview), pack.folder()});
    QElapsedTimer waited;
    waited.start();
    while (Hidden(pack.folder()).isEmpty() && review.state() != QProcess::NotRunning &&
           waited.elapsed() < 30'000) {
    }
    ::kill(static_cast<pid_t>(review.processId()), signal);
    review.waitForFinished(30'000);
    return review.exitStatus() == QProcess::CrashExit;
}

TEST(ReviewLesson, AReviewEndedPartWayLeavesThePackAsItWasOrToTheNextRun) {
    const MissedWordsPack pack(kLongReview, 256 * 1024);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        QMap<QString, QByteArray> before;
        bool ended = false;
        for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
            before = Snapshot(pack.folder());
            ended = EndReviewPartWay(pack, signal);
            // A review that finished first is taken out again.
            if (!ended) {
                ASSERT_EQ(RunLesson({"remove", kReview, pack.folder()}).exitCode, 0);
            }
        }
        ASSERT_TRUE(ended) << "a review of " << kLongReview
                           << " words always finished before signal " << signal;
        if (signal != SIGKILL) {
            EXPECT_EQ(Snapshot(pack.folder()), before) << signal;
            EXPECT_TRUE(Hidden(pack.folder()).isEmpty()) << signal;
        }
    }
    // What the killed run left is taken away by the next.
    EXPECT_FALSE(Hidden(pack.folder()).isEmpty());
    const ToolRun next = RunLesson({"review", "--words", "3", pack.folder()});
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_TRUE(next.out.contains("left unfinished")) << next.out.toStdString();
    EXPECT_TRUE(Hidden(pack.folder()).isEmpty());
}

}  // namespace
