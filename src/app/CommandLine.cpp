/*
 * Walks the arguments in order into one set of options and stops at the first one it does not
 * know; "--fit" followed by "--fit=off" leaves the view unfitted.
 */
#include "app/CommandLine.h"

namespace lexmoor {

const char* const kUsage =
    "Usage: lexmoor [--fit | --fit=off]\n"
    "  --fit      show the windows scaled to fill the screen, centred\n"
    "  --fit=off  show them at their own size in the top-left corner (the default)\n";

std::optional<ProgramOptions> ReadCommandLine(const std::vector<std::string>& arguments,
                                              std::string& error) {
    ProgramOptions options;
    for (const std::string& argument : arguments) {
        if (argument == "--fit" || argument == "--fit=on") {
            options.fittedView = true;
        } else if (argument == "--fit=off") {
            options.fittedView = false;
        } else {
            // Written only on refusal, so after a successful read the caller's string is
            // untouched.
            error = "lexmoor: unknown option \"" + argument + "\"";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace lexmoor
