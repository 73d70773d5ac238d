#include "packtools/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace packtools {

namespace {

// Short enough to follow a syllable, long enough to hold a whole period of
// the lowest voice, so that a loud stretch is never counted as silent at its
// zero crossings.
constexpr double kStepSeconds = 0.01;

}  // namespace

double SecondsAbove(const std::int16_t* samples, std::size_t count, int sampleRate, int channels,
                    double dbfs) {
    if (sampleRate <= 0 || channels <= 0) return 0;
    const double threshold = 32768.0 * std::pow(10.0, dbfs / 20.0);
    const auto step = std::max<std::size_t>(1, static_cast<std::size_t>(kStepSeconds * sampleRate) *
                                                   static_cast<std::size_t>(channels));
    std::size_t loudSteps = 0;
    for (std::size_t at = 0; at < count; at += step) {
        const std::size_t end = std::min(count, at + step);
        const bool loud = std::any_of(samples + at, samples + end, [&](std::int16_t sample) {
            return std::abs(static_cast<int>(sample)) > threshold;
        });
        if (loud) ++loudSteps;
    }
    return static_cast<double>(loudSteps) * static_cast<double>(step) /
           (static_cast<double>(sampleRate) * channels);
}

}  // namespace packtools
