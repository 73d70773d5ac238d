/*
 * Writes the report's facts as one indented JSON document for other programs to read. JsonReport
 * fills in the record's path, the recent window and the totals itself, and takes the four lists
 * from helpers that each walk one vector of the facts in its own order. The helpers share no state
 * and change nothing in the report. QJsonObject sorts its keys, so the order they are listed in
 * here does not show in the output, while the arrays do keep theirs.
 */
#include "report/JsonReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace recordreport {

namespace {

// QJsonValue takes no std::string; the bytes are read as UTF-8.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// Tenths of a minute are as fine as a parent reads.
double Tenths(double value) { return std::round(value * 10.0) / 10.0; }

// A question counts as asked before it is answered, so asked minus right_first is not the number
// of wrong answers: 5 asked and 3 right may be 1 wrong and 1 still open.
QJsonArray Words(const Report& report) {
    QJsonArray words;
    for (const WordFacts& word : report.facts.words) {
        words.append(QJsonObject{{"word", Text(word.word)},
                                 {"lesson", Text(word.lesson.path)},
                                 {"lesson_title", Text(LessonLabel(word.lesson))},
                                 {"position", static_cast<qint64>(word.position)},
                                 {"seen", static_cast<qint64>(word.seen)},
                                 {"asked", static_cast<qint64>(word.asked)},
                                 {"right_first", static_cast<qint64>(word.rightFirst)},
                                 {"missed_lately", static_cast<qint64>(word.missedLately)}});
    }
    return words;
}

// Holds the days of play over the whole record, not just the recent ones; days without play are
// absent rather than zero.
QJsonArray Days(const Report& report) {
    QJsonArray days;
    for (const DayFacts& day : report.facts.days) {
        days.append(QJsonObject{{"date", Text(day.date)},
                                {"minutes", Tenths(day.minutes)},
                                {"words_seen", static_cast<qint64>(day.wordsSeen)},
                                {"asked", static_cast<qint64>(day.asked)},
                                {"right_first", static_cast<qint64>(day.rightFirst)}});
    }
    return days;
}

// The path alone is no unique key: a lesson whose title changed can appear once for each title the
// record kept.
QJsonArray Lessons(const Report& report) {
    QJsonArray lessons;
    for (const LessonAccuracy& lesson : report.facts.lessons) {
        lessons.append(QJsonObject{{"lesson", Text(lesson.lesson.path)},
                                   {"title", Text(LessonLabel(lesson.lesson))},
                                   {"asked", static_cast<qint64>(lesson.asked)},
                                   {"right_first", static_cast<qint64>(lesson.rightFirst)}});
    }
    return lessons;
}

// The order carries meaning, most missed first, and the list may be cut short by the cap given to
// ReadRecord.
QJsonArray Review(const Report& report) {
    QJsonArray review;
    for (const WordFacts& word : report.facts.toReview) {
        review.append(QJsonObject{{"word", Text(word.word)},
                                  {"lesson", Text(word.lesson.path)},
                                  {"position", static_cast<qint64>(word.position)},
                                  {"missed_lately", static_cast<qint64>(word.missedLately)}});
    }
    return review;
}

}  // namespace

QByteArray JsonReport(const Report& report) {
    const Totals totals = TotalsOf(report.facts);
    const QJsonObject document{
        {"record", Text(report.recordPath)},
        {"record_exists", !report.facts.empty},
        {"recent_days_from", Text(FirstRecentDay(report.now))},
        {"totals", QJsonObject{{"days_played", static_cast<qint64>(totals.daysPlayed)},
                               {"different_words_seen", static_cast<qint64>(totals.differentWords)},
                               {"times_seen", static_cast<qint64>(totals.timesSeen)},
                               {"asked", static_cast<qint64>(totals.asked)},
                               {"right_first", static_cast<qint64>(totals.rightFirst)}}},
        {"days", Days(report)},
        {"lessons", Lessons(report)},
        {"review", Review(report)},
        {"words", Words(report)}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

}  // namespace recordreport
