#pragma once

#include <ostream>
#include <string>

#include "lexmoor-check/PackCheck.h"

namespace packcheck {

// One line per problem (file, line, the box's text, a gloss in brackets), then
// one line per lesson and a closing verdict.
void PrintText(std::ostream& out, const std::string& appDir, const PackReport& report);

// The same as one JSON document.
void PrintJson(std::ostream& out, const std::string& appDir, const PackReport& report);

}  // namespace packcheck
