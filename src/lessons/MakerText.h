#pragma once

#include "packtools/Say.h"

namespace lessonmaker {

// The context of the lesson maker's messages (see packtools/Say.h).
struct LessonMaker {
    Q_DECLARE_TR_FUNCTIONS(LessonMaker)
};

using packtools::Say;

}  // namespace lessonmaker
