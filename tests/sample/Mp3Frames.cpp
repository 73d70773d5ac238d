#include "Mp3Frames.h"

#include <cstdint>

namespace sample {

namespace {

uint8_t At(const std::string& bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

// Skips an ID3v2 tag: "ID3", version, flags, then a 28-bit size in four
// 7-bit bytes, plus a ten-byte footer when flag 0x10 is set.
size_t AfterId3Tag(const std::string& bytes) {
    if (bytes.size() < 10 || bytes.compare(0, 3, "ID3") != 0) return 0;
    const size_t size = (At(bytes, 6) & 0x7F) << 21 | (At(bytes, 7) & 0x7F) << 14 |
                        (At(bytes, 8) & 0x7F) << 7 | (At(bytes, 9) & 0x7F);
    const size_t footer = (At(bytes, 5) & 0x10) ? 10 : 0;
    return 10 + size + footer;
}

// Length in bytes of the layer III frame whose header starts at `at`, or 0
// when no valid header is there.
size_t FrameLength(const std::string& bytes, size_t at) {
    if (at + 4 > bytes.size()) return 0;
    if (At(bytes, at) != 0xFF || (At(bytes, at + 1) & 0xE0) != 0xE0) return 0;
    const int version = (At(bytes, at + 1) >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (At(bytes, at + 1) >> 1) & 3;    // 1: layer III
    const int bitrateIndex = At(bytes, at + 2) >> 4;
    const int rateIndex = (At(bytes, at + 2) >> 2) & 3;
    const int padding = (At(bytes, at + 2) >> 1) & 1;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    static const int kBitratesV1[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                      112, 128, 160, 192, 224, 256, 320};
    static const int kBitratesV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kRatesV1[] = {44100, 48000, 32000};
    const bool isV1 = version == 3;
    const int kbps = isV1 ? kBitratesV1[bitrateIndex] : kBitratesV2[bitrateIndex];
    const int rate = kRatesV1[rateIndex] / (isV1 ? 1 : version == 2 ? 2 : 4);
    return (isV1 ? 144000 : 72000) * kbps / rate + padding;
}

}  // namespace

std::string Mp3Problem(const std::string& bytes) {
    const size_t first = AfterId3Tag(bytes);
    const size_t length = FrameLength(bytes, first);
    if (length == 0) return "no MPEG layer III frame header at byte " + std::to_string(first);
    if (FrameLength(bytes, first + length) == 0) {
        return "no second frame where the first ends, at byte " + std::to_string(first + length);
    }
    return {};
}

}  // namespace sample
