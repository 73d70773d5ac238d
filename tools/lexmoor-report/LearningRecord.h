#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace recordreport {

// What the learning record tells a parent, read in one go. Times are Unix
// time in milliseconds; days are local calendar days ("2026-12-17").

struct WordFacts {
    std::string lesson;  // the lesson file's path as the program stores it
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
    std::string lesson;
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

// The record's schema version this reader understands.
inline constexpr int64_t kKnownVersion = 1;

// Reads the record at `path` read-only. `now` sets what "lately" means:
// the kRecentDays local days up to and including now's. `reviewCount` caps
// toReview. A missing file or a new one (version 0) gives empty facts; a file
// that is no record, or of a newer version, fails with an Error that says so.
RecordFacts ReadRecord(const std::string& path, int64_t now, std::size_t reviewCount);

// The first local day of the recent window, for comparing with DayFacts::date.
std::string FirstRecentDay(int64_t now);

}  // namespace recordreport
