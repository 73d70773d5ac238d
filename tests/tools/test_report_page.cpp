// The report page in a real browser: headless Chromium draws it, and the
// charts must be there, the pictures loaded, no script failed, and no name
// from the files a parent can edit may run as script.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "RecordBuilder.h"
#include "ReportPack.h"
#include "ToolRun.h"

namespace {

using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

constexpr const char* kChromium = "/usr/bin/chromium";

// Names that would run if the page took them for markup or script; each sets
// a mark that the test looks for.
const char* const kHostileWords[] = {
    "<script>document.body.setAttribute('data-injected','1')</script>",
    "<img src=x onerror=\"document.body.setAttribute('data-injected','2')\">",
};
// A lesson the catalogue does not list goes by the last title the record kept
// for it, so this one also lands among the chart labels embedded as JSON.
const char* const kHostileLesson = "data\\9\\lesson.xml";
const char* const kHostileTitle =
    "</script><script>document.body.setAttribute('data-injected','3')</script>\xe2\x80\xa8";

// Each hostile name missed once, so that it is among the words to review.
void AddHostileNames(const ReportPack& pack) {
    RecordBuilder record(pack.recordPath());
    const int64_t run = record.run(NowMs());
    const auto miss = [&](const std::string& lesson, const std::string& word) {
        const int64_t question = record.question(run, NowMs(), lesson, 0, word);
        record.answer(question, NowMs(), 1, "dog", false);
    };
    for (const char* word : kHostileWords) miss("data\\1\\1.xml", word);
    record.title(kHostileLesson, kHostileTitle);
    miss(kHostileLesson, "cat");
}

QString Chromium(const QTemporaryDir& profile, const QStringList& arguments) {
    const ToolRun run = RunTool(
        kChromium, QStringList{"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                               "--hide-scrollbars", "--force-device-scale-factor=1",
                               "--user-data-dir=" + profile.path()} +
                       arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.out;
}

// Pixels within `box` ("x y width height") of the colour, give or take a
// little for anti-aliasing.
int PixelsOfColour(const QImage& shot, const QString& box, QColor colour) {
    const QStringList parts = box.split(' ');
    if (parts.size() != 4) return 0;
    const QRect area(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    int count = 0;
    for (int y = area.top(); y <= area.bottom() && y < shot.height(); ++y) {
        for (int x = area.left(); x <= area.right() && x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) < 12 &&
                     std::abs(pixel.green() - colour.green()) < 12 &&
                     std::abs(pixel.blue() - colour.blue()) < 12;
        }
    }
    return count;
}

QString Attribute(const QString& dom, const QString& canvasId, const QString& name) {
    const QRegularExpression canvas("<canvas id=\"" + canvasId + "\"[^>]*\\b" + name +
                                    "=\"([^\"]*)\"");
    return canvas.match(dom).captured(1);
}

TEST(ReportPage, DrawsItsChartsInARealBrowserAndRunsNoNames) {
    if (!QFile::exists(kChromium)) {
        GTEST_SKIP() << kChromium << " is missing: install the Debian package chromium "
                     << "(scripts/install-deps does) to check the report page in a browser";
    }
    const ReportPack pack;
    pack.playEightWordsAndAQuiz();
    AddHostileNames(pack);
    const QString page = pack.folder() + "/report.html";
    const ToolRun report = RunTool(LEXMOOR_REPORT, {"--html", page, pack.folder()});
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();

    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray html = written.readAll();
    EXPECT_FALSE(html.contains("src=\"http")) << "the page fetches something";
    // No path of the record's: neither the record's own nor a lesson's.
    EXPECT_FALSE(html.contains("learning.sqlite"));
    EXPECT_FALSE(html.contains(".xml")) << "a lesson is named by its path";
    // The review lesson is made with the parents' window's button, not a command.
    EXPECT_TRUE(html.contains(QString::fromUtf8("在家长窗口里点「生成复习课」").toUtf8()));
    EXPECT_FALSE(html.contains("lexmoor-lesson"));

    const QTemporaryDir profile;
    const QString url = "file://" + page;
    const QString dom = Chromium(profile, {"--dump-dom", url});
    // What the page's scripts set, and what an injected name would have set.
    const QString body = QRegularExpression("<body[^>]*>").match(dom).captured(0);
    EXPECT_EQ(body, "<body data-charts=\"drawn\">");
    EXPECT_EQ(dom.count("<img alt=\"cat\" src=\"data:image/jpeg;base64,"), 1);
    EXPECT_EQ(dom.count("<img alt=\"horse\" src=\"data:image/jpeg;base64,"), 1);
    for (const char* word : kHostileWords) {
        // As the browser writes text back out: only &, < and > escaped.
        const QString text =
            QString::fromUtf8(word).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
        EXPECT_TRUE(dom.contains("<span class=\"word\">" + text + "</span>")) << word;
    }
    EXPECT_TRUE(dom.contains(QString::fromUtf8("已删除的课程「&lt;/script&gt;&lt;script&gt;")))
        << "the removed lesson goes by another name";

    const QString shotFile = pack.folder() + "/shot.png";
    Chromium(profile, {"--window-size=1100,1500", "--screenshot=" + shotFile, url});
    const QImage shot(shotFile);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(PixelsOfColour(shot, Attribute(dom, "minutes", "data-box"), QColor("#2e86de")), 300);
    EXPECT_GT(PixelsOfColour(shot, Attribute(dom, "accuracy", "data-box"), QColor("#27ae60")), 300);
}

}  // namespace
