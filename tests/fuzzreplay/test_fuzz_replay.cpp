// Every seed and every committed finding of the fuzz targets, run once
// through its target. A target aborts on a broken promise and lets any
// exception other than the data layer's Error escape, so either fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

namespace fs = std::filesystem;
namespace fuzz = lexmoor::fuzz;

using Target = int (*)(const uint8_t*, std::size_t);

struct TargetInfo {
    const char* name;
    Target run;
};

constexpr TargetInfo kTargets[] = {
    {"fuzz_xml_reader", fuzz::FuzzXmlReader}, {"fuzz_catalogue", fuzz::FuzzCatalogue},
    {"fuzz_lesson", fuzz::FuzzLesson},        {"fuzz_progress", fuzz::FuzzProgress},
    {"fuzz_nickname", fuzz::FuzzNickname},
};

struct Input {
    const TargetInfo* target;
    fs::path file;
};

// Names the input in failure messages instead of dumping its bytes.
void PrintTo(const Input& input, std::ostream* out) { *out << input.file.string(); }

std::vector<Input> AllInputs() {
    std::vector<Input> inputs;
    for (const TargetInfo& target : kTargets) {
        for (const char* kind : {"seeds", "regressions"}) {
            const fs::path folder = fs::path(LEXMOOR_FUZZ_DIR) / kind / target.name;
            if (!fs::is_directory(folder)) continue;
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) inputs.push_back({&target, file});
        }
    }
    return inputs;
}

std::string TestName(const testing::TestParamInfo<Input>& info) {
    std::string name = info.param.target->name + std::string("_") +
                       info.param.file.parent_path().parent_path().filename().string() + "_" +
                       info.param.file.filename().string();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class FuzzReplay : public testing::TestWithParam<Input> {};

TEST_P(FuzzReplay, RunsWithoutCrashing) {
    std::ifstream in(GetParam().file, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().file;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(GetParam().target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzReplay, testing::ValuesIn(AllInputs()), TestName);

// The replay must never pass by running nothing.
TEST(FuzzReplayInputs, EveryTargetHasSeeds) {
    const std::vector<Input> inputs = AllInputs();
    for (const TargetInfo& target : kTargets) {
        EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [&](const Input& input) {
            return input.target == &target;
        })) << target.name;
    }
}

}  // namespace
