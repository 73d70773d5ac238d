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

// Length in bytes of the valid UTF-8 character that starts at utf8[pos], or
// 0 when the bytes there are no valid UTF-8.
std::size_t ValidLength(std::string_view utf8, std::size_t pos);

// True for the names under which an XML declaration means GB2312, letter
// case ignored.
bool IsGb2312Name(std::string_view name);

// The UTF-8 form of the two-byte GB2312 character `lead`, `trail`, as the
// XML reader decodes it (files declared gb2312 are read as GB18030); empty
// when the two bytes are not in the GB2312 code space or give a character
// that XML text may not hold.
std::string_view DecodePair(unsigned char lead, unsigned char trail);

}  // namespace lexmoor::gb2312
