#pragma once

#include <optional>
#include <string>

namespace recordreport {

// Where the program keeps the learning record of appDir's program: beside its
// progress file, which is in the user's data folder when the program folder
// cannot be written (an installed program) and in the program folder
// otherwise. Lays that user's folder over appDir, as the program does, so
// that the lessons a parent added are found too. `xdgDataHome` and `home`
// are the variables' values (null when unset).
std::string RecordPath(const std::string& appDir, const char* xdgDataHome, const char* home);

// The folder the report page goes to with --open: $XDG_CACHE_HOME/lexmoor, or
// ~/.cache/lexmoor. Nothing when neither gives an absolute path.
std::optional<std::string> ReportCacheFolder(const char* xdgCacheHome, const char* home);

}  // namespace recordreport
