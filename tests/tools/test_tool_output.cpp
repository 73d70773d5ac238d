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

TEST(ToolOutput, NamesFromPacksAndRecordsNeverActOnTheTerminal) {
    const ReportPack pack;
    // A lesson whose title and word carry the characters, and whose picture
    // is missing, so that the checker names it.
    Write(pack, "data/t/odd.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lesson><word><name>" + kActing +
              "</name><pic>data\\t\\" + kActing +
              ".jpg</pic><mp3>data\\1\\mp3\\cat.mp3</mp3>"
              "</word></lesson>\n");
    Write(pack, "data/1/part.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kecheng><ke><title>" + kActing +
              "</title><xmling>data\\t\\odd.xml</xmling></ke></kecheng>\n");
    {
        // A word the record holds, as no lesson does, with bytes that are no UTF-8.
        RecordBuilder record(pack.recordPath());
        const int64_t run = record.run(NowMs());
        const int64_t question = record.question(run, NowMs(), "data\\t\\odd.xml", 0,
                                                 "bad\xFF\x1B[2J" + kActing.toStdString());
        record.answer(question, NowMs(), 1, "cat", false);
    }

    ExpectNothingActs(Written(RunLesson({"list", pack.folder()})), "list");
    ExpectNothingActs(Written(RunCheck({pack.folder()})), "lexmoor-check");
    const ToolRun review = RunLesson({"review", pack.folder()});
    ExpectNothingActs(Written(review), "review");
    EXPECT_TRUE(Written(review).contains("bad\xEF\xBF\xBD[2J")) << Written(review).toStdString();
    const ToolRun remove = RunLesson({"remove", QString::fromUtf8(kActing), pack.folder()});
    EXPECT_EQ(remove.exitCode, 0) << Written(remove).toStdString();
    ExpectNothingActs(Written(remove), "remove");
}

}  // namespace
