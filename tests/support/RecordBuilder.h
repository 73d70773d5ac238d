#pragma once

// Learning records for the readers' tests and benchmarks, written straight
// through SQLite in the record's own schema, as the program writes them.

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace lexmoor::testing {

class RecordBuilder {
public:
    // Creates the file with the schema of record version `version`.
    explicit RecordBuilder(const std::string& path, int version = 1);
    // Adds to a record made before.
    struct Existing {};
    RecordBuilder(const std::string& path, Existing);
    ~RecordBuilder();
    RecordBuilder(const RecordBuilder&) = delete;
    RecordBuilder& operator=(const RecordBuilder&) = delete;

    int64_t run(int64_t startedAt, std::optional<int64_t> endedAt = std::nullopt);
    void shown(int64_t run, int64_t at, const std::string& lesson, int64_t position,
               const std::string& word, const std::string& how = "next");
    // firstRight stays NULL until answer() gives the first answer.
    int64_t question(int64_t run, int64_t at, const std::string& lesson, int64_t position,
                     const std::string& word);
    void answer(int64_t question, int64_t at, int64_t position, const std::string& word,
                bool right);

    // Many events go faster in one transaction.
    void begin();
    void commit();

private:
    void exec(const std::string& sql);

    sqlite3* db_ = nullptr;
};

// Milliseconds since the epoch, as the record keeps time.
int64_t NowMs();
inline constexpr int64_t kMinuteMs = 60'000;
inline constexpr int64_t kDayMs = 24 * 60 * kMinuteMs;

}  // namespace lexmoor::testing
