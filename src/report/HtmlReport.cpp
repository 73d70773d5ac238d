/*
 * Turns a Report into the bytes of one self-contained page. HtmlReport assembles it front to back:
 * head and style, the visible body, the chart figures as JSON, the chart library's source, then
 * the script that reads those figures back and draws them. The parts are tied by name: Body gives
 * the canvases the ids "minutes" and "accuracy", ChartData uses the same names as keys, and
 * kDrawScript looks up both, so a rename has to be made in all three. Text of the record passes
 * through HtmlText in the body and ScriptSafeJson in the data element, as each place has its own
 * escaping rules.
 */
#include "report/HtmlReport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "base/Error.h"
#include "report/SafeText.h"

namespace recordreport {

namespace {

// The page's own look: system fonts only, nothing fetched.
constexpr const char* kStyle = R"(
body { font-family: "WenQuanYi Micro Hei", "DejaVu Sans", sans-serif; margin: 24px 40px;
       color: #222; background: #fff; max-width: 980px; }
h1 { font-size: 28px; margin-bottom: 4px; }
h2 { font-size: 20px; margin-top: 32px; }
.note { color: #666; font-size: 13px; }
.figures span { display: inline-block; margin: 6px 24px 6px 0; font-size: 17px; }
.figures b { font-size: 26px; color: #1f5f99; }
canvas { border: 1px solid #eee; }
.review { display: flex; flex-wrap: wrap; gap: 16px; }
figure { margin: 0; width: 244px; text-align: center; border: 1px solid #ddd;
         border-radius: 8px; padding: 8px 0; }
figure img { max-width: 240px; max-height: 160px; }
figcaption .word { font-size: 22px; font-weight: bold; display: block; overflow-wrap: anywhere; }
figcaption .lesson { color: #555; font-size: 13px; overflow-wrap: anywhere; }
)";

// Draws the charts from the figures in #report-data and marks the page for
// whoever checks it (a test, a curious parent's developer tools).
constexpr const char* kDrawScript = R"(
window.onerror = function (message) {
  document.body.setAttribute('data-error', String(message));
};
window.addEventListener('load', function () {
  var data = JSON.parse(document.getElementById('report-data').textContent);
  function bars(id, labels, values, colour, label, max) {
    var canvas = document.getElementById(id);
    if (!canvas) return;
    new Chart(canvas, {
      type: 'bar',
      data: { labels: labels, datasets: [{ label: label, data: values,
                                           backgroundColor: colour, borderColor: colour }] },
      options: { animation: false, responsive: false, plugins: { legend: { display: false } },
                 scales: { y: { beginAtZero: true, max: max, grace: '8%' } } }
    });
    var box = canvas.getBoundingClientRect();
    canvas.setAttribute('data-box', [box.left + window.scrollX, box.top + window.scrollY,
                                     box.width, box.height].map(Math.round).join(' '));
  }
  bars('minutes', data.minutes.labels, data.minutes.values, data.minutes.colour,
       '分钟 minutes', undefined);
  bars('accuracy', data.accuracy.labels, data.accuracy.values, data.accuracy.colour,
       '% 第一次答对 right first', 100);
  var broken = 0;
  for (var i = 0; i < document.images.length; ++i) {
    var picture = document.images[i];
    if (!picture.complete || picture.naturalWidth === 0) ++broken;
  }
  if (broken) document.body.setAttribute('data-broken-pictures', String(broken));
  document.body.setAttribute('data-charts', 'drawn');
});
)";

// Both colours reach kDrawScript through the "colour" keys of ChartData, so changing them here is
// enough.
constexpr const char* kMinutesColour = "#2e86de";
constexpr const char* kAccuracyColour = "#27ae60";

// Rounds to the nearest whole number, halves away from zero: 66.5 gives "67".
QString Number(double value) { return QString::number(std::lround(value)); }

// Labels and values are appended in step, because the chart pairs them by index: a label without
// its value would shift the bars after it.
QByteArray ChartData(const Report& report) {
    QJsonArray dayLabels;
    QJsonArray minutes;
    for (const DayFacts& day : RecentDays(report)) {
        // Drops the year for the axis: "2026-12-17" becomes "12-17". A date shorter than five
        // characters would make substr throw.
        dayLabels.append(QString::fromStdString(day.date.substr(5)));
        // Keeps one decimal: 12.34 is scaled to 123.4, rounded to 123 and stored as 12.3.
        minutes.append(std::round(day.minutes * 10.0) / 10.0);
    }
    QJsonArray lessonLabels;
    QJsonArray accuracy;
    // ReadRecord lists a lesson here only when it had a quiz question, so asked is above 0 for its
    // facts.
    for (const LessonAccuracy& lesson : report.facts.lessons) {
        lessonLabels.append(QString::fromStdString(LessonLabel(lesson.lesson)));
        accuracy.append(std::round(PercentRight(lesson.rightFirst, lesson.asked)));
    }
    const QJsonObject data{
        {"minutes",
         QJsonObject{{"labels", dayLabels}, {"values", minutes}, {"colour", kMinutesColour}}},
        {"accuracy",
         QJsonObject{{"labels", lessonLabels}, {"values", accuracy}, {"colour", kAccuracyColour}}}};
    // Entities are not decoded inside a script element, so HtmlText would leave its escapes
    // visible in the labels, while a raw "</script>" in a lesson title would end the element
    // early.
    return ScriptSafeJson(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

// Mixes two spans of time: the days played are counted over the recent days, while the other
// figures come from the totals of the facts as a whole.
QString Summary(const Report& report) {
    const Totals totals = TotalsOf(report.facts);
    int played = 0;
    // The sum is compared with 0 first and the resulting true or false is added, so a day with 12
    // words and 3 questions counts as 1 and a day with neither as 0.
    for (const DayFacts& day : RecentDays(report)) played += day.wordsSeen + day.asked > 0;
    // Each arg fills the lowest numbered marker left, so the calls below must keep the order %1 to
    // %5. The second percent sign of "%5%" has no digit after it and stays as text.
    return QString(
               "<p class=\"figures\"><span>最近 %1 天玩了 / days played of the last %1: "
               "<b>%2</b></span><span>看过的单词 / words seen: <b>%3</b></span>"
               "<span>测验题 / quiz questions: <b>%4</b></span>"
               "<span>第一次就答对 / right at the first answer: <b>%5%</b></span></p>")
        .arg(kRecentDays)
        .arg(played)
        .arg(totals.differentWords)
        .arg(totals.asked)
        .arg(Number(PercentRight(totals.rightFirst, totals.asked)));
}

// The figures keep the order of toReview, most missed first, and its cap. The pack is used only
// when there is a word to show, so report.pack must be set by then.
QString ReviewFigures(const Report& report) {
    if (report.facts.toReview.empty()) {
        return "<p>没有要复习的单词 / no word was missed at the first answer lately.</p>";
    }
    QString html = "<div class=\"review\">";
    for (const WordFacts& word : report.facts.toReview) {
        html += "<figure>";
        // A word that was edited or removed in the pack, or whose picture cannot be read, yields
        // no thumbnail; its figure then holds the caption alone.
        if (const auto jpeg = report.pack->thumbnail(word.lesson.path, word.position, word.word)) {
            // The picture is written into the page as a data URI, the one image source the page's
            // policy admits. Base64 is plain ASCII, so fromLatin1 loses nothing.
            html += "<img alt=\"" + HtmlText(word.word) + "\" src=\"data:image/jpeg;base64," +
                    QString::fromLatin1(jpeg->toBase64()) + "\">";
        }
        html += "<figcaption><span class=\"word\">" + HtmlText(word.word) +
                "</span><span class=\"lesson\">" + HtmlText(LessonLabel(word.lesson)) +
                " · 答错 missed " + QString::number(word.missedLately) +
                "</span></figcaption></figure>";
    }
    return html +
           "</div><p class=\"note\">lexmoor-lesson review 把它们做成一课 / makes a "
           "lesson of them.</p>";
}

QString Body(const Report& report) {
    // No path of the record's: a page is shared and printed.
    QString html = "<h1>Lexmoor 学习报告 / learning report</h1>";
    // Without a record there are no canvases. ChartData is still written, and the script's bars()
    // returns when it finds no canvas, so this page too gets its data-charts mark.
    if (report.facts.empty) {
        return html +
               "<p>还没有学习记录 / no learning record yet: the program writes it while "
               "a child plays.</p>";
    }
    return html + Summary(report) +
           "<h2>每天玩了多少分钟 / minutes per day</h2>"
           "<canvas id=\"minutes\" width=\"900\" height=\"280\"></canvas>"
           "<h2>各课第一次就答对的比例 / right at the first answer, per lesson (%)</h2>"
           "<canvas id=\"accuracy\" width=\"900\" height=\"280\"></canvas>"
           "<h2>要复习的单词 / words to review</h2>" +
           ReviewFigures(report);
}

}  // namespace

QByteArray HtmlReport(const Report& report, const QByteArray& chartJs) {
    QByteArray page;
    // The policy blocks all loading except data: images and inline style and script. Anything
    // added to the page must therefore be inlined as well; a linked file or a web font would not
    // load.
    page +=
        "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "img-src data:; style-src 'unsafe-inline'; script-src 'unsafe-inline'\">"
        "<title>Lexmoor 学习报告</title><style>";
    page += kStyle;
    page += "</style></head><body>\n";
    page += Body(report).toUtf8();
    // The JSON type keeps the browser from running this element; the draw script reads it as text
    // by its id.
    page += "\n<script id=\"report-data\" type=\"application/json\">";
    page += ChartData(report);
    page += "</script>\n<script>";
    // The library goes in unchanged, ahead of the script that calls its Chart constructor.
    page += chartJs;
    page += "</script>\n<script>";
    page += kDrawScript;
    page += "</script>\n</body></html>\n";
    return page;
}

// Opens the file without text translation, so the bytes enter the page just as they lie on the
// disk.
QByteArray ReadChartJs(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw lexmoor::Error("The report page draws its charts with " + path +
                             ", which cannot be read (" + file.errorString().toStdString() +
                             "). Install the Debian package libjs-chart.js");
    }
    return file.readAll();
}

}  // namespace recordreport
