#pragma once

#include <ostream>
#include <string>

#include "check/PackCheck.h"

namespace packcheck {

// The closing line of the text: "33 lessons, 476 words, 992 files checked: no
// problems, every lesson will open." (`words` counted over the lessons).
std::string Verdict(const PackReport& report, std::size_t words);

// The folder (the program's, or the user's laid over it) the file of a
// problem is read from; empty when it is in neither.
std::string FolderOfFile(const std::string& appDir, const std::string& file);

// One line per problem (file, line, the box's text, a gloss in brackets), then
// one line per lesson and a closing verdict.
void PrintText(std::ostream& out, const std::string& appDir, const PackReport& report);

// The same as one JSON document.
void PrintJson(std::ostream& out, const std::string& appDir, const PackReport& report);

}  // namespace packcheck
