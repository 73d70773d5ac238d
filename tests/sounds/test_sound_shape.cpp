// Every word's sound trimmed and levelled, and what players make of the mp3:
// made-up words with known starts, levels and room noise, so that each
// figure can be checked against what went in.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Mp3Decoders.h"
#include "lessons/ShapedMp3.h"
#include "lessons/SoundShape.h"

namespace {

using lessonmaker::Samples;
using soundtest::SoundStart;

constexpr int kRate = 16000;

struct MadeWord {
    double silenceBefore = 0.3;
    double seconds = 0.5;
    double peakDbfs = -10;
    double noiseDbfs = -90;  // the room, all through the recording
    bool spike = false;      // one short burst far above the rest (a plosive)
    bool click = false;      // a lone click 0.15 s before the word
    double silenceAfter = 0.3;
};

// A voiced sound, harmonics of 150 Hz, rising over 20 ms and dying away
// over its second half, with steady noise under it all.
Samples Made(const MadeWord& word) {
    Samples sound{kRate, 1, {}};
    std::uint32_t random = 12345;
    const auto noise = [&] {
        random = random * 1664525u + 1013904223u;
        return (static_cast<double>(random >> 8) / (1u << 24) * 2 - 1) *
               std::pow(10.0, word.noiseDbfs / 20) * std::sqrt(3.0);
    };
    const auto total =
        static_cast<long>((word.silenceBefore + word.seconds + word.silenceAfter) * kRate);
    const auto start = static_cast<long>(word.silenceBefore * kRate);
    const auto length = static_cast<long>(word.seconds * kRate);
    const double amplitude = std::pow(10.0, word.peakDbfs / 20) / 1.6;
    for (long i = 0; i < total; ++i) {
        double v = noise();
        const long t = i - start;
        if (t >= 0 && t < length) {
            const double time = static_cast<double>(t) / kRate;
            const double rise = std::min(1.0, time / 0.02);
            const double fall = t < length / 2 ? 1.0 : std::exp(-(t - length / 2) * 10.0 / length);
            double voice = 0;
            for (int h = 1; h <= 8; ++h)
                voice += std::sin(2 * std::numbers::pi * 150 * h * time) / h;
            v += amplitude * rise * fall * voice;
            if (word.spike && t >= length / 4 && t < length / 4 + 32) v *= 4;
        }
        if (word.click && std::abs(t + kRate * 3 / 20) < 16) v = (i % 2 ? 0.5 : -0.5);
        sound.values.push_back(static_cast<float>(std::clamp(v, -1.0, 1.0)));
    }
    return sound;
}

TEST(SoundShape, TrimmedStartsJustBeforeTheWordAndKeepsItsDecay) {
    struct Case {
        const char* name;
        MadeWord word;
    };
    const Case cases[] = {
        {"silence around it", {}},
        {"no silence before it", {.silenceBefore = 0}},
        {"a noisy room", {.noiseDbfs = -40}},
        {"quiet, long silence", {.silenceBefore = 0.6, .peakDbfs = -35, .noiseDbfs = -75}},
        {"a click before it", {.click = true}},
    };
    for (const Case& c : cases) {
        const Samples trimmed = lessonmaker::Trimmed(Made(c.word));
        const double seconds = static_cast<double>(trimmed.values.size()) / kRate;
        EXPECT_LE(SoundStart(trimmed), 0.010) << c.name;
        // Faded in from silence: the first sample is far below the word.
        EXPECT_LT(std::abs(trimmed.values.front()), std::pow(10.0, c.word.peakDbfs / 20) / 100)
            << c.name;
        EXPECT_LT(std::abs(trimmed.values.back()), std::pow(10.0, c.word.peakDbfs / 20) / 100)
            << c.name;
        // The whole word with its decay is there, and little after it.
        EXPECT_GE(seconds, c.word.seconds * 0.9) << c.name;
        EXPECT_LE(seconds, c.word.seconds + 0.1) << c.name;
    }
}

TEST(SoundShape, NothingAudibleIsRefused) {
    EXPECT_THROW(lessonmaker::Trimmed(Samples{kRate, 1, std::vector<float>(kRate, 0.0f)}),
                 lessonmaker::SilentSound);
    EXPECT_THROW(lessonmaker::Trimmed(Made({.peakDbfs = -200, .noiseDbfs = -75})),
                 lessonmaker::SilentSound);
    EXPECT_THROW(lessonmaker::Trimmed(Samples{kRate, 1, {}}), lessonmaker::SilentSound);
}

TEST(SoundShape, LevelledToOneLoudnessWithThePeaksBelowTheCeiling) {
    struct Case {
        const char* name;
        MadeWord word;
    };
    const Case cases[] = {
        {"quiet", {.peakDbfs = -40}},
        {"loud", {.peakDbfs = -0.5}},
        {"a loud burst in it", {.peakDbfs = -20, .spike = true}},
    };
    for (const Case& c : cases) {
        const Samples shaped = lessonmaker::Shaped(Made(c.word));
        EXPECT_NEAR(lessonmaker::IntegratedLoudness(shaped), lessonmaker::kTargetLoudness, 0.1)
            << c.name;
        EXPECT_LE(lessonmaker::TruePeak(shaped), lessonmaker::kPeakCeiling + 0.01) << c.name;
    }
}

// Through lame and back: the program's player (SDL2_mixer) and a decoder
// that knows LAME's header start the word at once, one that does not know
// it within 30 ms; the level survives the encoding.
TEST(SoundShape, EncodedWordStartsAtOnceInEveryPlayer) {
    const QString lame = QStandardPaths::findExecutable("lame");
    if (lame.isEmpty()) GTEST_SKIP() << "lame is missing";
    QTemporaryDir work;
    const QString mp3 = QDir(work.path()).filePath("word.mp3");
    const lessonmaker::Wave recording =
        lessonmaker::WaveOf(Made({.silenceBefore = 0.6, .peakDbfs = -30, .noiseDbfs = -80}));
    lessonmaker::WriteShapedMp3(lame, recording, mp3, work.path(), nullptr);

    const Samples knowing =
        soundtest::DecodedByMpg123(mp3.toStdString(), soundtest::Delay::LeftOut);
    const Samples unknowing = soundtest::DecodedByMpg123(mp3.toStdString(), soundtest::Delay::Kept);
    const Samples played = soundtest::PlayedBySdlMixer(mp3.toStdString());
    EXPECT_LE(SoundStart(knowing), 0.010);
    EXPECT_LE(SoundStart(played), 0.010);
    EXPECT_LE(SoundStart(unknowing), 0.030);
    EXPECT_NEAR(lessonmaker::IntegratedLoudness(knowing), lessonmaker::kTargetLoudness, 0.5);
    EXPECT_LE(lessonmaker::TruePeak(knowing), -1.0);

    // The same recording makes the same bytes.
    const QString again = QDir(work.path()).filePath("again.mp3");
    lessonmaker::WriteShapedMp3(lame, recording, again, work.path(), nullptr);
    QFile first(mp3), second(again);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), second.readAll());
}

}  // namespace
