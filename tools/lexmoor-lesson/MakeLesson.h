#pragma once

#include <ostream>
#include <string>

namespace lessonmaker {

struct NewLesson {
    std::string appDir;     // the program folder, ending in '/'
    std::string title;      // as the home window lists it
    std::string sourceDir;  // the folder of pictures named after their words
    bool dryRun = false;
};

// Builds a lesson from a folder of pictures: its pictures and sounds under a
// new data\<n>\ folder, its lesson file, and its entry at the end of the
// catalogue, which is changed last. Tells `out` what it does (or, on a dry
// run, what it would do). Fails with an Error, having written nothing.
// Needs a QCoreApplication.
void MakeLesson(const NewLesson& lesson, std::ostream& out);

// The catalogue in the home window's order, each lesson with its word count.
// Returns false when part of it cannot be read (said on `out`).
bool ListLessons(const std::string& appDir, std::ostream& out);

}  // namespace lessonmaker
