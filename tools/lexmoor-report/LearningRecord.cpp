#include "lexmoor-report/LearningRecord.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <tuple>

#include "base/Error.h"
#include "lexmoor-report/RecordDatabase.h"

namespace recordreport {

namespace {

constexpr int64_t kMsPerSecond = 1000;
constexpr double kMsPerMinute = 60.0 * 1000.0;

// Local midnight kRecentDays - 1 days before now's day, in ms.
int64_t RecentWindowStart(int64_t now) {
    const std::time_t seconds = static_cast<std::time_t>(now / kMsPerSecond);
    std::tm day{};
    localtime_r(&seconds, &day);
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_mday -= kRecentDays - 1;
    day.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&day)) * kMsPerSecond;
}

// A run lasts from its start to its end when it was ended, else to its last
// event; it counts on the local day it started.
constexpr const char* kDaysSql = R"(
WITH shown AS (
  SELECT run_id, count(*) AS n, max(at) AS last FROM words_shown GROUP BY run_id),
questions AS (
  SELECT run_id, count(*) AS n, sum(first_right = 1) AS right_first, max(asked_at) AS last
  FROM quiz_questions GROUP BY run_id),
answers AS (
  SELECT q.run_id, max(a.at) AS last
  FROM quiz_answers a JOIN quiz_questions q ON q.id = a.question_id GROUP BY q.run_id)
SELECT date(r.started_at / 1000, 'unixepoch', 'localtime') AS day,
       sum(max(0, coalesce(r.ended_at, max(r.started_at, coalesce(s.last, 0),
                                             coalesce(q.last, 0), coalesce(a.last, 0)))
                  - r.started_at)),
       sum(coalesce(s.n, 0)), sum(coalesce(q.n, 0)), sum(coalesce(q.right_first, 0))
FROM runs r
LEFT JOIN shown s ON s.run_id = r.id
LEFT JOIN questions q ON q.run_id = r.id
LEFT JOIN answers a ON a.run_id = r.id
GROUP BY day ORDER BY day)";

// A word is known by where it stands and what it says there: an edited lesson
// gives a new word at the same position. The rows are summed here rather
// than grouped by SQLite, which would sort a year's rows by their text first
// (three times the work).
using WordKey = std::tuple<std::string, int64_t, std::string>;

std::vector<WordFacts> ReadWords(RecordDatabase& db, int64_t windowStart) {
    std::map<WordKey, WordFacts> byKey;
    const auto facts = [&byKey](const RecordDatabase::Row& row) -> WordFacts& {
        auto [entry, added] = byKey.try_emplace(WordKey{row.text(0), row.integer(1), row.text(2)});
        if (added) {
            entry->second.lesson = std::get<0>(entry->first);
            entry->second.position = std::get<1>(entry->first);
            entry->second.word = std::get<2>(entry->first);
        }
        return entry->second;
    };
    db.query("SELECT lesson, position, word, at FROM words_shown", {},
             [&facts](const RecordDatabase::Row& row) {
                 WordFacts& word = facts(row);
                 ++word.seen;
                 word.lastSeen = std::max(word.lastSeen, row.integer(3));
             });
    db.query("SELECT lesson, position, word, asked_at, first_right FROM quiz_questions", {},
             [&facts, windowStart](const RecordDatabase::Row& row) {
                 WordFacts& word = facts(row);
                 ++word.asked;
                 if (row.isNull(4)) return;  // not answered yet
                 const int64_t firstRight = row.integer(4);
                 word.rightFirst += firstRight == 1 ? 1 : 0;
                 word.missedLately += firstRight == 0 && row.integer(3) >= windowStart ? 1 : 0;
             });
    std::vector<WordFacts> words;
    words.reserve(byKey.size());
    for (auto& [key, word] : byKey) words.push_back(std::move(word));
    return words;
}

std::vector<DayFacts> ReadDays(RecordDatabase& db) {
    std::vector<DayFacts> days;
    db.query(kDaysSql, {}, [&days](const RecordDatabase::Row& row) {
        const int64_t wordsSeen = row.integer(2);
        const int64_t asked = row.integer(3);
        // A start that never reached a word or a question is no day of play.
        if (wordsSeen == 0 && asked == 0) return;
        days.push_back({row.text(0), static_cast<double>(row.integer(1)) / kMsPerMinute, wordsSeen,
                        asked, row.integer(4)});
    });
    return days;
}

std::vector<LessonAccuracy> Accuracy(const std::vector<WordFacts>& words) {
    std::map<std::string, LessonAccuracy> byLesson;
    for (const WordFacts& word : words) {
        if (word.asked == 0) continue;
        LessonAccuracy& lesson = byLesson[word.lesson];
        lesson.lesson = word.lesson;
        lesson.asked += word.asked;
        lesson.rightFirst += word.rightFirst;
    }
    std::vector<LessonAccuracy> lessons;
    for (auto& [name, lesson] : byLesson) lessons.push_back(lesson);
    return lessons;
}

// Most often missed first; among equals the one seen longest ago.
std::vector<WordFacts> ToReview(const std::vector<WordFacts>& words, std::size_t count) {
    std::vector<WordFacts> missed;
    for (const WordFacts& word : words) {
        if (word.missedLately > 0) missed.push_back(word);
    }
    std::stable_sort(missed.begin(), missed.end(), [](const WordFacts& a, const WordFacts& b) {
        return std::tie(b.missedLately, a.lastSeen) < std::tie(a.missedLately, b.lastSeen);
    });
    if (missed.size() > count) missed.resize(count);
    return missed;
}

}  // namespace

std::string FirstRecentDay(int64_t now) {
    const std::time_t seconds = static_cast<std::time_t>(RecentWindowStart(now) / kMsPerSecond);
    std::tm day{};
    localtime_r(&seconds, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

RecordFacts ReadRecord(const std::string& path, int64_t now, std::size_t reviewCount) {
    RecordFacts facts;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return facts;
    RecordDatabase db(path);
    const int64_t version = db.userVersion();
    if (version == 0) return facts;
    if (version > kKnownVersion) {
        throw lexmoor::Error("The learning record " + path + " was written by a newer Lexmoor " +
                             "(record version " + std::to_string(version) +
                             "); this report reads version " + std::to_string(kKnownVersion) +
                             ". Update lexmoor-report");
    }
    facts.empty = false;
    // Both reads see the record as it was at one moment, while the program
    // may go on writing it.
    const auto ignore = [](const RecordDatabase::Row&) {};
    db.query("BEGIN", {}, ignore);
    facts.words = ReadWords(db, RecentWindowStart(now));
    facts.days = ReadDays(db);
    db.query("COMMIT", {}, ignore);
    facts.lessons = Accuracy(facts.words);
    facts.toReview = ToReview(facts.words, reviewCount);
    return facts;
}

}  // namespace recordreport
