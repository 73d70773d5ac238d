// Names from packs and records reach the terminal through one filter in
// every tool: an escape sequence, a C1 CSI, a right-to-left override, a line
// separator or bytes that are no UTF-8 never act on it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "RecordBuilder.h"
#include "ReportPack.h"
#include "ToolRun.h"

namespace {

using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

// U+009B (the one-byte CSI of C1), U+202E (right-to-left override) and
// U+2028 (line separator), as an XML file may hold them.
const QByteArray kActing =
    "\xC2\x9B"
    "31m\xE2\x80\xAE"
    "evil\xE2\x80\xA8"
    "x";

void Write(const ReportPack& pack, const QString& relative, const QByteArray& bytes) {
    const QString path = pack.folder() + "/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// What a run wrote, standard output and error, as bytes.
QByteArray Written(const ToolRun& run) { return (run.out + run.err).toUtf8(); }

void ExpectNothingActs(const QByteArray& written, const char* tool) {
    for (const QByteArray& acting : {QByteArray("\x1B"), QByteArray("\xC2\x9B"),
                                     QByteArray("\xE2\x80\xAE"), QByteArray("\xE2\x80\xA8")})
        EXPECT_FALSE(written.contains(acting)) << tool << ": " << written.toStdString();
    EXPECT_TRUE(written.contains("31mevilx")) << tool << ": " << written.toStdString();
}

// A lesson whose title and word carry the characters, and whose picture is
// missing, so that the checker names it; the record holds it with a word
// that is no UTF-8 and carries an escape sequence too.
void PlantActingNames(const ReportPack& pack) {
    Write(pack, "data/t/odd.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lesson><word><name>" + kActing +
              "</name><pic>data\\t\\" + kActing +
              ".jpg</pic><mp3>data\\1\\mp3\\cat.mp3</mp3>"
              "</word></lesson>\n");
    Write(pack, "data/1/part.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kecheng><ke><title>" + kActing +
              "</title><xmling>data\\t\\odd.xml</xmling></ke></kecheng>\n");
    {
        // A word the record holds, as no lesson does, with bytes that are no UTF-8,
        // missed two days ago: due, and so named when the review leaves it out.
        RecordBuilder record(pack.recordPath());
        const int64_t then = NowMs() - 2 * lexmoor::testing::kDayMs;
        const int64_t run = record.run(then);
        const int64_t question = record.question(run, then, "data\\t\\odd.xml", 0,
                                                 "bad\xFF\x1B[2J" + kActing.toStdString());
        record.answer(question, then, 1, "cat", false);
    }
}

TEST(ToolOutput, NamesFromPacksAndRecordsNeverActOnTheTerminal) {
    const ReportPack pack;
    PlantActingNames(pack);

    ExpectNothingActs(Written(RunLesson({"list", pack.folder()})), "list");
    ExpectNothingActs(Written(RunCheck({pack.folder()})), "lexmoor-check");
    const ToolRun review = RunLesson({"review", pack.folder()});
    ExpectNothingActs(Written(review), "review");
    EXPECT_TRUE(Written(review).contains("bad\xEF\xBF\xBD[2J")) << Written(review).toStdString();
    const ToolRun remove = RunLesson({"remove", QString::fromUtf8(kActing), pack.folder()});
    EXPECT_EQ(remove.exitCode, 0) << Written(remove).toStdString();
    ExpectNothingActs(Written(remove), "remove");
}

// lexmoor-report's terminal report and its error lines pass the same filter;
// its JSON on standard output is data for another program, passed on byte
// for byte.
TEST(ToolOutput, TheReportFiltersWhatItTellsButNotItsJson) {
    const ReportPack pack;
    PlantActingNames(pack);
    const ToolRun report = RunTool(LEXMOOR_REPORT, {pack.folder()});
    EXPECT_EQ(report.exitCode, 0) << Written(report).toStdString();
    ExpectNothingActs(Written(report), "lexmoor-report");
    EXPECT_TRUE(Written(report).contains("bad\xEF\xBF\xBD[2J")) << Written(report).toStdString();

    const ToolRun json = RunTool(LEXMOOR_REPORT, {"--json", pack.folder()});
    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_TRUE(json.out.toUtf8().contains(kActing)) << json.out.toStdString();

    // A record, named by the characters, that is no record: the error line
    // names it.
    const QString odd = QString::fromUtf8(kActing) + ".sqlite";
    Write(pack, odd, "no SQLite database");
    for (const QStringList& arguments :
         {QStringList{pack.folder() + "/" + odd}, QStringList{"--json", pack.folder() + "/" + odd},
          QStringList{"--html", pack.folder() + "/no/" + odd + ".html", pack.folder()}}) {
        const ToolRun failed = RunTool(LEXMOOR_REPORT, arguments);
        EXPECT_EQ(failed.exitCode, 1) << Written(failed).toStdString();
        EXPECT_TRUE(failed.out.isEmpty()) << failed.out.toStdString();
        ExpectNothingActs(Written(failed), "lexmoor-report's error");
    }
}

}  // namespace
