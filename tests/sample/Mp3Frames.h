#pragma once

#include <string>

namespace sample {

// Why the bytes are not an MPEG audio layer III stream, or empty when they
// are: after an optional ID3v2 tag, a valid frame header must come first and
// a second one must follow exactly where the first frame ends.
std::string Mp3Problem(const std::string& bytes);

}  // namespace sample
