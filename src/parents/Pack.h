#pragma once

#include <string>

#include "lessons/MakerFolders.h"

namespace parents {

// The lessons the window works on, chosen once at its start as the tools
// choose them (packtools::OpenPackFolders): the program folder with the
// user's folder laid over it, or a folder given as it is.
struct Pack {
    lessonmaker::Folders folders;
    // Why nothing may be written (the installed package's own folder), in
    // the engine's words; empty when the window may change the lessons.
    std::string writeRefusal;

    bool writable() const { return writeRefusal.empty(); }
};

}  // namespace parents
