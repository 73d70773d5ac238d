// The record's readers, lexmoor-report and lexmoor-lesson review, the real
// executables, on records made to harm them or to mislead them: each either
// reads what the program wrote or stops with one line that says what is
// wrong, and the record and everything beside it stay exactly as they were.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "RecordBuilder.h"
#include "RecordFiles.h"
#include "ReportPack.h"
#include "ToolRun.h"

namespace {

using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

ToolRun RunReport(const QStringList& arguments) { return RunTool(LEXMOOR_REPORT, arguments); }

// 2100-01-01, in a record whose clock was set wrong.
constexpr int64_t kYear2100Ms = 4'102'444'800'000;

// Everything under a folder as lstat sees it: each file's bytes, each link's
// target, and every other kind of entry by its kind alone.
QMap<QString, QByteArray> Everything(const QString& folder) {
    QMap<QString, QByteArray> entries;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        lstat(QFile::encodeName(path).constData(), &info);
        QByteArray& entry = entries[root.relativeFilePath(path)];
        if (S_ISLNK(info.st_mode)) {
            entry = "link to " + QFile::encodeName(QFile::symLinkTarget(path));
        } else if (S_ISREG(info.st_mode)) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            entry = file.readAll();
        } else {
            entry = "kind " + QByteArray::number(info.st_mode & S_IFMT);
        }
    }
    return entries;
}

// A record of the program's own making: two words shown, one missed.
void PlayALittle(const std::string& path) {
    RecordBuilder record(path);
    const int64_t run = record.run(NowMs() - 60'000, NowMs());
    record.shown(run, NowMs() - 50'000, "data\\1\\1.xml", 0, "cat");
    record.shown(run, NowMs() - 40'000, "data\\1\\1.xml", 1, "dog");
    const int64_t question = record.question(run, NowMs() - 30'000, "data\\1\\1.xml", 0, "cat");
    record.answer(question, NowMs() - 20'000, 1, "dog", false);
}

// A record turned against its readers, and the line they stop with.
struct Hostile {
    const char* name;
    std::function<void(const std::string& record, const QString& outside)> make;
    const char* said;
};

const Hostile kHostile[] = {
    {"a planted trigger",
     [](const std::string& record, const QString&) {
         PlayALittle(record);
         RunSql(record,
                "CREATE TRIGGER planted AFTER INSERT ON words_shown "
                "BEGIN DELETE FROM quiz_questions; END;");
     },
     "has no trigger \"planted\""},
    {"a trigger that never ends",
     [](const std::string& record, const QString&) {
         PlayALittle(record);
         RunSql(record,
                "CREATE TRIGGER endless AFTER INSERT ON quiz_answers BEGIN SELECT count(*) FROM "
                "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n);"
                " END;");
     },
     "has no trigger \"endless\""},
    {"the questions a view over an endless query",
     [](const std::string& record, const QString&) {
         PlayALittle(record);
         RunSql(record,
                "DROP TABLE quiz_questions; CREATE VIEW quiz_questions AS "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                "SELECT i AS id, 1 AS run_id, 0 AS asked_at, 'data\\1\\1.xml' AS lesson, "
                "0 AS position, 'cat' AS word, 0 AS first_right, NULL AS lesson_id FROM n;");
     },
     "not a learning record as Lexmoor writes it"},
    {"a named pipe",
     [](const std::string& record, const QString&) { ASSERT_EQ(mkfifo(record.c_str(), 0600), 0); },
     "not a regular file"},
    {"a link out of the program folder",
     [](const std::string& record, const QString& outside) {
         const std::string elsewhere = (outside + "/learning.sqlite").toStdString();
         PlayALittle(elsewhere);
         ASSERT_EQ(symlink(elsewhere.c_str(), record.c_str()), 0);
     },
     "leaves the program folder"},
    {"a negative version",
     [](const std::string& record, const QString&) {
         PlayALittle(record);
         RunSql(record, "PRAGMA user_version = -5");
     },
     "of version -5, which no Lexmoor writes"},
    {"our tables at version 0",
     [](const std::string& record, const QString&) {
         PlayALittle(record);
         RunSql(record, "PRAGMA user_version = 0");
     },
     "a record of version 0 has no table"},
};

// Takes the record and whatever SQLite keeps beside it away.
void RemoveRecord(const ReportPack& pack) {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(QString::fromStdString(pack.recordPath()) + suffix);
}

TEST(HostileRecords, TheReadersStopWithOneLineAndChangeNothing) {
    const ReportPack pack;
    for (const Hostile& hostile : kHostile) {
        SCOPED_TRACE(hostile.name);
        RemoveRecord(pack);
        const QTemporaryDir outside;
        hostile.make(pack.recordPath(), outside.path());
        const QMap<QString, QByteArray> packBefore = Everything(pack.folder());
        const QMap<QString, QByteArray> outsideBefore = Everything(outside.path());

        const ToolRun report = RunReport({pack.folder()});
        EXPECT_EQ(report.exitCode, 1);
        EXPECT_EQ(report.err.count('\n'), 1) << report.err.toStdString();
        EXPECT_TRUE(report.err.contains(hostile.said)) << report.err.toStdString();

        const ToolRun review = RunLesson({"review", pack.folder()});
        EXPECT_EQ(review.exitCode, 1);
        EXPECT_EQ(review.err.section('\n', 1), "Nothing was written.\n")
            << review.err.toStdString();
        EXPECT_TRUE(review.err.section('\n', 0, 0).contains(hostile.said))
            << review.err.toStdString();

        EXPECT_EQ(Everything(pack.folder()), packBefore);
        EXPECT_EQ(Everything(outside.path()), outsideBefore);
    }
}

// Read while the program is not running, a record kept in WAL mode has no
// log beside it, and its readers leave none.
TEST(HostileRecords, ReadingLeavesNoFileBesideTheRecord) {
    const ReportPack pack;
    PlayALittle(pack.recordPath());
    const QMap<QString, QByteArray> before = Everything(pack.folder());
    for (const QStringList& arguments :
         {QStringList{pack.folder()}, QStringList{"--json", pack.folder()},
          QStringList{QString::fromStdString(pack.recordPath())}}) {
        const ToolRun report = RunReport(arguments);
        EXPECT_EQ(report.exitCode, 0) << report.err.toStdString();
        EXPECT_EQ(Everything(pack.folder()), before) << arguments.join(' ').toStdString();
    }
}

// A clock set wrong once: what it stamped in the future is not "lately".
TEST(HostileRecords, EventsFromTheFutureAreNotRecent) {
    const ReportPack pack;
    {
        RecordBuilder record(pack.recordPath());
        const int64_t run = record.run(NowMs());
        record.shown(run, NowMs(), "data\\1\\1.xml", 0, "cat");
        const int64_t question = record.question(run, kYear2100Ms, "data\\1\\1.xml", 0, "cat");
        record.answer(question, kYear2100Ms + 1000, 1, "dog", false);
    }
    const QMap<QString, QByteArray> before = Everything(pack.folder());
    const ToolRun report = RunReport({pack.folder()});
    EXPECT_EQ(report.exitCode, 0) << report.err.toStdString();
    EXPECT_TRUE(report.out.contains("没有 / none")) << report.out.toStdString();
    // A wrong answer stamped in the future makes no word due now.
    const ToolRun review = RunLesson({"review", "--if-due", pack.folder()});
    EXPECT_EQ(review.exitCode, 0) << review.err.toStdString();
    EXPECT_TRUE(review.out.contains("No word is due")) << review.out.toStdString();
    EXPECT_EQ(Everything(pack.folder()), before);
}

}  // namespace
