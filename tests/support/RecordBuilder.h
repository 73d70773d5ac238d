#pragma once

// Learning records for the readers' tests and benchmarks, written by the
// record's own writer (record/RecordWriter) as the program writes them, with
// the times, lessons and words a test chooses. As in the program, each event
// belongs to the latest run and each answer to the latest question.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "record/RecordWriter.h"

namespace lexmoor::testing {

class RecordBuilder {
public:
    // Opens the record at path, creating it at the current version when
    // missing; a record made before is added to.
    explicit RecordBuilder(const std::string& path);

    int64_t run(int64_t startedAt, std::optional<int64_t> endedAt = std::nullopt);
    void shown(int64_t run, int64_t at, const std::string& lesson, int64_t position,
               const std::string& word, record::Shown how = record::Shown::Next);
    // firstRight stays NULL until answer() gives the first answer.
    int64_t question(int64_t run, int64_t at, const std::string& lesson, int64_t position,
                     const std::string& word);
    void answer(int64_t question, int64_t at, int64_t position, const std::string& word,
                bool right);
    // The catalogue's title of the lesson from now on, as the program notes
    // it; without one, rows name no title, as records from before titles.
    void title(const std::string& lesson, const std::string& title);

    // Many events go faster in one transaction.
    void begin() { writer_.begin(); }
    void commit() { writer_.commit(); }

private:
    record::WordAt wordAt(const std::string& lesson, int64_t position,
                          const std::string& word) const;
    void expectRun(int64_t run) const;

    record::RecordWriter writer_;
    std::map<std::string, std::string> titles_;
};

// Milliseconds since the epoch, as the record keeps time.
int64_t NowMs();
inline constexpr int64_t kMinuteMs = 60'000;
inline constexpr int64_t kDayMs = 24 * 60 * kMinuteMs;

}  // namespace lexmoor::testing
