#pragma once

// The decoders a word's mp3 is checked with: the one the program plays
// through (SDL2_mixer), and libmpg123 with and without the encoder's delay
// left out, standing for any other player.

#include <string>

#include "lessons/Loudness.h"

namespace soundtest {

enum class Delay { LeftOut, Kept };

// The whole file decoded by libmpg123; fails the test on a decoder error.
lessonmaker::Samples DecodedByMpg123(const std::string& path, Delay delay);

// What SDL2_mixer plays of the file on the device the program opens
// (44.1 kHz stereo), from the first buffer it mixes the music into.
lessonmaker::Samples PlayedBySdlMixer(const std::string& path);

// Seconds from the start to the first sample louder than a hundredth of the
// loudest: where a listener hears the sound start.
double SoundStart(const lessonmaker::Samples& sound);

}  // namespace soundtest
