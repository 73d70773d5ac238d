#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lessonmaker {

// A lesson of the catalogue as the program would open it.
struct ListedLesson {
    std::string title;
    std::optional<std::string> lessonFile;  // as stored; nothing when it cannot be read
    int32_t words = -1;                     // -1 when the lesson cannot be opened
    std::string problem;                    // then why not
    std::string firstPicture;  // the native path of its first word's picture; empty for none
    bool made = false;         // the maker made it in the folder the tools write to
    std::string madeFrom;      // the folder it was made from, when the list keeps it
};

struct LessonList {
    std::vector<ListedLesson> lessons;
    // Why the list ends before the catalogue does (the home window's list
    // ends there too), or why there is none.
    std::optional<std::string> listEnds;
};

// The catalogue's lessons in the home window's order, each opened as the
// program opens it. With `writeDir` (the folder the tools write to, ending
// in '/'), the lessons the maker made there are marked.
LessonList ReadLessonList(const std::string& appDir, const std::string& writeDir = {});

// The list on `out`, one lesson a line with its word count. Returns false
// when part of it cannot be read (said on `out`).
bool ListLessons(const std::string& appDir, std::ostream& out);

}  // namespace lessonmaker
