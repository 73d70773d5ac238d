/*
 * Converts text between UTF-8 and GB2312 in both directions, through iconv. Writing goes through
 * FromUtf8, which checks each non-ASCII character with ValidLength and hands it to the calling
 * thread's Converter. Reading goes through DecodePair, which looks two bytes up in a table filled
 * on first use and shared by all threads. ValidLength also serves CharLength and the filling of
 * the table, so they agree on what valid UTF-8 is.
 */
#include "lessondata/Gb2312.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/Error.h"

namespace lexmoor::gb2312 {

namespace {

// One converter per thread; iconv handles are not safe to share.
class Converter {
public:
    Converter() : handle_(iconv_open("GB2312", "UTF-8")) {
        // iconv_open reports failure as -1 cast to the handle type. Throwing here means the
        // destructor does not run, so the invalid handle is never passed to iconv_close.
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw Error("The GB2312 converter is not available");
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Appends the GB2312 bytes of one UTF-8 character; false when it has none.
    bool append(std::string_view character, std::string& out) {
        char buffer[8];
        char* in = const_cast<char*>(character.data());
        std::size_t inLeft = character.size();
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        // Puts the converter back in its initial state, so that a character that failed before
        // cannot affect this one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(handle_, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            return false;
        }
        // Reached only after a full conversion, so out is unchanged when the result is false.
        out.append(buffer, outPtr);
        return true;
    }

private:
    iconv_t handle_;
};

Converter& ThreadConverter() {
    thread_local Converter converter;
    return converter;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of a complete, valid UTF-8 sequence.
char32_t CodePoint(std::string_view character) {
    // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. Each further byte adds six bits: E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead;
    char32_t value = lead & (0xFF >> (character.size() + 1));
    for (std::size_t i = 1; i < character.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    }
    return value;
}

}  // namespace

// pos must be less than utf8.size(), since the lead byte is read without a check. Lead bytes 0xC0
// and 0xC1 are refused because they could only start overlong forms.
std::size_t ValidLength(std::string_view utf8, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // A sequence cut off by the end of the text is invalid; this must come before the loop below
    // reads its bytes.
    if (pos + length > utf8.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(utf8[pos + i]))) return 0;
    }
    // The lead and continuation bytes can look right and still give a forbidden value: E0 80 80 is
    // overlong, ED A0 80 is the surrogate U+D800, and F4 90 80 80 is 0x110000, past the last code
    // point.
    const char32_t value = CodePoint(utf8.substr(pos, length));
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) return 0;
    return length;
}

namespace {

// The GB2312 code space: rows 0xA1 to 0xF7, columns 0xA1 to 0xFE.
constexpr unsigned kFirstLead = 0xA1, kLastLead = 0xF7, kFirstTrail = 0xA1, kLastTrail = 0xFE;
// 94 columns; with 87 rows the table has 8178 pairs, stored row by row. The pair B0 A1 is at 15 *
// 94 + 0 = 1410.
constexpr unsigned kColumns = kLastTrail - kFirstTrail + 1;

// The UTF-8 form of every pair, made once through the same converter the XML
// reader uses, so that both give the same text. A BMP character takes at most
// three bytes; size 0 marks a pair that is left to the XML reader.
struct DecodedPair {
    unsigned char size = 0;
    char bytes[3] = {};
};

class PairTable {
public:
    PairTable() : pairs_((kLastLead - kFirstLead + 1) * kColumns) {
        iconv_t converter = iconv_open("UTF-8", "GB18030");
        // Without a converter all pairs keep size 0, so DecodePair returns empty for them instead
        // of failing.
        if (converter == reinterpret_cast<iconv_t>(-1)) return;
        for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
            for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
                fill(converter, lead, trail);
            }
        }
        iconv_close(converter);
    }

    // Does no range check; DecodePair tests both bytes before calling it.
    const DecodedPair& at(unsigned lead, unsigned trail) const {
        return pairs_[(lead - kFirstLead) * kColumns + (trail - kFirstTrail)];
    }

private:
    void fill(iconv_t converter, unsigned lead, unsigned trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char out[8];
        char* inPos = in;
        std::size_t inLeft = sizeof in;
        char* outPos = out;
        std::size_t outLeft = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inPos, &inLeft, &outPos, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            return;
        }
        const std::string_view utf8(out, static_cast<std::size_t>(outPos - out));
        // An early return leaves the pair at size 0. The upper limit of three also keeps the copy
        // below within DecodedPair's bytes.
        if (utf8.size() < 2 || utf8.size() > 3 || ValidLength(utf8, 0) != utf8.size()) return;
        // U+FFFE and U+FFFF are no XML characters.
        if (utf8 == "\xEF\xBF\xBE" || utf8 == "\xEF\xBF\xBF") return;
        DecodedPair& pair = pairs_[(lead - kFirstLead) * kColumns + (trail - kFirstTrail)];
        pair.size = static_cast<unsigned char>(utf8.size());
        std::copy(utf8.begin(), utf8.end(), pair.bytes);
    }

    std::vector<DecodedPair> pairs_;
};

}  // namespace

bool IsGb2312Name(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "gb2312" || lower == "gb_2312-80" || lower == "csgb2312" || lower == "euc-cn";
}

std::string_view DecodePair(unsigned char lead, unsigned char trail) {
    if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail) {
        return {};
    }
    // Built by the first call that gets past the range check; C++ makes other threads wait until
    // it is complete. The table lives until the program ends, so the returned views stay valid.
    static const PairTable table;
    const DecodedPair& pair = table.at(lead, trail);
    return {pair.bytes, pair.size};
}

std::size_t CharLength(std::string_view utf8, std::size_t pos) {
    const std::size_t length = ValidLength(utf8, pos);
    return length == 0 ? 1 : length;
}

// An invalid single byte of 0x80 or above counts as two.
std::size_t Width(std::string_view character) {
    return character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80 ? 1 : 2;
}

std::string FromUtf8(std::string_view utf8, Unmapped unmapped) {
    std::string out;
    out.reserve(utf8.size());
    // Fetched before the loop, so a missing converter raises its Error even for plain ASCII text.
    Converter& converter = ThreadConverter();
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++pos;
            continue;
        }
        const std::size_t length = ValidLength(utf8, pos);
        if (length == 0) {
            throw Error("The text is not valid UTF-8 at byte " + std::to_string(pos));
        }
        const std::string_view character = utf8.substr(pos, length);
        if (!converter.append(character, out)) {
            if (unmapped == Unmapped::Fail) {
                throw Error("The character '" + std::string(character) +
                            "' cannot be written in GB2312");
            }
            // The longest reference, "&#x10FFFF;", takes ten characters and the final '\0', so
            // sixteen are enough.
            char reference[16];
            std::snprintf(reference, sizeof reference, "&#x%X;",
                          static_cast<unsigned>(CodePoint(character)));
            out += reference;
        }
        pos += length;
    }
    return out;
}

}  // namespace lexmoor::gb2312
