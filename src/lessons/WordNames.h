#pragma once

#include <QString>
#include <optional>
#include <string>

namespace lessonmaker {

// What a file name can tell about its word. Parents' folders hold downloads,
// copies and names in other scripts; only a name that is an English word
// becomes one, so the voice never spells out a number or a Chinese letter.

// English letters, with single spaces, hyphens or apostrophes between them:
// "apple", "ice cream", "jack-in-the-box", "o'clock".
bool IsEnglishWord(const std::string& text);

// Why the maker refuses `word` as a word ("\"2 cats\" is no English word
// (...)"); nothing when it takes it.
std::optional<std::string> WordNameProblem(const std::string& word);

// What the maker matches names and words by: ignoring letter case (as a
// file system that ignores it would), and spaces around them. "Apple" and
// "apple" cannot both be words of a lesson.
QString WordKey(const QString& name);
bool SameWord(const std::string& a, const std::string& b);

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
