// The loudness meter against the broadcasters' own checks: the K-weighting's
// published coefficients at 48 kHz, and the test signals of EBU Tech 3341
// (made here: sines at given levels, in and out of the gates), whose
// readings the meter must give within a tenth of a unit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "lessons/Loudness.h"

namespace {

using lessonmaker::Samples;

struct Stretch {
    double seconds;
    double levelDbfs;  // the sine's peak on each channel
};

// A stereo sine at `frequency`, the same on both channels, in stretches.
Samples StereoSine(int rate, double frequency, const std::vector<Stretch>& stretches) {
    Samples sound{rate, 2, {}};
    long n = 0;
    for (const Stretch& s : stretches) {
        const double amplitude = std::pow(10.0, s.levelDbfs / 20);
        const auto count = static_cast<long>(std::lround(s.seconds * rate));
        for (long i = 0; i < count; ++i, ++n) {
            const auto v = static_cast<float>(
                amplitude * std::sin(2 * std::numbers::pi * frequency * n / rate));
            sound.values.push_back(v);
            sound.values.push_back(v);
        }
    }
    return sound;
}

TEST(Loudness, KWeightingAt48kHzIsThePublishedFilter) {
    const auto stages = lessonmaker::KWeighting(48000);
    const double shelf[5] = {1.53512485958697, -2.69169618940638, 1.19839281085285,
                             -1.69065929318241, 0.73248077421585};
    const double highPass[2] = {-1.99004745483398, 0.99007225036621};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(stages[0].b[i], shelf[i], 1e-8);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(stages[0].a[i], shelf[3 + i], 1e-8);
    EXPECT_EQ(stages[1].b, (std::array<double, 3>{1, -2, 1}));
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(stages[1].a[i], highPass[i], 1e-8);
}

struct GatedCase {
    const char* name;
    std::vector<Stretch> stretches;
    double expected;
};

// EBU Tech 3341's cases 1 to 5, at 48 kHz, at the voice's 16 kHz and at a
// recording's 44.1 kHz: a steady sine, one quieter, and the quiet parts
// the gates must leave out.
TEST(Loudness, IntegratedLoudnessOfTheEbuTestSignalsAtEveryRate) {
    const std::vector<GatedCase> cases = {
        {"sine at -23 dBFS", {{20, -23}}, -23},
        {"sine at -33 dBFS", {{20, -33}}, -33},
        {"relative gate", {{10, -36}, {60, -23}, {10, -36}}, -23},
        {"both gates", {{10, -72}, {10, -36}, {60, -23}, {10, -36}, {10, -72}}, -23},
        {"loud and quiet parts", {{20, -26}, {20.1, -20}, {20, -26}}, -23},
    };
    for (int rate : {48000, 16000, 44100}) {
        for (const GatedCase& c : cases) {
            EXPECT_NEAR(lessonmaker::IntegratedLoudness(StereoSine(rate, 1000, c.stretches)),
                        c.expected, 0.1)
                << c.name << " at " << rate << " Hz";
        }
    }
}

TEST(Loudness, ShortSoundIsOneBlockAndSilenceIsTheFloor) {
    // 0.25 s of a sine at -20 dBFS in one channel reads as 20 s of it does.
    Samples shortSine{48000, 1, {}};
    for (int i = 0; i < 12000; ++i)
        shortSine.values.push_back(
            static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 1000 * i / 48000.0)));
    EXPECT_NEAR(lessonmaker::IntegratedLoudness(shortSine), -23.0, 0.1);

    const Samples silence{48000, 1, std::vector<float>(48000, 0.0f)};
    EXPECT_EQ(lessonmaker::IntegratedLoudness(silence), lessonmaker::kSilenceLufs);
    EXPECT_EQ(lessonmaker::IntegratedLoudness(Samples{48000, 1, {}}), lessonmaker::kSilenceLufs);
}

// EBU Tech 3341's true-peak cases 15 to 19: sines whose samples miss their
// peak by up to 3 dB. The meter may read 0.4 dB under and 0.2 dB over.
TEST(Loudness, TruePeakFindsThePeakBetweenTheSamples) {
    struct PeakCase {
        double cycleSamples;  // the sine's period, in samples
        double phaseDegrees;
        double amplitude;
        double expectedDbtp;
    };
    const PeakCase cases[] = {
        {4, 0, 0.5, -6.02},    {4, 45, 0.5, -6.02},           {6, 60, 0.5, -6.02},
        {8, 67.5, 0.5, -6.02}, {4, 45, std::sqrt(2.0), 3.01},
    };
    for (const PeakCase& c : cases) {
        Samples sound{48000, 2, {}};
        for (int i = 0; i < 48000; ++i) {
            const double angle =
                2 * std::numbers::pi * i / c.cycleSamples + c.phaseDegrees * std::numbers::pi / 180;
            // Faded in and out over 10 ms: a sine cut off mid-wave rings
            // past its peak between the samples, as any step does.
            const double fade = std::min({1.0, i / 480.0, (48000 - i) / 480.0});
            const auto v = static_cast<float>(fade * c.amplitude * std::sin(angle));
            sound.values.push_back(v);
            sound.values.push_back(v);
        }
        const double peak = lessonmaker::TruePeak(sound);
        EXPECT_GE(peak, c.expectedDbtp - 0.4) << "fs/" << c.cycleSamples << " " << c.phaseDegrees;
        EXPECT_LE(peak, c.expectedDbtp + 0.2) << "fs/" << c.cycleSamples << " " << c.phaseDegrees;
    }
}

}  // namespace
