#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace packcheck {

// What a parent can do about a problem.
enum class Fix {
    Catalogue,    // the list of lessons
    Lesson,       // a lesson as a whole: make it again, or take it out
    WordFile,     // a word's picture or sound
    Progress,     // the child's place
    Nickname,     // the lobby's nickname
    ProgramFile,  // one of the program's own files
};

// Something a child would meet: an error box, a message, or a window that
// shows nothing where a word belongs.
struct Problem {
    std::string file;   // relative to the program folder, as the data files spell it
    int32_t line = 0;   // 0 when there is none
    std::string text;   // what the program's box shows; empty when no box is shown
    std::string gloss;  // a short explanation
    Fix fix = Fix::Lesson;
};

// What to do about a problem of that kind, in a sentence.
std::string WhatToDo(Fix fix);

// A lesson of the catalogue, in the home window's order.
struct LessonSummary {
    std::string title;                  // empty when the home list ends before the entry
    bool listed = true;                 // the home window lists it
    std::string file;                   // as stored; empty when it cannot be read
    int32_t words = -1;                 // -1 when the lesson cannot be opened
    std::vector<int32_t> quizzesAfter;  // the quizzes come after these words (counted from 1)
};

struct PackReport {
    std::vector<Problem> problems;
    std::vector<LessonSummary> lessons;
    std::size_t files = 0;  // the files looked at
};

// Reads the catalogue, every lesson it lists, the progress file, the nickname
// file and the pictures of the trainer's controls exactly as the program does,
// with the program's own lookups, picture decoders and sound layer. `appDir`
// is the program folder, ending in '/'. `progress` is told how many files the
// pack has once that is known, then each time one more has been checked.
// Needs a QCoreApplication.
struct CheckProgress {
    std::function<void(std::size_t files)> started;
    std::function<void()> fileDone;
};
PackReport CheckPack(const std::string& appDir, const CheckProgress& progress = {});

}  // namespace packcheck
