// lexmoor-child and the children's own records, the real executables on a
// copy of the sample pack: the list of children, the first child keeping the
// files from before, each child's report and memory of the words, and each
// child's review lesson.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "RecordBuilder.h"
#include "ReportPack.h"
#include "ToolRun.h"

namespace {

using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

constexpr int64_t kHourMs = 60 * 60 * 1000;
// 2026-03-02 08:00 UTC, the start of the reference's histories.
constexpr int64_t kStart = 1772438400000;

ToolRun RunChild(const QStringList& arguments) { return RunTool(LEXMOOR_CHILD, arguments); }
ToolRun RunReport(const QStringList& arguments) { return RunTool(LEXMOOR_REPORT, arguments); }

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Output that is not a JSON object gives an empty one, whose fields read as empty strings and
// zeros; the exit code is therefore asserted before the fields are read.
QJsonObject Json(const ToolRun& run) { return QJsonDocument::fromJson(run.out.toUtf8()).object(); }

TEST(ChildTool, ListsRenamesAndRemovesChildrenEachWithFilesOfTheirOwn) {
    const ReportPack pack;
    pack.playEightWordsAndAQuiz();
    const QString folder = pack.folder();
    // Taken after the play and before any child is added: these bytes are the baseline for the
    // checks after the second child is added and, for the record, after that child is removed.
    const QByteArray record = Bytes(folder + "/data/1/learning.sqlite");
    const QByteArray progress = Bytes(folder + "/data/1/start.xml");

    EXPECT_EQ(RunChild({"list", folder}).out.trimmed(),
              "No child is listed: the program plays as one child.");
    const ToolRun first = RunChild({"add", QString::fromUtf8("小明"), folder});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("keeps the progress")) << first.out.toStdString();
    const ToolRun second =
        RunChild({"add", "--animal", "rabbit", QString::fromUtf8("小红"), folder});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    // Only the first two lines are compared, because splitting at the final newline leaves an
    // empty string at the end. The first child was added without an animal and is listed with the
    // cat.
    EXPECT_EQ(
        RunChild({"list", folder}).outLines().mid(0, 2),
        (QStringList{QString::fromUtf8("1. 小明  (cat)"), QString::fromUtf8("2. 小红  (rabbit)")}));
    // The second child starts at the first word; the first keeps its files.
    EXPECT_TRUE(Bytes(folder + "/data/children/2/start.xml").contains("<wordnum>0</wordnum>"));
    EXPECT_EQ(Bytes(folder + "/data/1/learning.sqlite"), record);
    EXPECT_EQ(Bytes(folder + "/data/1/start.xml"), progress);

    // Refusals change nothing.
    const QByteArray list = Bytes(folder + "/data/children.xml");
    // A command the tool must turn down, the exit code it gives and a part of what it says on
    // standard error. Code 1 goes with a well-formed request that the names or animals rule out,
    // code 2 with a command line that is incomplete or unknown.
    struct Refusal {
        QStringList arguments;
        int exitCode;
        const char* said;
    };
    const Refusal refusals[] = {
        {{"add", QString::fromUtf8("小明"), folder}, 1, "listed already"},
        {{"rename", QString::fromUtf8("小红"), QString::fromUtf8("小明"), folder},
         1,
         "listed already"},
        {{"remove", "nobody", folder}, 1, "No child is called nobody"},
        {{"add", "--animal", "unicorn", "x", folder}, 1, "No animal is called unicorn"},
        {{"add"}, 2, "needs the NAME"},
        {{"rename", "a"}, 2, "needs the OLD and the NEW"},
        {{"adopt", "x"}, 2, "unknown command adopt"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.arguments.join(' ').toStdString());
        const ToolRun run = RunChild(refusal.arguments);
        EXPECT_EQ(run.exitCode, refusal.exitCode);
        EXPECT_TRUE(run.err.contains(refusal.said)) << run.err.toStdString();
    }
    EXPECT_EQ(Bytes(folder + "/data/children.xml"), list);

    ASSERT_EQ(
        RunChild({"rename", QString::fromUtf8("小红"), QString::fromUtf8("小兰"), folder}).exitCode,
        0);
    // The removal uses the new name and must delete folder 2, which the child was given under the
    // old name: a rename leaves the files where they are.
    const ToolRun removed = RunChild({"remove", QString::fromUtf8("小兰"), folder});
    ASSERT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_TRUE(removed.out.contains("the place in the lessons")) << removed.out.toStdString();
    EXPECT_FALSE(QDir(folder + "/data/children/2").exists());
    EXPECT_EQ(RunChild({"list", folder}).out.trimmed(), QString::fromUtf8("1. 小明  (cat)"));
    EXPECT_EQ(Bytes(folder + "/data/1/learning.sqlite"), record);
}

// The planted histories are two of the memory model's reference table
// (tests/record/word_memory_reference.py): the report's numbers are the
// reference's. "Dog" in another lesson is the same word as "dog".
TEST(ChildTool, EachChildsReportGivesTheMemoryTheReferenceComputes) {
    const ReportPack pack;
    const QString folder = pack.folder();
    ASSERT_EQ(RunChild({"add", "Ann", folder}).exitCode, 0);
    // The order of the two additions matters: Ben, added second, gets data/children/2, where the
    // history below is planted.
    ASSERT_EQ(RunChild({"add", "Ben", folder}).exitCode, 0);
    {
        // The inner block destroys the builder, and with it its hold on the record, before the
        // report tool opens the file.
        RecordBuilder record(folder.toStdString() + "/data/children/2/learning.sqlite");
        // Plants one answer, `hours` after kStart, in a run of its own. A wrong one is followed
        // 400 ms later by the right one to the same question, which must not add to the count:
        // "dog" has six answers planted and five reviews expected.
        const auto answer = [&record](int64_t hours, const char* lesson, const char* word,
                                      bool right) {
            const int64_t at = kStart + hours * kHourMs;
            const int64_t run = record.run(at - 1000);
            const int64_t question = record.question(run, at - 500, lesson, 0, word);
            record.answer(question, at, 0, right ? word : "other", right);
            if (!right) record.answer(question, at + 400, 0, word, true);  // no review
        };
        for (const int64_t hours : {0, 72, 312}) answer(hours, "data\\1\\1.xml", "cat", true);
        answer(0, "data\\1\\1.xml", "dog", true);
        answer(48, "data\\1\\2.xml", "Dog", true);
        answer(240, "data\\1\\1.xml", "dog", true);
        answer(960, "data\\1\\1.xml", "dog", true);
        answer(3840, "data\\1\\2.xml", "Dog", false);
    }
    // Without --child the report is the first child's. Ann has no answers, so an empty memory also
    // shows that Ben's history does not reach her report.
    const ToolRun ann = RunReport({"--json", folder});
    ASSERT_EQ(ann.exitCode, 0) << ann.err.toStdString();
    EXPECT_EQ(Json(ann)["child"].toString(), "Ann");
    EXPECT_TRUE(Json(ann)["memory"].toArray().isEmpty());

    const ToolRun ben = RunReport({"--json", "--child", "Ben", folder});
    ASSERT_EQ(ben.exitCode, 0) << ben.err.toStdString();
    const QJsonObject report = Json(ben);
    EXPECT_EQ(report["child"].toString(), "Ben");
    const QJsonArray memory = report["memory"].toArray();
    ASSERT_EQ(memory.size(), 2);
    // dueAfterStart is in milliseconds from kStart. For "cat" 5184000000 is day 60: the last
    // review was at hour 312, day 13, and the stability of 47.45 gives 47 whole days more. For
    // "dog" it is day 164, 4 days after the miss on day 160, from a stability of 4.25.
    struct Expected {
        const char* word;
        double stability;
        double difficulty;
        int64_t dueAfterStart;
        int reviews;
    };
    const Expected expected[] = {
        {"cat", 47.45203372847688, 2.1043313908464483, 5184000000, 3},
        {"dog", 4.248440375458879, 7.387715706030851, 14169600000, 5},
    };
    for (int i = 0; i < 2; ++i) {
        const QJsonObject word = memory[i].toObject();
        SCOPED_TRACE(expected[i].word);
        EXPECT_EQ(word["word"].toString(), expected[i].word);
        // This allows a difference of only a few units in the last place, so the report has to
        // print its doubles with full precision.
        EXPECT_DOUBLE_EQ(word["stability"].toDouble(), expected[i].stability);
        EXPECT_DOUBLE_EQ(word["difficulty"].toDouble(), expected[i].difficulty);
        // Milliseconds since 1970 do not fit in an int, hence toInteger() here.
        EXPECT_EQ(word["due"].toInteger(), kStart + expected[i].dueAfterStart);
        EXPECT_EQ(word["reviews"].toInt(), expected[i].reviews);
        // Long past due by now.
        EXPECT_LT(word["recall"].toDouble(), 0.9);
    }
    const QJsonObject totals = report["memory_totals"].toObject();
    EXPECT_EQ(totals["answered"].toInt(), 2);
    EXPECT_EQ(totals["remembered"].toInt(), 0);
    // Words long overdue count as due today, and those due today count in the week as well, so
    // both totals are 2.
    EXPECT_EQ(totals["due_today"].toInt(), 2);
    EXPECT_EQ(totals["due_this_week"].toInt(), 2);

    const ToolRun nobody = RunReport({"--json", "--child", "Cy", folder});
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_TRUE(nobody.err.contains("the children are Ann, Ben")) << nobody.err.toStdString();
}

// Each child's review lesson is its own: made for one, it leaves the other's
// as it was, and the list of children names it.
TEST(ChildTool, EachChildHasAReviewLessonOfItsOwn) {
    const ReportPack pack;
    pack.playEightWordsAndAQuiz();
    const QString folder = pack.folder();
    ASSERT_EQ(RunChild({"add", "Ann", folder}).exitCode, 0);
    ASSERT_EQ(RunChild({"add", "Ben", folder}).exitCode, 0);
    {
        // Ben's only word is one that was shown and never asked, and it is not among Ann's eight.
        // A review of exactly "fish" therefore shows that being shown is enough, and that nothing
        // of Ann's record gets in.
        RecordBuilder record(folder.toStdString() + "/data/children/2/learning.sqlite");
        const int64_t run = record.run(NowMs() - 60'000);
        record.shown(run, NowMs() - 50'000, "data\\1\\1.xml", 9, "fish");
    }
    // Ann's review is made first and Ben's second, and the lesson folders follow that order:
    // data\2 is hers, data\3 his.
    const ToolRun ann = RunLesson({"review", folder});
    ASSERT_EQ(ann.exitCode, 0) << ann.err.toStdString();
    const ToolRun ben = RunLesson({"review", "--child", "Ben", folder});
    ASSERT_EQ(ben.exitCode, 0) << ben.err.toStdString();
    EXPECT_TRUE(ben.out.contains("Made the lesson")) << ben.out.toStdString();
    EXPECT_TRUE(ben.out.contains("1 word: fish")) << ben.out.toStdString();
    const QByteArray list = Bytes(folder + "/data/children.xml");
    EXPECT_TRUE(list.contains("<review>data\\2\\lesson.xml</review>")) << list.toStdString();
    EXPECT_TRUE(list.contains("<review>data\\3\\lesson.xml</review>")) << list.toStdString();
    // Made again, Ben's takes the place of his own.
    const ToolRun again = RunLesson({"review", "--child", "Ben", folder});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains("Refreshed the lesson")) << again.out.toStdString();
    // The number stays 3: refreshing reuses the lesson listed for the child and does not take a
    // new folder.
    EXPECT_TRUE(again.out.contains("data\\3\\lesson.xml")) << again.out.toStdString();
}

}  // namespace
