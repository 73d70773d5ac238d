/*
 * Works out the figures of a report from the record's facts: lesson labels, a run of recent days
 * without gaps, a percentage and sums over the words. Recorded days are matched by their date
 * text, so they must be written as LocalDate writes them.
 */
#include "report/Report.h"

#include <ctime>
#include <map>

namespace recordreport {

namespace {

std::string LocalDate(std::time_t seconds) {
    std::tm day{};
    localtime_r(&seconds, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

}  // namespace

std::string LessonLabel(const LessonName& lesson) {
    if (!lesson.removed) return lesson.title;
    constexpr const char* kRemoved = "已删除的课程";
    return lesson.title.empty() ? kRemoved : kRemoved + ("「" + lesson.title + "」");
}

std::vector<DayFacts> RecentDays(const Report& report) {
    std::map<std::string, const DayFacts*> played;
    // The map points into report.facts.days and copies nothing; of two entries with one date, the
    // later wins.
    for (const DayFacts& day : report.facts.days) played[day.date] = &day;
    // Noon steps clear of the hour a clock change adds or takes away.
    std::tm noon{};
    const std::time_t now = static_cast<std::time_t>(report.now / 1000);
    localtime_r(&now, &noon);
    noon.tm_hour = 12;
    noon.tm_min = 0;
    noon.tm_sec = 0;
    // Lets mktime work out for each date whether summer time holds.
    noon.tm_isdst = -1;
    std::vector<DayFacts> days;
    for (int back = kRecentDays - 1; back >= 0; --back) {
        std::tm day = noon;
        // The day may fall to zero or below, which mktime carries into the month before: the 2nd
        // of March less 3 gives -1, the 27th of February in a common year.
        day.tm_mday -= back;
        const std::string date = LocalDate(std::mktime(&day));
        const auto found = played.find(date);
        days.push_back(found == played.end() ? DayFacts{date, 0, 0, 0, 0} : *found->second);
    }
    return days;
}

double PercentRight(int64_t rightFirst, int64_t asked) {
    return asked == 0 ? 0.0 : 100.0 * static_cast<double>(rightFirst) / static_cast<double>(asked);
}

Totals TotalsOf(const RecordFacts& facts) {
    Totals totals;
    totals.daysPlayed = static_cast<int64_t>(facts.days.size());
    for (const WordFacts& word : facts.words) {
        // Counts a word once however often it was seen: words seen 3 and 0 times add 1 here and 3
        // to timesSeen.
        totals.differentWords += word.seen > 0 ? 1 : 0;
        totals.timesSeen += word.seen;
        totals.asked += word.asked;
        totals.rightFirst += word.rightFirst;
    }
    return totals;
}

}  // namespace recordreport
