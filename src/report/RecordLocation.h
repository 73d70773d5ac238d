#pragma once

#include <optional>
#include <string>

namespace recordreport {

// Where the program keeps the learning record of appDir's program, found as
// the program finds it: beside its progress file, which is in the user's data
// folder when the program folder cannot be written (an installed program)
// and in the program folder otherwise. Lays that user's folder over appDir,
// as the program does, so that the lessons a parent added are found too.
// `xdgDataHome` and `home` are the variables' values (null when unset). Fails
// with an Error, as the program refuses it, when the record leads out of the
// program's folders through a symbolic link.
std::string RecordPath(const std::string& appDir, const char* xdgDataHome, const char* home);

// The folder the report page goes to with --open: $XDG_CACHE_HOME/lexmoor, or
// ~/.cache/lexmoor. Nothing when neither gives an absolute path.
std::optional<std::string> ReportCacheFolder(const char* xdgCacheHome, const char* home);

}  // namespace recordreport
