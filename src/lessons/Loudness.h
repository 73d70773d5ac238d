#pragma once

// Loudness as broadcasters measure it (integrated loudness in LUFS, true
// peak in dBTP), so that every word of a lesson, spoken by the computer or
// recorded by a parent, can be brought to one level a listener hears as even.

#include <array>
#include <cstddef>
#include <vector>

namespace lessonmaker {

// Samples at full scale ±1.0, interleaved when there is more than one channel.
struct Samples {
    int sampleRate = 0;
    int channels = 1;
    std::vector<float> values;

    std::size_t frames() const { return channels > 0 ? values.size() / channels : 0; }
};

// One second-order section, normalised so that a0 is 1.
struct Biquad {
    std::array<double, 3> b{};
    std::array<double, 2> a{};
};

// The two stages of the K-weighting filter at this sample rate: a high shelf
// (the head's effect) and a high-pass (low frequencies count for little).
std::array<Biquad, 2> KWeighting(int sampleRate);

// Nothing above the absolute gate: silence measures as this.
constexpr double kSilenceLufs = -70.0;

// Integrated loudness over gated 400 ms blocks. Every channel counts fully
// (mono and stereo, the only kinds a lesson's sounds come in). A sound
// shorter than one block is measured as one block of its own length: many
// words ("up", "red") are spoken in less than 400 ms.
double IntegratedLoudness(const Samples& sound);

// The highest level the waveform reaches between its samples as well, found
// at four times the sample rate; at least the highest sample. In dBTP;
// silence gives a very low figure, not minus infinity.
double TruePeak(const Samples& sound);

// The sound at four times its sample rate: what a converter makes of it
// between the samples. Value k * 4 + j lies j quarters past sample k.
std::vector<float> FourTimesOversampled(const std::vector<float>& mono);

}  // namespace lessonmaker
