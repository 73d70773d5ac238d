#pragma once

#include <optional>
#include <string>

namespace lessonmaker {

// What a file name can tell about its word. Parents' folders hold downloads,
// copies and names in other scripts; only a name that is an English word
// becomes one, so the voice never spells out a number or a Chinese letter.

// English letters, with single spaces, hyphens or apostrophes between them:
// "apple", "ice cream", "jack-in-the-box", "o'clock".
bool IsEnglishWord(const std::string& text);

// The word a browser's or a file manager's copy of a picture is a copy of:
// "apple (1)", "apple-1", "apple copy", "apple copy 2", "apple - Copy",
// "apple - Copy (2)" all give "apple". Nothing when the name is no such copy.
std::optional<std::string> CopiedWord(const std::string& baseName);

// True when the bytes are valid UTF-8, as every name the program shows must be.
bool IsUtf8(const std::string& bytes);

// A file name fit for one line of a terminal whatever its bytes: bytes that
// are no UTF-8 are shown as \xNN.
std::string ShownName(const std::string& bytes);

}  // namespace lessonmaker
