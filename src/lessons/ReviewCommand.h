#pragma once

#include <string>
#include <vector>

namespace lessonmaker {

// `lexmoor-lesson review [--words N] [FOLDER]`, given its arguments after
// "review"; returns the exit status.
int ReviewCommand(const std::vector<std::string>& args);

}  // namespace lessonmaker
