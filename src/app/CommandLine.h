#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexmoor {

struct ProgramOptions {
    // The design scaled to fill the screen, centred; off by default, so the
    // windows keep the design's own pixels.
    bool fittedView = false;
};

// The options of the program's command line (its arguments after the
// program's name): `--fit` and `--fit=off`, the last one given winning.
// Anything else is refused: nullopt, with the reason in `error`.
std::optional<ProgramOptions> ReadCommandLine(const std::vector<std::string>& arguments,
                                              std::string& error);

extern const char* const kUsage;

}  // namespace lexmoor
