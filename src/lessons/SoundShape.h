#pragma once

// Every word's sound made alike, whoever spoke it: it starts at once, ends
// after its own decay, and is as loud as every other word, so that a child
// hears a word the moment it is asked for and never at a jump in level.

#include "base/Error.h"
#include "lessons/Loudness.h"

namespace lessonmaker {

// What every shaped sound is brought to: the loudness of speech in
// programmes made to be listened to at home, with room below full scale for
// what the mp3 encoder adds to the peaks.
constexpr double kTargetLoudness = -16.0;
constexpr double kPeakCeiling = -1.5;

// How much of what comes before the first audible sample is kept, fading in
// from silence so that nothing clicks.
constexpr double kLeadInSeconds = 0.005;
// How much is kept after the last sample of the decay, fading out.
constexpr double kTailSeconds = 0.03;

// What Trimmed fails with when nothing in the sound is audible.
class SilentSound : public lexmoor::Error {
public:
    SilentSound();
};

// The sound in one channel (the mean of its channels), from its first
// audible sample less the lead-in to the end of its decay plus the tail.
// Fails with SilentSound when nothing in it is audible.
Samples Trimmed(const Samples& sound);

// The sound brought to `loudness`, its peaks held down to kPeakCeiling
// dBTP by a limiter that looks ahead, so that no word is quieter than the
// others only because it has one loud peak. Mono.
Samples Levelled(const Samples& mono, double loudness = kTargetLoudness);

// Trimmed, then levelled: what every word's sound goes through.
Samples Shaped(const Samples& sound);

}  // namespace lessonmaker
