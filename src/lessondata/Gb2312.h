#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversion between the program's UTF-8 strings and the GB2312 bytes of the
// files it writes. Private to the lesson data layer.
namespace lexmoor::gb2312 {

// What to do with a character that GB2312 has no code for.
enum class Unmapped {
    CharacterReference,  // write it as an XML character reference (&#x...;)
    Fail,                // raise an Error
};

std::string FromUtf8(std::string_view utf8, Unmapped unmapped);

// Length in bytes of the character that starts at utf8[pos]. A byte that
// starts no valid UTF-8 sequence counts as a character of its own.
std::size_t CharLength(std::string_view utf8, std::size_t pos);

// Bytes that one UTF-8 character takes in GB2312: 1 for ASCII, 2 otherwise
// (a character without a GB2312 code counts as two as well).
std::size_t Width(std::string_view character);

}  // namespace lexmoor::gb2312
