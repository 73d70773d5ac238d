// lexmoor-report must answer in under a second on a year of daily play
// (400,000 events in the learning record), in each of its three outputs.
// Each iteration runs the real executable on a copy of the sample pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RecordBuilder.h"
#include "RunQuietly.h"

namespace {

namespace fs = std::filesystem;
using lexmoor::testing::kDayMs;
using lexmoor::testing::kMinuteMs;
using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

constexpr int kDays = 365;
constexpr int kEvents = 400'000;

struct SampleWord {
    const char* lesson;
    int position;
    const char* name;
};
// The sample pack's first lesson and part of its second.
const SampleWord kWords[] = {
    {"data\\1\\1.xml", 0, "cat"},     {"data\\1\\1.xml", 1, "dog"},
    {"data\\1\\1.xml", 2, "pig"},     {"data\\1\\1.xml", 3, "cow"},
    {"data\\1\\1.xml", 4, "horse"},   {"data\\1\\1.xml", 5, "sheep"},
    {"data\\1\\1.xml", 6, "duck"},    {"data\\1\\1.xml", 7, "chicken"},
    {"data\\1\\1.xml", 8, "rabbit"},  {"data\\1\\1.xml", 9, "fish"},
    {"data\\1\\1.xml", 10, "bird"},   {"data\\1\\1.xml", 11, "frog"},
    {"data\\1\\1.xml", 12, "monkey"}, {"data\\1\\1.xml", 13, "tiger"},
    {"data\\1\\1.xml", 14, "lion"},   {"data\\1\\1.xml", 15, "bear"},
    {"data\\1\\2.xml", 0, "apple"},   {"data\\1\\2.xml", 1, "banana"},
    {"data\\1\\2.xml", 2, "pear"},    {"data\\1\\2.xml", 3, "orange"},
    {"data\\1\\2.xml", 4, "grapes"},  {"data\\1\\2.xml", 5, "strawberry"},
    {"data\\1\\2.xml", 6, "cherry"},  {"data\\1\\2.xml", 7, "peach"},
};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

// A copy of the sample pack whose record holds a year of play: a run a day,
// blocks of eight words each followed by their quiz of four questions with
// one or two answers each, up to kEvents events in all.
class YearOfPlay {
public:
    YearOfPlay() {
        std::string pattern = (fs::temp_directory_path() / "report-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        fs::copy(fs::path(LEXMOOR_SOURCE_DIR) / "data", dir_ / "data", fs::copy_options::recursive);
        const int perDay = kEvents / kDays;
        RecordBuilder record((dir_ / "data" / "1" / "learning.sqlite").string());
        // As the sample's catalogue titles them; the program keeps them with the rows.
        record.title("data\\1\\1.xml", "第一课 动物");
        record.title("data\\1\\2.xml", "第二课 水果");
        record.begin();
        int events = 0;
        int word = 0;
        const int64_t firstDay = NowMs() - kDays * kDayMs;
        for (int day = 0; day < kDays; ++day) {
            const int64_t start = firstDay + day * kDayMs;
            const int64_t run = record.run(start, start + 25 * kMinuteMs);
            int64_t at = start;
            for (int today = 0; today < perDay && events < kEvents;) {
                for (int i = 0; i < 8; ++i, ++today, ++events) {
                    const SampleWord& shown = kWords[word++ % kWordCount];
                    record.shown(run, at += 1500, shown.lesson, shown.position, shown.name);
                }
                for (int q = 0; q < 4; ++q) {
                    const SampleWord& asked = kWords[(word - 8 + 2 * q) % kWordCount];
                    const int64_t question =
                        record.question(run, at += 2000, asked.lesson, asked.position, asked.name);
                    const bool missed = (word + q + day) % 5 == 0;
                    if (missed) record.answer(question, at += 900, 0, "cat", false);
                    record.answer(question, at += 900, asked.position, asked.name, true);
                    today += missed ? 3 : 2;
                    events += missed ? 3 : 2;
                }
            }
        }
        record.commit();
    }
    ~YearOfPlay() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string folder() const { return dir_.string(); }
    std::string page() const { return (dir_ / "report.html").string(); }
    double recordMegabytes() const {
        return static_cast<double>(fs::file_size(dir_ / "data" / "1" / "learning.sqlite")) / 1e6;
    }

private:
    fs::path dir_;
};

const YearOfPlay& Year() {
    static const YearOfPlay year;
    return year;
}

// Runs the report; its exit status. The CPU time is the figure that stays
// put on a loaded machine while the wall-clock time follows the load.
int RunReport(std::vector<std::string> arguments, double& cpuSeconds) {
    arguments.insert(arguments.begin(), LEXMOOR_REPORT);
    return RunQuietly(std::move(arguments), cpuSeconds);
}

void Report(benchmark::State& state, const std::vector<std::string>& options) {
    const YearOfPlay& year = Year();
    std::vector<std::string> arguments = options;
    arguments.push_back(year.folder());
    double cpuSeconds = 0;
    for (auto _ : state) {
        if (RunReport(arguments, cpuSeconds) != 0) {
            state.SkipWithError("lexmoor-report failed");
            break;
        }
    }
    state.counters["report_cpu_s"] =
        benchmark::Counter(cpuSeconds, benchmark::Counter::kAvgIterations);
    state.counters["record_MB"] = year.recordMegabytes();
}

void BM_ReportYearTerminal(benchmark::State& state) { Report(state, {}); }
void BM_ReportYearJson(benchmark::State& state) { Report(state, {"--json"}); }
void BM_ReportYearHtml(benchmark::State& state) { Report(state, {"--html", Year().page()}); }

BENCHMARK(BM_ReportYearTerminal)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReportYearJson)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReportYearHtml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
