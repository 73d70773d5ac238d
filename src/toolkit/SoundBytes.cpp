#include "toolkit/SoundBytes.h"

#include <cstddef>
#include <cstdint>

namespace lexmoor {

namespace {

std::uint8_t At(const std::string& bytes, std::size_t position) {
    return static_cast<std::uint8_t>(bytes[position]);
}

bool HasAt(const std::string& bytes, std::size_t position, const char* text) {
    const std::size_t length = std::char_traits<char>::length(text);
    return bytes.size() >= position + length && bytes.compare(position, length, text) == 0;
}

// An MPEG audio frame header at `position`: the sync bits, and no field
// holding a value the standard reserves.
bool FrameHeaderAt(const std::string& bytes, std::size_t position) {
    if (bytes.size() < position + 4) return false;
    const std::uint8_t b1 = At(bytes, position + 1);
    const std::uint8_t b2 = At(bytes, position + 2);
    const bool sync = At(bytes, position) == 0xFF && (b1 & 0xE0) == 0xE0;
    const int version = (b1 >> 3) & 3;
    const int layer = (b1 >> 1) & 3;
    const int bitrate = b2 >> 4;
    const int sampleRate = (b2 >> 2) & 3;
    return sync && version != 1 && layer != 0 && bitrate != 15 && sampleRate != 3;
}

// Where the audio starts after the ID3v2 tags at the front, if any.
std::size_t AfterId3Tags(const std::string& bytes) {
    std::size_t position = 0;
    while (bytes.size() >= position + 10 && HasAt(bytes, position, "ID3")) {
        // The size is "synchsafe": seven bits a byte.
        std::size_t size = 0;
        for (std::size_t i = 6; i < 10; ++i) size = (size << 7) | (At(bytes, position + i) & 0x7F);
        const bool footer = (At(bytes, position + 5) & 0x10) != 0;
        position += 10 + size + (footer ? 10 : 0);
    }
    return position;
}

// Four-character tags a MOD file carries at byte 1080 for its channel count.
bool IsModTag(const std::string& bytes) {
    if (bytes.size() < 1084) return false;
    for (const char* tag : {"M.K.", "M!K!", "FLT4", "FLT8", "4CHN", "6CHN", "8CHN", "CD81", "OKTA"})
        if (HasAt(bytes, 1080, tag)) return true;
    return false;
}

}  // namespace

const char* OtherSoundKind(const std::string& bytes) {
    if (HasAt(bytes, 0, "RIFF") && HasAt(bytes, 8, "WAVE")) return "a WAV sound";
    if (HasAt(bytes, 0, "OggS")) return "an Ogg sound";
    if (HasAt(bytes, 0, "MThd")) return "a MIDI file";
    if (HasAt(bytes, 0, "fLaC")) return "a FLAC sound";
    if (HasAt(bytes, 0, "FORM") && (HasAt(bytes, 8, "AIFF") || HasAt(bytes, 8, "AIFC")))
        return "an AIFF sound";
    if (IsModTag(bytes)) return "a MOD module";
    return nullptr;
}

bool StartsAsMp3(const std::string& bytes) { return FrameHeaderAt(bytes, AfterId3Tags(bytes)); }

}  // namespace lexmoor
