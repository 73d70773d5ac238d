#pragma once

#include <optional>
#include <string>

namespace packtools {

// The program folder a tool works on, ending in '/', as the data layer takes
// its appDir: the folder given on the command line, or else the folder the
// tool's executable stands in. Nothing when it is not a folder.
std::optional<std::string> PackFolder(const std::optional<std::string>& given);

}  // namespace packtools
