// The lookups keep a lesson file in a table while the file stays the same: a
// lookup costs the same at any lesson size, and reading a lesson into its
// table costs one pass over the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "lessondata/LessonFile.h"
#include "lessondata/ProgressFile.h"
#include "lessondata/XmlDocument.h"

namespace {

namespace fs = std::filesystem;

const char* const kLesson = "data\\1\\1.xml";

// A program folder holding one generated lesson, laid out as a tool would
// write it: indented, CRLF line breaks, GB2312; `prelude` goes before the
// root (a comment there leaves the file to the XML reader).
class LessonFolder {
public:
    explicit LessonFolder(int words, const std::string& prelude = {}) {
        std::string pattern = (fs::temp_directory_path() / "lessondata-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern + "/";
        fs::create_directories(dir_ + "data/1");
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n" + prelude + "<lesson>\r\n";
        for (int i = 0; i < words; ++i) {
            const std::string n = std::to_string(i);
            xml += "  <word>\r\n    <name>word" + n + "</name>\r\n    <pic>data\\1\\" + n +
                   ".jpg</pic>\r\n    <mp3>data\\1\\" + n + ".mp3</mp3>\r\n  </word>\r\n";
        }
        xml += "</lesson>\r\n";
        std::ofstream(lessonPath(), std::ios::binary) << xml;
        dateBack(0);
    }
    ~LessonFolder() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const std::string& appDir() const { return dir_; }
    std::string lessonPath() const { return dir_ + "data/1/1.xml"; }

    // Dates the lesson an hour back, give or take some nanoseconds: a file
    // left alone keeps its table, and another time is another file to it.
    void dateBack(long nanoseconds) const {
        const timespec when{std::time(nullptr) - 3600, nanoseconds % 1000000000};
        const timespec times[2] = {when, when};
        utimensat(AT_FDCWD, lessonPath().c_str(), times, 0);
    }

private:
    std::string dir_;
};

// A lookup of the last word, the lesson's table kept.
void BM_GetWordName(benchmark::State& state) {
    const int words = static_cast<int>(state.range(0));
    LessonFolder folder(words);
    const int32_t last = words - 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lexmoor::ReadWordName(folder.appDir(), kLesson, last));
    }
    state.SetLabel(std::to_string(words) + " words");
}
BENCHMARK(BM_GetWordName)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A lesson read into its table: what the first lookup after a change costs.
void ReadIntoTable(benchmark::State& state, const std::string& prelude) {
    const int words = static_cast<int>(state.range(0));
    LessonFolder folder(words, prelude);
    lexmoor::XmlDocument doc;
    long change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.dateBack(++change);
        state.ResumeTiming();
        benchmark::DoNotOptimize(lexmoor::LoadAndCountEntries(doc, folder.appDir(), kLesson));
    }
    state.SetLabel(std::to_string(words) + " words");
}

// In the plain shape every tool writes: one pass, no document.
void BM_ReadPlainLesson(benchmark::State& state) { ReadIntoTable(state, ""); }
BENCHMARK(BM_ReadPlainLesson)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// With a comment, left to the XML reader: a parse and one walk of the root.
void BM_ReadLessonThroughXmlReader(benchmark::State& state) {
    ReadIntoTable(state, "<!-- made by hand -->\r\n");
}
BENCHMARK(BM_ReadLessonThroughXmlReader)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteProgressFile(benchmark::State& state) {
    LessonFolder folder(0);
    std::string lesson = kLesson;
    std::string mode = "danci";
    for (auto _ : state) {
        lexmoor::WriteProgressFile(folder.appDir(), lesson, 42, mode);
    }
}
BENCHMARK(BM_WriteProgressFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
