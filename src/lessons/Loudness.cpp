/*
 * Measures the gated, K-weighted loudness of a sound and how high its peaks reach between samples.
 * IntegratedLoudness filters each channel, takes the mean square of overlapping blocks and
 * averages them twice, the second time without the blocks far below the first average. TruePeak
 * interpolates three points after each sample and takes the largest value. Averaging is done on
 * power, and LoudnessOf and MeanSquareOf convert to and from decibels.
 */
#include "lessons/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lessonmaker {

namespace {

// The analogue filters the K-weighting is defined by, as frequency, gain and
// quality; each rate gets its own coefficients by the bilinear transform, so
// that a 16 kHz voice is weighted as a 48 kHz one is.
constexpr double kShelfFrequency = 1681.974450955533;
constexpr double kShelfGainDb = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kHighPassFrequency = 38.13547087602444;
constexpr double kHighPassQ = 0.5003270373238773;

constexpr double kBlockSeconds = 0.4;
constexpr int kStepsPerBlock = 4;  // blocks overlap by three quarters
constexpr double kRelativeGateLu = -10.0;
constexpr double kLoudnessOffset = -0.691;

// Taps either side of the point between two samples that the oversampling
// looks at: enough for a tenth of a decibel at the speech's frequencies.
constexpr int kReach = 8;
constexpr int kPhases = 4;

// Zero power has no logarithm, so it becomes minus infinity, which IntegratedLoudness raises to
// kSilenceLufs.
double LoudnessOf(double meanSquare) {
    return meanSquare > 0 ? kLoudnessOffset + 10 * std::log10(meanSquare) : -HUGE_VAL;
}

double MeanSquareOf(double loudness) { return std::pow(10.0, (loudness - kLoudnessOffset) / 10); }

// The signal through both stages of the K-weighting, one channel at a time.
std::vector<double> Weighted(const Samples& sound, int channel) {
    const std::array<Biquad, 2> stages = KWeighting(sound.sampleRate);
    std::vector<double> out(sound.frames());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = sound.values[i * sound.channels + channel];
    }
    for (const Biquad& f : stages) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : out) {
            const double y = f.b[0] * v + f.b[1] * x1 + f.b[2] * x2 - f.a[0] * y1 - f.a[1] * y2;
            // The order matters: x2 takes the old x1, and x1 takes the input before v is
            // overwritten with the output, which the next stage then reads as its input.
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    return out;
}

// The mean square of each gating block, all channels summed.
std::vector<double> BlockPowers(const Samples& sound) {
    const std::size_t frames = sound.frames();
    const auto block = static_cast<std::size_t>(std::lround(kBlockSeconds * sound.sampleRate));
    // At 48000 Hz a block is 19200 frames and the step 4800, so 24000 frames give two blocks,
    // starting at 0 and 4800.
    const std::size_t step = block / kStepsPerBlock;
    std::vector<double> squared(frames, 0.0);
    for (int c = 0; c < sound.channels; ++c) {
        const std::vector<double> weighted = Weighted(sound, c);
        for (std::size_t i = 0; i < frames; ++i) squared[i] += weighted[i] * weighted[i];
    }
    std::vector<double> powers;
    if (frames == 0) return powers;
    // A sound shorter than one block is measured whole, over its own length, instead of giving no
    // block.
    if (frames < block) {
        double sum = 0;
        for (double s : squared) sum += s;
        powers.push_back(sum / static_cast<double>(frames));
        return powers;
    }
    for (std::size_t start = 0; start + block <= frames; start += step) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += squared[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    return powers;
}

// Averages power, not decibels, over the blocks strictly above the gate. `counted` tells the
// caller whether there were any, since the result is 0.0 when there are none.
double MeanAbove(const std::vector<double>& powers, double gate, std::size_t* counted) {
    const double least = MeanSquareOf(gate);
    double sum = 0;
    std::size_t n = 0;
    for (double p : powers) {
        if (p > least) {
            sum += p;
            ++n;
        }
    }
    *counted = n;
    return n > 0 ? sum / static_cast<double>(n) : 0.0;
}

double Window(double u) {  // Blackman, over -1 .. 1
    // 1 at the centre and 0 at both ends, since 0.42 + 0.5 + 0.08 = 1 and 0.42 - 0.5 + 0.08 = 0,
    // so the taps fade out instead of breaking off.
    return 0.42 + 0.5 * std::cos(std::numbers::pi * u) + 0.08 * std::cos(2 * std::numbers::pi * u);
}

// The interpolation filter: for each phase j, the weights of the samples at
// offsets -kReach + 1 .. kReach from the sample before the point.
using Taps = std::array<std::array<double, 2 * kReach>, kPhases>;

Taps InterpolationTaps() {
    Taps taps{};
    for (int j = 0; j < kPhases; ++j) {
        double sum = 0;
        for (int t = 0; t < 2 * kReach; ++t) {
            const int offset = t - kReach + 1;
            // Distance from the sample to the point: for j = 2 the samples at offsets 0 and 1 lie
            // at 0.5 and -0.5, and so weigh the same.
            const double tau = static_cast<double>(j) / kPhases - offset;
            const double sinc =
                tau == 0 ? 1.0 : std::sin(std::numbers::pi * tau) / (std::numbers::pi * tau);
            taps[j][t] = sinc * Window(tau / kReach);
            sum += taps[j][t];
        }
        for (double& tap : taps[j]) tap /= sum;  // a steady level stays that level
    }
    return taps;
}

std::vector<float> Channel(const Samples& sound, int channel) {
    std::vector<float> out(sound.frames());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = sound.values[i * sound.channels + channel];
    return out;
}

}  // namespace

std::array<Biquad, 2> KWeighting(int sampleRate) {
    const double rate = sampleRate;
    Biquad shelf;
    {
        const double k = std::tan(std::numbers::pi * kShelfFrequency / rate);
        const double vh = std::pow(10.0, kShelfGainDb / 20);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / kShelfQ + k * k;
        // Everything is divided by a0, so the leading feedback coefficient is 1 and is left out,
        // as Weighted expects. Steady levels pass with gain 1 and the highest frequencies with
        // gain vh, about 1.58.
        shelf.b = {(vh + vb * k / kShelfQ + k * k) / a0, 2 * (k * k - vh) / a0,
                   (vh - vb * k / kShelfQ + k * k) / a0};
        shelf.a = {2 * (k * k - 1) / a0, (1 - k / kShelfQ + k * k) / a0};
    }
    Biquad highPass;
    {
        const double k = std::tan(std::numbers::pi * kHighPassFrequency / rate);
        const double a0 = 1 + k / kHighPassQ + k * k;
        highPass.b = {1, -2, 1};
        highPass.a = {2 * (k * k - 1) / a0, (1 - k / kHighPassQ + k * k) / a0};
    }
    return {shelf, highPass};
}

double IntegratedLoudness(const Samples& sound) {
    if (sound.sampleRate <= 0 || sound.channels <= 0) return kSilenceLufs;
    const std::vector<double> powers = BlockPowers(sound);
    std::size_t counted = 0;
    const double absolute = MeanAbove(powers, kSilenceLufs, &counted);
    if (counted == 0) return kSilenceLufs;
    const double relativeGate = LoudnessOf(absolute) + kRelativeGateLu;
    // A first average of -30 asks for a gate at -40; the maximum keeps it from falling below the
    // absolute gate.
    const double gated = MeanAbove(powers, std::max(relativeGate, kSilenceLufs), &counted);
    return std::max(LoudnessOf(gated), kSilenceLufs);
}

std::vector<float> FourTimesOversampled(const std::vector<float>& mono) {
    static const Taps taps = InterpolationTaps();
    const auto n = static_cast<long>(mono.size());
    std::vector<float> out(mono.size() * kPhases);
    for (long k = 0; k < n; ++k) {
        // Phase 0 falls on the sample itself, so it is copied and the filter serves only the three
        // points after it.
        out[k * kPhases] = mono[k];
        for (int j = 1; j < kPhases; ++j) {
            double sum = 0;
            for (int t = 0; t < 2 * kReach; ++t) {
                // Runs from k - 7 to k + 8. It is signed because it goes below 0 near the start;
                // samples outside the sound count as zero.
                const long at = k + t - kReach + 1;
                if (at >= 0 && at < n) sum += taps[j][t] * mono[at];
            }
            out[k * kPhases + j] = static_cast<float>(sum);
        }
    }
    return out;
}

double TruePeak(const Samples& sound) {
    double peak = 1e-10;  // -200 dB: silence
    for (int c = 0; c < sound.channels; ++c) {
        for (float v : FourTimesOversampled(Channel(sound, c))) {
            peak = std::max(peak, static_cast<double>(std::abs(v)));
        }
    }
    // Relative to a level of 1.0: a peak of 0.5 gives about -6 dB. The starting value of `peak`
    // keeps the logarithm finite for silence.
    return 20 * std::log10(peak);
}

}  // namespace lessonmaker
