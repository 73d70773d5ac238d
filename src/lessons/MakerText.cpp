#include "lessons/MakerText.h"

namespace lessonmaker {

namespace {

// The place in every stream's own words (std::ios_base::iword) that marks it.
int PathsLeftOut() {
    static const int index = std::ios_base::xalloc();
    return index;
}

}  // namespace

void LeavePathsOut(std::ostream& out) { out.iword(PathsLeftOut()) = 1; }

bool NamesPaths(std::ostream& out) { return out.iword(PathsLeftOut()) == 0; }

}  // namespace lessonmaker
