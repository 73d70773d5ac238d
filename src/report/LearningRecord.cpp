#include "report/LearningRecord.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

#include "base/Error.h"
#include "record/Schema.h"
#include "record/SqliteDatabase.h"
#include "report/ReportText.h"

namespace recordreport {

using lexmoor::record::SqliteDatabase;
using lexmoor::record::SqliteStatement;

namespace {

constexpr int64_t kMsPerSecond = 1000;
constexpr double kMsPerMinute = 60.0 * 1000.0;
// A year of play reads in a third of a second: a read still going after this
// is kept busy by what the file holds.
constexpr std::chrono::milliseconds kLongestRead{5000};
// A file read as it lies on the disk may change under the reader (a program
// started and ended meanwhile): it is read again, this many times at most.
constexpr int kReadings = 3;
// The first version whose rows name their lesson's title.
constexpr int64_t kFirstTitledVersion = 2;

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

// The names the record's lessons go by: a row's own title when the record
// kept one, else the catalogue's; a lesson the catalogue no longer lists by
// the last title the record kept for its path.
class LessonNames {
public:
    LessonNames(SqliteDatabase& db, int64_t version, const ListedTitles& listed) : listed_(listed) {
        if (version < kFirstTitledVersion) return;
        SqliteStatement read = db.prepare("SELECT id, path, title FROM lessons ORDER BY id");
        while (read.nextRow()) {
            const std::string title = read.textColumn(2);
            titles_[read.integerColumn(0)] = title;
            lastTitles_[read.textColumn(1)] = title;
        }
    }

    // `lessonId` < 0: the row names no lesson of the lessons table.
    LessonName of(const std::string& path, int64_t lessonId) const {
        const auto listed = listed_.find(path);
        if (listed == listed_.end()) {
            const auto last = lastTitles_.find(path);
            return {path, last == lastTitles_.end() ? std::string() : last->second, true};
        }
        const auto kept = titles_.find(lessonId);
        return {path, kept == titles_.end() ? listed->second : kept->second, false};
    }

private:
    const ListedTitles& listed_;
    std::map<int64_t, std::string> titles_;          // by the lessons table's id
    std::map<std::string, std::string> lastTitles_;  // by path
};

// A word is known by where it stands and what it says there: an edited lesson
// gives a new word at the same position. The rows are summed here by their
// lesson's path and id rather than grouped by SQLite, which would sort a
// year's rows by their text first (three times the work); the few groups are
// then merged by the name their lesson goes by.
using RowKey = std::tuple<std::string, int64_t, int64_t, std::string>;  // path, lesson id
using WordKey = std::tuple<LessonName, int64_t, std::string>;

void AddUp(WordFacts& sum, const WordFacts& part) {
    sum.seen += part.seen;
    sum.asked += part.asked;
    sum.rightFirst += part.rightFirst;
    sum.missedLately += part.missedLately;
    sum.lastSeen = std::max(sum.lastSeen, part.lastSeen);
}

std::vector<WordFacts> ReadWords(SqliteDatabase& db, int64_t version, int64_t now,
                                 const LessonNames& names) {
    const int64_t windowStart = RecentWindowStart(now);
    const bool titled = version >= kFirstTitledVersion;
    std::map<RowKey, WordFacts> byRow;
    const auto facts = [&byRow](const SqliteStatement& row) -> WordFacts& {
        return byRow[RowKey{row.textColumn(0), row.isNullColumn(4) ? -1 : row.integerColumn(4),
                            row.integerColumn(1), row.textColumn(2)}];
    };
    SqliteStatement shown =
        db.prepare(titled ? "SELECT lesson, position, word, at, lesson_id FROM words_shown"
                          : "SELECT lesson, position, word, at, NULL FROM words_shown");
    while (shown.nextRow()) {
        WordFacts& word = facts(shown);
        ++word.seen;
        word.lastSeen = std::max(word.lastSeen, shown.integerColumn(3));
    }
    SqliteStatement asked = db.prepare(
        titled ? "SELECT lesson, position, word, asked_at, lesson_id, first_right "
                 "FROM quiz_questions"
               : "SELECT lesson, position, word, asked_at, NULL, first_right FROM quiz_questions");
    while (asked.nextRow()) {
        WordFacts& word = facts(asked);
        ++word.asked;
        if (asked.isNullColumn(5)) continue;  // not answered yet
        const int64_t firstRight = asked.integerColumn(5);
        const int64_t at = asked.integerColumn(3);
        word.rightFirst += firstRight == 1 ? 1 : 0;
        // A clock set wrong may stamp events in the future: they are not "lately".
        word.missedLately += firstRight == 0 && at >= windowStart && at <= now ? 1 : 0;
    }
    std::map<WordKey, WordFacts> byWord;
    for (const auto& [key, part] : byRow) {
        const auto& [path, lessonId, position, text] = key;
        const LessonName lesson = names.of(path, lessonId);
        auto [entry, added] = byWord.try_emplace(WordKey{lesson, position, text});
        if (added) {
            entry->second.lesson = lesson;
            entry->second.position = position;
            entry->second.word = text;
        }
        AddUp(entry->second, part);
    }
    std::vector<WordFacts> words;
    words.reserve(byWord.size());
    for (auto& [key, word] : byWord) words.push_back(std::move(word));
    return words;
}

std::vector<DayFacts> ReadDays(SqliteDatabase& db) {
    std::vector<DayFacts> days;
    SqliteStatement read = db.prepare(kDaysSql);
    while (read.nextRow()) {
        const int64_t wordsSeen = read.integerColumn(2);
        const int64_t asked = read.integerColumn(3);
        // A start that never reached a word or a question is no day of play.
        if (wordsSeen == 0 && asked == 0) continue;
        days.push_back({read.textColumn(0),
                        static_cast<double>(read.integerColumn(1)) / kMsPerMinute, wordsSeen, asked,
                        read.integerColumn(4)});
    }
    return days;
}

std::vector<LessonAccuracy> Accuracy(const std::vector<WordFacts>& words) {
    std::map<LessonName, LessonAccuracy> byLesson;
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
std::vector<WordFacts> MissedLately(const std::vector<WordFacts>& words) {
    std::vector<WordFacts> missed;
    for (const WordFacts& word : words) {
        if (word.missedLately > 0) missed.push_back(word);
    }
    std::stable_sort(missed.begin(), missed.end(), [](const WordFacts& a, const WordFacts& b) {
        return std::tie(b.missedLately, a.lastSeen) < std::tie(a.missedLately, b.lastSeen);
    });
    return missed;
}

// The version of the file, which this reader must know.
int64_t KnownVersion(SqliteDatabase& db) {
    const int64_t version = db.integerOf("PRAGMA user_version");
    if (version > lexmoor::record::kSchemaVersion) {
        throw lexmoor::Error(Say(RecordReport::tr("The learning record %1 was written by a newer "
                                                  "Lexmoor (record version %2); this report reads "
                                                  "version %3. Update lexmoor-report"),
                                 db.path(), version, lexmoor::record::kSchemaVersion));
    }
    if (version < 0) {
        throw lexmoor::Error(Say(RecordReport::tr("The learning record %1 is of version %2, which "
                                                  "no Lexmoor writes"),
                                 db.path(), version));
    }
    lexmoor::record::CheckSchemaIsOurs(db, version);
    return version;
}

// Everything in one read transaction: the record as it was at one moment,
// while the program may go on writing it.
RecordFacts ReadFacts(SqliteDatabase& db, int64_t now, const ListedTitles& listed) {
    RecordFacts facts;
    db.execute("BEGIN");
    const int64_t version = KnownVersion(db);
    if (version > 0) {
        facts.empty = false;
        facts.words = ReadWords(db, version, now, LessonNames(db, version, listed));
        facts.days = ReadDays(db);
    }
    db.execute("COMMIT");
    return facts;
}

}  // namespace

bool LessonName::operator<(const LessonName& other) const {
    return std::tie(path, title, removed) < std::tie(other.path, other.title, other.removed);
}

std::string FirstRecentDay(int64_t now) {
    const std::time_t seconds = static_cast<std::time_t>(RecentWindowStart(now) / kMsPerSecond);
    std::tm day{};
    localtime_r(&seconds, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

RecordFacts ReadRecord(const std::string& path, int64_t now, std::size_t reviewCount,
                       const ListedTitles& listed) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    RecordFacts facts;
    try {
        for (int reading = 1;; ++reading) {
            SqliteDatabase db(path, lexmoor::record::Opening::ForReading);
            db.stopStatementsAfter(kLongestRead);
            facts = ReadFacts(db, now, listed);
            if (!db.changedSinceOpened() || reading == kReadings) break;
        }
    } catch (const lexmoor::record::SqliteError& e) {
        throw lexmoor::Error(Say(RecordReport::tr("Cannot read the learning record %1"), e.what()));
    }
    facts.lessons = Accuracy(facts.words);
    facts.toReview = MissedLately(facts.words);
    if (facts.toReview.size() > reviewCount) facts.toReview.resize(reviewCount);
    return facts;
}

std::vector<WordFacts> ReviewOrder(const RecordFacts& facts) {
    std::vector<WordFacts> order = MissedLately(facts.words);
    std::vector<WordFacts> seen;
    for (const WordFacts& word : facts.words) {
        if (word.missedLately == 0 && word.seen > 0) seen.push_back(word);
    }
    std::stable_sort(seen.begin(), seen.end(), [](const WordFacts& a, const WordFacts& b) {
        return a.lastSeen < b.lastSeen;
    });
    order.insert(order.end(), seen.begin(), seen.end());
    return order;
}

}  // namespace recordreport
