/*
 * Parses strict 32-bit integers, and measures and cuts UTF-8 strings by the bytes they take in
 * GB2312. Both GB2312 functions walk the string one character at a time and add up the same
 * widths, so a string cut to a limit also measures within it. No state is kept between calls.
 */
#include "lessondata/Text.h"

#include <limits>

#include "base/Error.h"
#include "lessondata/Gb2312.h"

namespace lexmoor {

int32_t StrToInt(const std::string& text) {
    const auto fail = [&text]() { return Error("'" + text + "' is not a valid integer value"); };
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) throw fail();
    // Accumulate as a negative number so that the most negative value fits.
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') throw fail();
        value = value * 10 - (c - '0');
        // Checking after each digit keeps the next multiplication well inside int64_t, however
        // long the input. An unsigned 2147483648 passes here as -2147483648 and is refused only
        // after the negation below.
        if (value < std::numeric_limits<int32_t>::min()) throw fail();
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int32_t>::max()) throw fail();
    }
    return static_cast<int32_t>(value);
}

std::size_t Gb2312Length(const std::string& utf8) {
    std::size_t bytes = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = gb2312::CharLength(utf8, pos);
        bytes += gb2312::Width(std::string_view(utf8).substr(pos, length));
        pos += length;
    }
    return bytes;
}

std::string CutToGb2312Bytes(const std::string& utf8, std::size_t maxBytes) {
    std::size_t bytes = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t length = gb2312::CharLength(utf8, pos);
        const std::size_t width = gb2312::Width(std::string_view(utf8).substr(pos, length));
        // With maxBytes 3, two Chinese characters stop here at 2 + 2 > 3, and the three UTF-8
        // bytes of the first are returned.
        if (bytes + width > maxBytes) break;
        bytes += width;
        pos += length;
    }
    return utf8.substr(0, pos);
}

}  // namespace lexmoor
