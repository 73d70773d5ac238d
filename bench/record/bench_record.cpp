// The learning record's costs. The trainer calls the record on the user
// interface thread, so what it pays there is queueing an event; the record's
// own thread pays the write. A year of daily play, 400,000 events written
// through the record as the trainer writes them, must stay under 20 MB.
//
//   bench_record --year FILE   writes that year into FILE (replacing it) and
//                              prints its size, for trying the parents'
//                              tools on a full record.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "record/LearningRecord.h"

namespace {

namespace fs = std::filesystem;
using lexmoor::record::LearningRecord;
using lexmoor::record::RunEnd;
using lexmoor::record::Shown;
using lexmoor::record::WordAt;

constexpr long kYearEvents = 400000;
constexpr int kDays = 365;
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

class TempFile {
public:
    TempFile() {
        std::string pattern = (fs::temp_directory_path() / "bench-record-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
    }
    ~TempFile() { fs::remove_all(folder_); }
    std::string path() const { return (folder_ / "learning.sqlite").string(); }

private:
    fs::path folder_;
};

// The shipped sample pack's lessons and words, so that a generated record
// names words the parents' tools can find pictures for.
std::vector<std::vector<WordAt>> SampleLessons() {
    const std::string appDir = LEXMOOR_SOURCE_DIR;
    std::vector<std::vector<WordAt>> lessons;
    for (const char* lesson : {"data\\1\\1.xml", "data\\1\\2.xml", "data\\1\\3.xml"}) {
        lexmoor::XmlDocument document;
        const int32_t count = lexmoor::LoadAndCountEntries(document, appDir, lesson);
        // Titled as the trainer titles them, from the catalogue.
        const std::string title = lexmoor::ReadLessonTitle(appDir, lesson).value_or("");
        std::vector<WordAt> words;
        for (int32_t i = 0; i < count; ++i)
            words.push_back(WordAt{lesson, i, lexmoor::ReadWordName(appDir, lesson, i), title});
        lessons.push_back(words);
    }
    return lessons;
}

// Writes `events` events of daily play ending today: two runs a day, a word
// every few seconds through the lessons in turn, and after each block of
// eight words a quiz of four questions in which some words are missed far
// more often than others. Returns the number of runs.
int WriteYearOfPlay(const std::string& path, long events) {
    const std::vector<std::vector<WordAt>> lessons = SampleLessons();
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> chance(0, 1);
    const long perRun = events / (kDays * 2) + 1;
    const int64_t firstDay = (lexmoor::record::NowMs() / kDayMs - kDays) * kDayMs;
    long written = 0;
    int runs = 0;
    for (int day = 0; day < kDays && written < events; ++day) {
        for (int session = 0; session < 2 && written < events; ++session) {
            // Local evenings and mornings, whatever the zone.
            int64_t at = firstDay + day * kDayMs + (session ? 17 : 8) * 3600 * 1000LL;
            LearningRecord record(path, at);
            ++runs;
            const auto tick = [&at, &random] { return at += 1500 + random() % 4000; };
            const std::vector<WordAt>& lesson = lessons[(day / 3 + session) % lessons.size()];
            long inRun = 0;
            for (int position = 0; inRun < perRun && written + inRun < events; ++position) {
                const WordAt& word = lesson[position % lesson.size()];
                record.wordShown(word, position ? Shown::Next : Shown::Resume, tick());
                ++inRun;
                if (position % 8 != 7) continue;
                for (int question = 0; question < 4; ++question) {
                    const WordAt& asked = lesson[(position - 2 * question) % lesson.size()];
                    record.questionAsked(asked, tick());
                    // Words at odd positions are the hard ones.
                    const double miss = asked.position % 2 ? 0.45 : 0.1;
                    while (chance(random) < miss) {
                        record.answerClicked(lesson[(asked.position + 1) % lesson.size()], false,
                                             tick());
                        ++inRun;
                    }
                    record.answerClicked(asked, true, tick());
                    inRun += 2;
                }
                record.wordShown(word, Shown::QuizEnd, tick());
                ++inRun;
            }
            record.runEnded(session ? RunEnd::System : RunEnd::Exit, tick());
            // All of the year, however slowly the machine writes: the end of a
            // record waits only so long.
            record.flush();
            written += inRun;
        }
    }
    return runs;
}

// What the trainer pays for one event on the user interface thread.
void BM_RecordEventQueued(benchmark::State& state) {
    TempFile file;
    LearningRecord record(file.path());
    const WordAt word{"data\\1\\1.xml", 7, "elephant", "第一课 动物"};
    long queued = 0;
    for (auto _ : state) {
        record.wordShown(word, Shown::Next);
        // The record's thread writes far slower than this loop queues; a
        // child's clicks never pile up so.
        if (++queued % 256 == 0) {
            state.PauseTiming();
            record.flush();
            state.ResumeTiming();
        }
    }
    record.flush();
    if (!record.recording()) state.SkipWithError("the record failed");
}
BENCHMARK(BM_RecordEventQueued);

// What the record's thread pays to write one event (one transaction, WAL,
// synchronous=NORMAL), waited for.
void BM_RecordEventWritten(benchmark::State& state) {
    TempFile file;
    LearningRecord record(file.path());
    const WordAt word{"data\\1\\1.xml", 7, "elephant", "第一课 动物"};
    for (auto _ : state) {
        record.wordShown(word, Shown::Next);
        record.flush();
    }
    if (!record.recording()) state.SkipWithError("the record failed");
}
BENCHMARK(BM_RecordEventWritten)->Unit(benchmark::kMicrosecond);

// The file a year of play leaves, WAL folded in as at a clean end.
void BM_YearOfPlaySize(benchmark::State& state) {
    for (auto _ : state) {
        TempFile file;
        WriteYearOfPlay(file.path(), kYearEvents);
        const double megabytes = static_cast<double>(fs::file_size(file.path())) / 1e6;
        state.counters["MB"] = megabytes;
        std::printf("a year of play (%ld events): %.1f MB (target: under 20 MB)\n", kYearEvents,
                    megabytes);
        if (megabytes >= 20) state.SkipWithError("the year's record is 20 MB or more");
    }
}
BENCHMARK(BM_YearOfPlaySize)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--year") == 0) {
        fs::remove(argv[2]);
        fs::remove(std::string(argv[2]) + "-wal");
        fs::remove(std::string(argv[2]) + "-shm");
        const int runs = WriteYearOfPlay(argv[2], kYearEvents);
        std::printf("%s: %ld events in %d runs, %.1f MB\n", argv[2], kYearEvents, runs,
                    static_cast<double>(fs::file_size(argv[2])) / 1e6);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
