#pragma once

// The little of the WAV format that cutting one recording of many words into
// one recording per word needs: 16-bit PCM, read whole and written back.

#include <QString>
#include <cstdint>
#include <vector>

namespace lessonmaker {

struct Wave {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved when channels > 1

    // The samples from `from` to `to` seconds (clamped to the recording),
    // with `leadIn` and `tail` seconds of silence around them.
    Wave cut(double from, double to, double leadIn, double tail) const;
};

// Fails with lexmoor::Error naming the file when it is no 16-bit PCM WAV.
Wave ReadWave(const QString& path);
void WriteWave(const Wave& wave, const QString& path);

}  // namespace lessonmaker
