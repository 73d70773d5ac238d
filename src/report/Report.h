#pragma once

#include <string>

#include "report/LearningRecord.h"
#include "report/PackLookups.h"

namespace recordreport {

// Everything a report is written from.
struct Report {
    std::string recordPath;  // for the terminal and JSON; never on the page
    std::string child;       // the child's name; empty when no child is listed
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

// What the memory of the words answered says at `now`: remembered, with a
// recall of 0.9 or more; due by the end of today, local time (those due
// already too); due by the end of the sixth day after today.
struct MemoryTotals {
    int64_t answered = 0;
    int64_t remembered = 0;
    int64_t dueToday = 0;
    int64_t dueThisWeek = 0;
};
MemoryTotals MemoryTotalsOf(const RecordFacts& facts, int64_t now);

}  // namespace recordreport
