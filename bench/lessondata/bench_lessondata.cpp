// Every lookup parses the lesson file afresh, so a lookup costs one parse of
// the whole file. A word change must stay well under 2 ms on a 1,000-word lesson.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/NicknameFile.h"
#include "lessondata/ProgressFile.h"

namespace {

namespace fs = std::filesystem;

// A program folder holding one generated lesson, laid out as a tool would
// write it: indented, CRLF line breaks, GB2312.
class LessonFolder {
public:
    explicit LessonFolder(int words) {
        std::string pattern = (fs::temp_directory_path() / "lessondata-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern + "/";
        fs::create_directories(dir_ + "data/1");
        std::string xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<lesson>\r\n";
        for (int i = 0; i < words; ++i) {
            const std::string n = std::to_string(i);
            xml += "  <word>\r\n    <name>word" + n + "</name>\r\n    <pic>data\\1\\" + n +
                   ".jpg</pic>\r\n    <mp3>data\\1\\" + n + ".mp3</mp3>\r\n  </word>\r\n";
        }
        xml += "</lesson>\r\n";
        std::ofstream(dir_ + "data/1/1.xml", std::ios::binary) << xml;
    }
    ~LessonFolder() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const std::string& appDir() const { return dir_; }

private:
    std::string dir_;
};

void BM_GetWordName(benchmark::State& state) {
    const int words = static_cast<int>(state.range(0));
    LessonFolder folder(words);
    // The last word: the walk to the entry is as long as it gets.
    const int32_t last = words - 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lexmoor::ReadWordName(folder.appDir(), "data\\1\\1.xml", last));
    }
    state.SetLabel(std::to_string(words) + " words");
}
BENCHMARK(BM_GetWordName)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WriteProgressFile(benchmark::State& state) {
    LessonFolder folder(0);
    std::string lesson = "data\\1\\1.xml";
    std::string mode = "danci";
    for (auto _ : state) {
        lexmoor::WriteProgressFile(folder.appDir(), lesson, 42, mode);
    }
}
BENCHMARK(BM_WriteProgressFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
