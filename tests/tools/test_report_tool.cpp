// lexmoor-report, the real executable, on a copy of the sample pack.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "RecordBuilder.h"
#include "RecordFiles.h"
#include "ReportPack.h"
#include "ToolRun.h"

namespace {

using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

// Runs the report executable on packs with a prepared learning record and checks what comes back
// as JSON, as terminal text and as an HTML page. Each test builds its own ReportPack, fills in a
// record where it needs one, runs the tool as a child process and then reads its output, its exit
// code and the files it left. Exit code 0 covers a finished report and also a pack with no record
// yet, 1 a record, page or browser that failed, and 2 arguments that cannot be used. Tests that
// need their own PATH or HOME call RunTool directly with an environment.
ToolRun RunReport(const QStringList& arguments) { return RunTool(LEXMOOR_REPORT, arguments); }

// The words and the day a parent reads are exactly what the child did.
TEST(ReportTool, JsonHoldsTheWordsSeenAndTheFirstAnswers) {
    const ReportPack pack;
    pack.playEightWordsAndAQuiz();
    const ToolRun run = RunReport({"--json", pack.folder()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();

    // Output that is not JSON parses to an empty object, so it shows up here as an array of size 0
    // and fails the next check.
    const QJsonArray words = report["words"].toArray();
    ASSERT_EQ(words.size(), 8);
    const QStringList names{"cat", "dog", "pig", "cow", "horse", "sheep", "duck", "chicken"};
    for (int i = 0; i < 8; ++i) {
        const QJsonObject word = words[i].toObject();
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(word["word"].toString(), names[i]);
        EXPECT_EQ(word["lesson"].toString(), "data\\1\\1.xml");
        EXPECT_EQ(word["lesson_title"].toString(), QString::fromUtf8("第一课 动物"));
        EXPECT_EQ(word["seen"].toInt(), 1);
        // The quiz asks every second word: cat, pig, horse and duck, at indexes 0, 2, 4 and 6.
        EXPECT_EQ(word["asked"].toInt(), i % 2 == 0 ? 1 : 0);
        // Of the four asked, pig (2) and duck (6) are right at the first answer; cat and horse are
        // missed and must come back in the review list below.
        EXPECT_EQ(word["right_first"].toInt(), i == 2 || i == 6 ? 1 : 0);
    }
    const QJsonArray days = report["days"].toArray();
    ASSERT_EQ(days.size(), 1);
    const QJsonObject day = days[0].toObject();
    EXPECT_EQ(day["minutes"].toDouble(), 6.0);
    // The day's figures are the sums of the per-word ones: 8 words seen once each, 4 asked, 2
    // right.
    EXPECT_EQ(day["words_seen"].toInt(), 8);
    EXPECT_EQ(day["asked"].toInt(), 4);
    EXPECT_EQ(day["right_first"].toInt(), 2);
    const QJsonArray review = report["review"].toArray();
    ASSERT_EQ(review.size(), 2);
    EXPECT_EQ(review[0].toObject()["word"].toString(), "cat");
    EXPECT_EQ(review[1].toObject()["word"].toString(), "horse");
}

TEST(ReportTool, TerminalReportGivesTheFiguresInBothLanguages) {
    const ReportPack pack;
    pack.playEightWordsAndAQuiz();
    const ToolRun run = RunReport({pack.folder()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* line :
         {"看过的单词 words seen: 8 个 different words, 8 次 times shown",
          "测验题 quiz questions asked: 4", "第一次就答对 right at the first answer: 2 (50%)",
          "1. cat  (第一课 动物)  答错 missed 1 次 times",
          "2. horse  (第一课 动物)  答错 missed 1 次 times"}) {
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(line))) << line << "\n"
                                                               << run.out.toStdString();
    }
    // The day's row holds the date, then minutes, words seen, asked and right first. The date is
    // matched by shape only, since it depends on when the test runs, and the column widths are
    // left free.
    EXPECT_TRUE(run.out.contains(QRegularExpression("\\n  \\d{4}-\\d\\d-\\d\\d +6 +8 +4 +2\\n")))
        << run.out.toStdString();
}

// A record given by its path; a word named to take over the terminal shows
// as its harmless letters.
TEST(ReportTool, TerminalOutputStripsControlCharacters) {
    const ReportPack pack;
    const std::string path = pack.folder().toStdString() + "/elsewhere.sqlite";
    {
        // The inner block destroys the builder, and so closes the record, before the tool reads
        // it.
        RecordBuilder record(path);
        const int64_t run = record.run(NowMs());
        const int64_t question =
            record.question(run, NowMs(), "data\\1\\1.xml", 0, "\x1b]0;owned\x07\x1b[2Jcat\r\n");
        // A wrong answer puts the word on the list of missed words, which is where its name gets
        // printed.
        record.answer(question, NowMs(), 1, "dog", false);
    }
    const ToolRun run = RunReport({QString::fromStdString(path)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Only the control bytes go: ESC and BEL vanish while "]0;owned" and "[2J" stay as plain text.
    // The two spaces right after "cat" show that the line feed went too.
    EXPECT_TRUE(run.out.contains("1. ]0;owned[2Jcat  (")) << run.out.toStdString();
    // The line feed is not in this list because the report's own lines end with it.
    for (const char control : {'\x1b', '\x07', '\r'}) EXPECT_FALSE(run.out.contains(control));
}

// --open writes the page into the user's cache folder and hands it to
// xdg-open; here a stand-in for xdg-open that notes what it was given.
TEST(ReportTool, OpenWritesThePageToTheCacheAndOpensIt) {
    const ReportPack pack;
    pack.playEightWordsAndAQuiz();
    const QTemporaryDir home;
    const QString opened = home.filePath("opened");
    QFile opener(home.filePath("bin/xdg-open"));
    QDir().mkpath(home.filePath("bin"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // Written beside and renamed, so the file is never seen half-written.
    opener.write(("#!/bin/sh\necho \"$1\" > '" + opened + ".part' && mv '" + opened + ".part' '" +
                  opened + "'\n")
                     .toUtf8());
    // Closing flushes the script and lets go of the write handle; Linux refuses to execute a file
    // that is still open for writing.
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", home.filePath("bin") + ":" + environment.value("PATH"));
    environment.insert("HOME", home.path());
    // A value inherited from the session would take the place of HOME/.cache, and the page would
    // not be where the test looks.
    environment.remove("XDG_CACHE_HOME");
    const ToolRun run = RunTool(LEXMOOR_REPORT, {"--open", pack.folder()}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString page = home.filePath(".cache/lexmoor/report.html");
    for (int waited = 0; waited < 100 && !QFile::exists(opened); ++waited) QThread::msleep(50);
    QFile said(opened);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly)) << "xdg-open was not run";
    // The argument is the plain path of the page; trimming removes the newline that echo adds.
    EXPECT_EQ(QString::fromUtf8(said.readAll()).trimmed(), page);
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<canvas id=\"minutes\""));
}

// An xdg-open that cannot show the page (exit status 3: no tool for it) or
// is not there at all: the page is written, and the parent is told.
TEST(ReportTool, OpenFailsWhenTheBrowserCannotBeStarted) {
    const ReportPack pack;
    const QTemporaryDir home;
    QDir().mkpath(home.filePath("bin"));
    QFile opener(home.filePath("bin/xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 3\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.remove("XDG_CACHE_HOME");
    // The first PATH finds the script that exits with 3; the second names a folder that is never
    // created, so there is no xdg-open to start.
    for (const auto& [path, said] : {std::pair{home.filePath("bin") + ":/bin", "(exit status 3)"},
                                     std::pair{home.filePath("none"), "could not start"}}) {
        environment.insert("PATH", path);
        const ToolRun run = RunTool(LEXMOOR_REPORT, {"--open", pack.folder()}, environment);
        EXPECT_EQ(run.exitCode, 1) << said;
        EXPECT_TRUE(run.err.contains(said)) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("The report is at")) << run.out.toStdString();
        EXPECT_TRUE(QFile::exists(home.filePath(".cache/lexmoor/report.html")));
    }
}

// A named pipe given for the page stays a named pipe.
TEST(ReportTool, HtmlWritesOnlyARegularFileOrANewName) {
    const ReportPack pack;
    const QString pipe = pack.folder() + "/page.html";
    // Opening a pipe for writing normally blocks until a reader comes, and none does here, so the
    // tool has to look at the file's type first.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const ToolRun run = RunReport({"--html", pipe, pack.folder()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("no regular file")) << run.err.toStdString();
    struct stat info {};
    // lstat looks at the name itself, so a link put in the pipe's place would not pass for it.
    ASSERT_EQ(lstat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(ReportTool, NoRecordYetIsSaidAndNothingIsMade) {
    const ReportPack pack;
    for (const QStringList& arguments :
         {QStringList{pack.folder()}, QStringList{"--json", pack.folder()}}) {
        const ToolRun run = RunReport(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("no learning record yet") ||
                    run.out.contains("\"record_exists\": false"))
            << run.out.toStdString();
    }
    // SQLite creates a missing database on an ordinary open, so merely looking for a record could
    // leave an empty one behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pack.recordPath())));
}

TEST(ReportTool, RefusesWhatItCannotRead) {
    const ReportPack pack;
    { RecordBuilder newer(pack.recordPath()); }
    // The builder has already made and closed a valid record, so the raised version number is the
    // only thing that sets it apart.
    RunSql(pack.recordPath(), "PRAGMA user_version = 99");
    const ToolRun run = RunReport({pack.folder()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("newer Lexmoor")) << run.err.toStdString();

    // Wrong use gives 2, unlike the 1 for a record that cannot be read: options that do not go
    // together, an option without its value, an unknown option, two folders, and a folder that
    // does not exist.
    const QStringList badUses[] = {{"--json", "--open"},
                                   {"--html"},
                                   {"--frobnicate"},
                                   {pack.folder(), pack.folder()},
                                   {"/no/such/folder"}};
    for (const QStringList& arguments : badUses) {
        EXPECT_EQ(RunReport(arguments).exitCode, 2) << arguments.join(' ').toStdString();
    }
}

}  // namespace
