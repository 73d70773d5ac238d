// The shipped pronunciations as tools/make-sounds leaves them: each word,
// decoded as the program's player decodes it, starts at once and is as
// loud as the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Mp3Decoders.h"

namespace {

TEST(ShippedSounds, EveryWordStartsAtOnceAndAtTheLevelOfTheOthers) {
    std::vector<std::pair<std::string, double>> loudness;
    for (const auto& entry : std::filesystem::directory_iterator(LEXMOOR_SHIPPED_SOUNDS)) {
        if (entry.path().extension() != ".mp3") continue;
        const lessonmaker::Samples sound =
            soundtest::DecodedByMpg123(entry.path().string(), soundtest::Delay::LeftOut);
        EXPECT_LE(soundtest::SoundStart(sound), 0.030) << entry.path().filename();
        loudness.emplace_back(entry.path().filename().string(),
                              lessonmaker::IntegratedLoudness(sound));
    }
    ASSERT_GT(loudness.size(), 400u);
    std::vector<double> levels;
    for (const auto& [name, level] : loudness) levels.push_back(level);
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    const double median = levels[levels.size() / 2];
    for (const auto& [name, level] : loudness) {
        EXPECT_NEAR(level, median, 3.0) << name;
    }
}

}  // namespace
