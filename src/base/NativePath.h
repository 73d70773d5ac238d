#pragma once

#include <string>

namespace lexmoor {

// The data files spell paths with backslashes; the file system wants its own
// separator. Backslashes become '/', nothing else changes.
std::string NativePath(const std::string& path);

}  // namespace lexmoor
