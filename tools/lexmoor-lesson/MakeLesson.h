#pragma once

#include <ostream>
#include <string>

#include "lexmoor-lesson/MakerFolders.h"

namespace lessonmaker {

struct NewLesson {
    Folders folders;
    std::string title;      // as the home window lists it
    std::string sourceDir;  // the folder of pictures named after their words
    bool dryRun = false;
    bool replace = false;  // a lesson of the same title made before is replaced
};

// Builds a lesson from a folder of pictures: its pictures and sounds under a
// new data\<n>\ folder, its lesson file, and its entry at the end of the
// catalogue, which is changed last. Every problem of the folder is found
// before anything is written; with any, it fails with all of them. Tells
// `out` what it does (or, on a dry run, what it would do). Fails with an
// Error, having written nothing. Needs a QGuiApplication.
void MakeLesson(const NewLesson& lesson, std::ostream& out);

// Takes every lesson titled `title` out of the catalogue; the files of those
// the maker made go with them, those that came with the program stay.
// Fails with an Error when no lesson has the title.
void RemoveLesson(const Folders& folders, const std::string& title, std::ostream& out);

// The catalogue in the home window's order, each lesson with its word count.
// Returns false when part of it cannot be read (said on `out`).
bool ListLessons(const std::string& appDir, std::ostream& out);

}  // namespace lessonmaker
