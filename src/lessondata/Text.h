#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexmoor {

// Decimal integer with an optional sign, 32-bit; anything else fails with
// "'%s' is not a valid integer value".
int32_t StrToInt(const std::string& text);

// Length in bytes of the GB2312 form of a UTF-8 string (a character outside
// GB2312 counts as two bytes).
std::size_t Gb2312Length(const std::string& utf8);

// The longest prefix of utf8 whose GB2312 form is at most maxBytes long,
// never splitting a character.
std::string CutToGb2312Bytes(const std::string& utf8, std::size_t maxBytes);

}  // namespace lexmoor
