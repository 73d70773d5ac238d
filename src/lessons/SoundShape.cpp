#include "lessons/SoundShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "base/Error.h"

namespace lessonmaker {

namespace {

// A sample is audible once it stands this far below the sound's peak, or
// this far above the room's noise, whichever is higher. The decay is
// followed further down than the start is looked for.
constexpr double kOnsetBelowPeakDb = -40;
constexpr double kOnsetAboveNoiseDb = 10;
constexpr double kDecayBelowPeakDb = -50;
constexpr double kDecayAboveNoiseDb = 6;
// A sound whose peak does not reach this is silence, not a quiet word.
constexpr double kSilentPeakDb = -60;
// The room's noise: the level of the quieter tenth of its 10 ms frames.
constexpr double kNoiseFrameSeconds = 0.01;
constexpr double kNoiseShare = 0.1;
// No fade is shorter than this, so a sound cut off mid-word still does not click.
constexpr double kShortestFadeSeconds = 0.001;

// A lone click before the word (a key, the microphone touched) is not its
// start: sound starts where at least a quarter of the next 100 ms, taken a
// millisecond at a time, is audible too. A word's own first sound (the
// burst of a "g", the breath of an "h") reaches its vowel well within that.
constexpr double kSustainSeconds = 0.1;
constexpr double kSustainPieceSeconds = 0.001;
constexpr double kSustainShare = 0.25;

// The limiter's gain moves over this much time either side of a peak: slow
// enough not to be heard as distortion, fast enough to leave the rest alone.
constexpr double kLimiterReachSeconds = 0.003;
// A recording needing more gain than this is mostly noise; it is raised
// this far and no further.
constexpr double kMostGainDb = 50;
constexpr int kLevellingRounds = 8;
constexpr double kCloseEnoughLu = 0.05;

double Amplitude(double db) { return std::pow(10.0, db / 20); }

Samples Mono(const Samples& sound) {
    Samples mono{sound.sampleRate, 1, std::vector<float>(sound.frames())};
    for (std::size_t i = 0; i < mono.values.size(); ++i) {
        double sum = 0;
        for (int c = 0; c < sound.channels; ++c) sum += sound.values[i * sound.channels + c];
        mono.values[i] = static_cast<float>(sum / sound.channels);
    }
    return mono;
}

double Peak(const std::vector<float>& values) {
    double peak = 0;
    for (float v : values) peak = std::max(peak, static_cast<double>(std::abs(v)));
    return peak;
}

double NoiseFloor(const Samples& mono) {
    const auto frame = std::max<std::size_t>(1, std::lround(kNoiseFrameSeconds * mono.sampleRate));
    std::vector<double> levels;
    for (std::size_t start = 0; start + frame <= mono.values.size(); start += frame) {
        double sum = 0;
        for (std::size_t i = start; i < start + frame; ++i) sum += mono.values[i] * mono.values[i];
        levels.push_back(std::sqrt(sum / static_cast<double>(frame)));
    }
    if (levels.empty()) return 0;
    const auto quiet = static_cast<std::size_t>(kNoiseShare * static_cast<double>(levels.size()));
    std::nth_element(levels.begin(), levels.begin() + quiet, levels.end());
    return levels[quiet];
}

// The first sample above `threshold` that begins a stretch of sound of
// `sustain` samples (see kSustainSeconds); nothing when none does.
std::optional<std::size_t> FirstSustained(const std::vector<float>& values, double threshold,
                                          std::size_t sustain) {
    const std::size_t piece = std::max<std::size_t>(
        1, static_cast<std::size_t>(kSustainPieceSeconds / kSustainSeconds * sustain));
    const auto loud = [threshold](float v) { return std::abs(v) > threshold; };
    for (auto at = std::find_if(values.begin(), values.end(), loud); at != values.end();
         at = std::find_if(at + 1, values.end(), loud)) {
        const auto start = static_cast<std::size_t>(at - values.begin());
        const std::size_t end = std::min(values.size(), start + sustain);
        std::size_t pieces = 0, heard = 0;
        for (std::size_t from = start; from < end; from += piece, ++pieces) {
            const auto to =
                values.begin() + static_cast<std::ptrdiff_t>(std::min(end, from + piece));
            heard +=
                std::any_of(values.begin() + static_cast<std::ptrdiff_t>(from), to, loud) ? 1 : 0;
        }
        if (static_cast<double>(heard) >= kSustainShare * static_cast<double>(pieces)) return start;
    }
    return std::nullopt;
}

// A raised cosine over the first `count` samples, rising from silence.
void FadeIn(std::vector<float>& values, std::size_t count) {
    count = std::min(count, values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(count);
        values[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    }
}

// The same over the last `count` samples, falling to silence.
void FadeOut(std::vector<float>& values, std::size_t count) {
    count = std::min(count, values.size());
    const std::size_t first = values.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(count);
        values[first + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * x));
    }
}

// The least of `values` within `reach` either side of each one.
std::vector<double> LeastAround(const std::vector<double>& values, std::size_t reach) {
    std::vector<double> out(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t from = i >= reach ? i - reach : 0;
        const std::size_t to = std::min(values.size(), i + reach + 1);
        out[i] = *std::min_element(values.begin() + from, values.begin() + to);
    }
    return out;
}

// The mean of `values` within `reach` either side of each one. Following
// LeastAround with the same reach, no result exceeds what any sample within
// that reach needed.
std::vector<double> MeanAround(const std::vector<double>& values, std::size_t reach) {
    std::vector<double> out(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t from = i >= reach ? i - reach : 0;
        const std::size_t to = std::min(values.size(), i + reach + 1);
        double sum = 0;
        for (std::size_t k = from; k < to; ++k) sum += values[k];
        out[i] = sum / static_cast<double>(to - from);
    }
    return out;
}

// The sound with its gain lowered around every point where the waveform,
// between the samples too, would pass `ceiling`.
Samples Limited(const Samples& mono, double ceiling) {
    const std::vector<float> over = FourTimesOversampled(mono.values);
    const std::size_t n = mono.values.size();
    std::vector<double> needed(n, 1.0);
    bool any = false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t from = k > 0 ? 4 * k - 3 : 0;
        const std::size_t to = std::min(over.size(), 4 * k + 4);
        double peak = 0;
        for (std::size_t i = from; i < to; ++i)
            peak = std::max(peak, static_cast<double>(std::abs(over[i])));
        if (peak > ceiling) {
            needed[k] = ceiling / peak;
            any = true;
        }
    }
    if (!any) return mono;
    const auto reach =
        static_cast<std::size_t>(std::max(1L, std::lround(kLimiterReachSeconds * mono.sampleRate)));
    const std::vector<double> gain = MeanAround(LeastAround(needed, reach), reach);
    Samples out = mono;
    for (std::size_t k = 0; k < n; ++k)
        out.values[k] = static_cast<float>(mono.values[k] * gain[k]);
    return out;
}

Samples Scaled(const Samples& mono, double gain) {
    Samples out = mono;
    for (float& v : out.values) v = static_cast<float>(v * gain);
    return out;
}

// Limited until the true peak is under the ceiling: the limiter's own gain
// changes move the waveform between the samples a little, so a second pass
// may be needed; what is left over after that is taken off the whole.
Samples UnderCeiling(const Samples& mono) {
    const double ceiling = Amplitude(kPeakCeiling);
    Samples out = Limited(mono, ceiling);
    for (int pass = 0; pass < 2 && TruePeak(out) > kPeakCeiling; ++pass) {
        out = Limited(out, ceiling);
    }
    const double over = TruePeak(out) - kPeakCeiling;
    return over > 0 ? Scaled(out, Amplitude(-over)) : out;
}

}  // namespace

SilentSound::SilentSound() : lexmoor::Error("nothing in the sound is audible") {}

Samples Trimmed(const Samples& sound) {
    Samples mono = Mono(sound);
    const double peak = Peak(mono.values);
    if (peak < Amplitude(kSilentPeakDb)) throw SilentSound();
    const double noise = NoiseFloor(mono);
    const double onset =
        std::max(peak * Amplitude(kOnsetBelowPeakDb), noise * Amplitude(kOnsetAboveNoiseDb));
    const double decay =
        std::max(peak * Amplitude(kDecayBelowPeakDb), noise * Amplitude(kDecayAboveNoiseDb));
    const auto sustain = static_cast<std::size_t>(std::lround(kSustainSeconds * mono.sampleRate));
    const std::optional<std::size_t> start = FirstSustained(mono.values, onset, sustain);
    if (!start) throw SilentSound();
    const auto firstHeard = mono.values.begin() + static_cast<std::ptrdiff_t>(*start);
    // The end is the last sample of the decay, click or not: a word may end
    // in a lone burst (the release of the "t" of "cat") after a silence.
    const auto lastHeard = std::find_if(mono.values.rbegin(), mono.values.rend(), [decay](float v) {
                               return std::abs(v) > decay;
                           }).base();

    const auto rate = static_cast<double>(mono.sampleRate);
    const auto leadIn = static_cast<std::ptrdiff_t>(std::lround(kLeadInSeconds * rate));
    const auto tail = static_cast<std::ptrdiff_t>(std::lround(kTailSeconds * rate));
    const auto shortestFade = static_cast<std::size_t>(std::lround(kShortestFadeSeconds * rate));
    const auto first = std::max(firstHeard - mono.values.begin() - leadIn, std::ptrdiff_t{0});
    const auto end = std::min(lastHeard - mono.values.begin() + tail,
                              static_cast<std::ptrdiff_t>(mono.values.size()));

    Samples out{mono.sampleRate, 1,
                std::vector<float>(mono.values.begin() + first, mono.values.begin() + end)};
    const auto before = static_cast<std::size_t>(firstHeard - mono.values.begin() - first);
    const auto after = static_cast<std::size_t>(end - (lastHeard - mono.values.begin()));
    FadeIn(out.values, std::max(before, shortestFade));
    FadeOut(out.values, std::max(after, shortestFade));
    return out;
}

Samples Levelled(const Samples& mono, double loudness) {
    double gainDb = std::min(loudness - IntegratedLoudness(mono), kMostGainDb);
    Samples out = UnderCeiling(Scaled(mono, Amplitude(gainDb)));
    for (int round = 1; round < kLevellingRounds; ++round) {
        const double missing = loudness - IntegratedLoudness(out);
        if (std::abs(missing) < kCloseEnoughLu || gainDb >= kMostGainDb) break;
        gainDb = std::min(gainDb + missing, kMostGainDb);
        out = UnderCeiling(Scaled(mono, Amplitude(gainDb)));
    }
    return out;
}

Samples Shaped(const Samples& sound) { return Levelled(Trimmed(sound)); }

}  // namespace lessonmaker
