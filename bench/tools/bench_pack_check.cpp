// lexmoor-check must check the sample pack in well under a second and a pack
// of 10,000 words in under 5 s. Each iteration runs the real executable.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "RunQuietly.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSampleData = fs::path(LEXMOOR_SOURCE_DIR) / "data";

// Runs the checker on a program folder, its report thrown away; its exit status.
int RunCheck(const std::string& folder) { return RunQuietly({LEXMOOR_CHECK, folder}); }

// A program folder of `lessons` lessons of `words` words each, every word with
// a picture and a sound of its own path. The files are hard links to copies of
// the sample pack's, so they decode as the sample's do and take no room. The
// lesson files are dated an hour back, as a pack is that was not written just
// now: a file changed in the last two seconds is read again at each lookup
// (about a second more for 10,000 words).
class GeneratedPack {
public:
    GeneratedPack(int lessons, int words) {
        std::string pattern = (fs::temp_directory_path() / "pack-check-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        const fs::path data = dir_ / "data";
        fs::create_directories(data / "1" / "pic");
        fs::create_directories(data / "1" / "mp3");
        fs::copy(kSampleData / "img", data / "img");
        fs::copy(kSampleData / "1" / "start.xml", data / "1" / "start.xml");
        fs::create_directories(data / "originals");
        fs::copy(kSampleData / "1" / "pic", data / "originals" / "pic");
        fs::copy(kSampleData / "1" / "mp3", data / "originals" / "mp3");
        // The word pictures themselves, not their sharper variants (cat@2x.jpg).
        std::vector<fs::path> pictures = Files(data / "originals" / "pic");
        std::erase_if(pictures, [](const fs::path& picture) {
            return picture.filename().string().find('@') != std::string::npos;
        });
        const std::vector<fs::path> sounds = Files(data / "originals" / "mp3");

        std::string catalogue = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<kecheng>\r\n";
        int word = 0;
        for (int lesson = 1; lesson <= lessons; ++lesson) {
            const std::string file = "data\\1\\" + std::to_string(lesson) + ".xml";
            catalogue += "<ke><title>Lesson " + std::to_string(lesson) + "</title><xmling>" + file +
                         "</xmling></ke>\r\n";
            std::string xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<lesson>\r\n";
            for (int i = 0; i < words; ++i, ++word) {
                const fs::path& picture =
                    pictures[static_cast<std::size_t>(word) % pictures.size()];
                const fs::path& sound = sounds[static_cast<std::size_t>(word) % sounds.size()];
                const std::string stem = "w" + std::to_string(word);
                const std::string pictureName = stem + picture.extension().string();
                Link(picture, data / "1" / "pic" / pictureName);
                Link(sound, data / "1" / "mp3" / (stem + ".mp3"));
                xml += "<word><name>" + stem + "</name><pic>data\\1\\pic\\" + pictureName +
                       "</pic><mp3>data\\1\\mp3\\" + stem + ".mp3</mp3></word>\r\n";
            }
            std::ofstream(data / "1" / (std::to_string(lesson) + ".xml"), std::ios::binary)
                << xml << "</lesson>\r\n";
        }
        std::ofstream(data / "1" / "part.xml", std::ios::binary) << catalogue << "</kecheng>\r\n";
        const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& entry : fs::directory_iterator(data / "1")) {
            if (entry.path().extension() == ".xml") fs::last_write_time(entry.path(), anHourAgo);
        }
    }
    ~GeneratedPack() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string folder() const { return dir_.string(); }

private:
    static std::vector<fs::path> Files(const fs::path& folder) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    static void Link(const fs::path& from, const fs::path& to) {
        std::error_code failed;
        fs::create_hard_link(from, to, failed);
        if (failed) fs::copy_file(from, to);
    }

    fs::path dir_;
};

void Check(benchmark::State& state, const std::string& folder) {
    for (auto _ : state) {
        if (RunCheck(folder) != 0) {
            state.SkipWithError("lexmoor-check found problems or did not run");
            break;
        }
    }
}

// The pack the program ships: every lesson, picture and sound of data/.
void BM_CheckSamplePack(benchmark::State& state) {
    Check(state, LEXMOOR_SOURCE_DIR);
    const auto sounds =
        std::distance(fs::directory_iterator(kSampleData / "1" / "mp3"), fs::directory_iterator());
    state.SetLabel("shipped pack, " + std::to_string(sounds) + " words");
}
BENCHMARK(BM_CheckSamplePack)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 words as lessons x words.
void BM_Check10000Words(benchmark::State& state) {
    const int lessons = static_cast<int>(state.range(0));
    const GeneratedPack pack(lessons, 10000 / lessons);
    Check(state, pack.folder());
    state.SetLabel(std::to_string(lessons) + " lessons of " + std::to_string(10000 / lessons) +
                   " words");
}
BENCHMARK(BM_Check10000Words)
    ->Arg(100)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The floor the check is measured against: every file of the same pack read
// once with cat. The check should stay within 3 x of it.
void BM_Cat10000Words(benchmark::State& state) {
    const int lessons = static_cast<int>(state.range(0));
    const GeneratedPack pack(lessons, 10000 / lessons);
    for (auto _ : state) {
        if (RunQuietly({"/bin/sh", "-c", "find \"$0\" -type f -exec cat {} + >/dev/null",
                        pack.folder()}) != 0) {
            state.SkipWithError("cat did not read the pack");
            break;
        }
    }
    state.SetLabel("every file of " + std::to_string(lessons) + " lessons read once");
}
BENCHMARK(BM_Cat10000Words)
    ->Arg(100)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
