#pragma once

#include <string>

#include "report/LearningRecord.h"
#include "report/PackLookups.h"

namespace recordreport {

// Everything a report is written from.
struct Report {
    std::string recordPath;  // for the terminal and JSON; never on the page
    int64_t now = 0;         // ms, for the recent window
    RecordFacts facts;
    const PackLookups* pack = nullptr;
};

// How a lesson is named to a parent: by its title when the child met it, a
// lesson since removed as "已删除的课程" with its last title.
std::string LessonLabel(const LessonName& lesson);

// The recent days, oldest first, each present: a day without play has zeros.
std::vector<DayFacts> RecentDays(const Report& report);

// The share right at the first answer, 0..100; 0 when nothing was asked.
double PercentRight(int64_t rightFirst, int64_t asked);

struct Totals {
    int64_t daysPlayed = 0;
    int64_t differentWords = 0;
    int64_t timesSeen = 0;
    int64_t asked = 0;
    int64_t rightFirst = 0;
};
Totals TotalsOf(const RecordFacts& facts);

}  // namespace recordreport
