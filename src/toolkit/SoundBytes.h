#pragma once

// What the first bytes of a sound file say it is, before a decoder is asked.

#include <string>

namespace lexmoor {

// Another kind of sound that names itself in its first bytes, said as a box
// says it ("a WAV sound", "a MIDI file", ...); null when none does.
const char* OtherSoundKind(const std::string& bytes);

// The file starts as an mp3 does: after any ID3v2 tags, an MPEG audio frame
// header.
bool StartsAsMp3(const std::string& bytes);

}  // namespace lexmoor
