#pragma once

// The parents' switch 每天自动复习: at the start of a run the playing
// child's review lesson is refreshed when words are due. The work is the
// parents' tool's (lexmoor-lesson review --if-due), run as a process of its
// own beside the program: it reads the record, takes the tools' lock and
// stages the lesson while the child plays, and the windows never wait for it.
// A refreshed lesson is on the home list at the next start.

#include <string>

namespace lexmoor {

// Starts the refresh when the switch is on; `child` is the playing child's
// name, empty when no child is listed. Does nothing when the tool is not
// there or the switch cannot be read.
void RefreshReviewLessonWhenDue(const std::string& child);

}  // namespace lexmoor
