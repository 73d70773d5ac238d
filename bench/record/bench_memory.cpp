// The memory of 1,000 words over a year of play, as the report computes it
// from the record: every first answer of a year of quizzes read and replayed
// through the memory model. Target: under 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "record/Memories.h"
#include "record/RecordWriter.h"
#include "record/SqliteDatabase.h"

namespace {

namespace fs = std::filesystem;
namespace record = lexmoor::record;

constexpr int kWords = 1000;
constexpr int kDays = 365;
// A child's sitting: 60 questions a day, each word asked every few weeks.
constexpr int kQuestionsADay = 60;
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

class YearOfAnswers {
public:
    YearOfAnswers() {
        std::string pattern = (fs::temp_directory_path() / "memory-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        record::RecordWriter writer((dir_ / "learning.sqlite").string());
        writer.begin();
        const int64_t firstDay = record::NowMs() - kDays * kDayMs;
        int word = 0;
        for (int day = 0; day < kDays; ++day) {
            int64_t at = firstDay + day * kDayMs;
            writer.startRun(at);
            for (int q = 0; q < kQuestionsADay; ++q) {
                const std::string name = "word" + std::to_string(word++ % kWords);
                const record::WordAt asked{"data\\1\\1.xml", word % 16, name, "第一课 动物"};
                writer.write(record::QuestionAsked{asked, at += 3000});
                const bool right = (word + day) % 4 != 0;
                writer.write(record::AnswerClicked{asked, right, at += 900});
                if (!right) writer.write(record::AnswerClicked{asked, true, at += 900});
            }
        }
        writer.commit();
    }
    ~YearOfAnswers() {
        std::error_code error;
        fs::remove_all(dir_, error);
    }
    std::string path() const { return (dir_ / "learning.sqlite").string(); }

private:
    fs::path dir_;
};

void BM_MemoryOfAYear(benchmark::State& state) {
    static const YearOfAnswers year;
    std::size_t words = 0;
    for (auto _ : state) {
        record::SqliteDatabase db(year.path(), record::Opening::ForReading);
        db.execute("BEGIN");
        words = record::ReadMemories(db).size();
        db.execute("COMMIT");
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = static_cast<double>(words);
    state.counters["reviews"] = kDays * kQuestionsADay;
}
BENCHMARK(BM_MemoryOfAYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
