#pragma once

// How long a recording is loud enough to be heard: the measure by which the
// maker keeps a cut recording of a word and the checker finds a silent one.

#include <cstddef>
#include <cstdint>

namespace packtools {

// Quieter than this, a word is lost under a room's own noise.
constexpr double kHeardDbfs = -30.0;
// A sound loud for less than this holds no word a child can hear.
constexpr double kShortestHeardSeconds = 0.03;

// The seconds of 16-bit samples (interleaved when `channels` > 1) whose peak
// is above `dbfs`, counted in steps of 10 ms.
double SecondsAbove(const std::int16_t* samples, std::size_t count, int sampleRate, int channels,
                    double dbfs = kHeardDbfs);

}  // namespace packtools
