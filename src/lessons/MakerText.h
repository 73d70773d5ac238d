#pragma once

#include <ostream>

#include "packtools/Say.h"

namespace lessonmaker {

// The context of the lesson maker's messages (see packtools/Say.h).
struct LessonMaker {
    Q_DECLARE_TR_FUNCTIONS(LessonMaker)
};

using packtools::Say;

// A terminal's reader finds a lesson by its file (data\\5\\lesson.xml); the
// parents' window names lessons by their titles alone. Messages written to a
// stream marked so name no file of the pack.
void LeavePathsOut(std::ostream& out);
bool NamesPaths(std::ostream& out);

}  // namespace lessonmaker
