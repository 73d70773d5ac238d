#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace recordreport {

// What the learning record tells a parent, read in one go. Times are Unix
// time in milliseconds; days are local calendar days ("2026-12-17").

// A lesson as the record knows it: its file's path as the program stores it,
// and its title when the child met it. A lesson the catalogue no longer
// lists is removed, and goes by the last title the record knows for it.
struct LessonName {
    std::string path;
    std::string title;  // empty when the record and the catalogue know none
    bool removed = false;

    bool operator<(const LessonName& other) const;
};

struct WordFacts {
    LessonName lesson;
    int64_t position = 0;
    std::string word;
    int64_t seen = 0;          // times shown
    int64_t asked = 0;         // quiz questions on it
    int64_t rightFirst = 0;    // of those, right at the first answer
    int64_t missedLately = 0;  // wrong at the first answer within the recent days
    int64_t lastSeen = 0;      // 0: never shown
};

struct DayFacts {
    std::string date;
    double minutes = 0;
    int64_t wordsSeen = 0;
    int64_t asked = 0;
    int64_t rightFirst = 0;
};

struct LessonAccuracy {
    LessonName lesson;
    int64_t asked = 0;
    int64_t rightFirst = 0;
};

struct RecordFacts {
    bool empty = true;                    // no record yet: no file, or a new one
    std::vector<DayFacts> days;           // every day played, oldest first
    std::vector<WordFacts> words;         // by lesson, then position
    std::vector<LessonAccuracy> lessons;  // lessons with quiz questions
    std::vector<WordFacts> toReview;      // missed lately, most missed first
};

// The window that "lately" and the daily figures look back over.
inline constexpr int kRecentDays = 14;

// The titles of the lessons the catalogue lists now, by lesson path as
// stored: they name the lessons of rows written before the record kept
// titles, and tell which lessons were removed.
using ListedTitles = std::map<std::string, std::string>;

// Reads the record at `path` read-only, leaving no file beside it. `now`
// sets what "lately" means: the kRecentDays local days up to and including
// now's, and nothing after now. `reviewCount` caps toReview. A missing file
// or a new, empty one gives empty facts. Fails with an Error, in one line
// that names the file, on anything else that is no learning record of a
// version this reader knows (a named pipe, a newer or unknown version, a
// file with tables, views or triggers the program did not make) and on a
// read that goes on for more than a few seconds.
RecordFacts ReadRecord(const std::string& path, int64_t now, std::size_t reviewCount,
                       const ListedTitles& listed);

// The words a review lesson takes, in order: those missed at the first
// answer lately (as toReview orders them, without its cap), then the other
// words ever shown, the one seen longest ago first.
std::vector<WordFacts> ReviewOrder(const RecordFacts& facts);

// The first local day of the recent window, for comparing with DayFacts::date.
std::string FirstRecentDay(int64_t now);

}  // namespace recordreport
