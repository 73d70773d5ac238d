#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "lessons/MakerFolders.h"
#include "lessons/MakerProgress.h"
#include "lessons/SourceFolder.h"

namespace lessonmaker {

struct NewLesson {
    Folders folders;
    std::string title;      // as the home window lists it
    std::string sourceDir;  // the folder of pictures named after their words
    bool dryRun = false;
    bool replace = false;  // a lesson of the same title made before is replaced
    // The plan and the closing line are told (the command line); without,
    // `out` is told only what else happened (the parents' window, which
    // shows the words itself).
    bool tellPlan = true;
};

// Why the words of `source` that have no recording cannot be spoken (no
// voice or no encoder installed, naming the packages to install); nothing
// when they can, or every word has its recording.
std::optional<std::string> SpeechProblem(const SourceFolder& source);

// Builds a lesson from a folder of pictures: its pictures and sounds under a
// new data\<n>\ folder, its lesson file, and its entry at the end of the
// catalogue, which is changed last. Every problem of the folder is found
// before anything is written; with any, it fails with all of them. Tells
// `out` what it does (or, on a dry run, what it would do), and draws its
// progress on the terminal. Fails with an Error, having written nothing.
// Needs a QGuiApplication.
void MakeLesson(const NewLesson& lesson, std::ostream& out);

// The same with the words given (as ReadSourceFolder reads them from
// lesson.sourceDir, or as a parent changed them: other words, another
// order), telling `progress` how far it has come and stopping, having
// written nothing, once it is cancelled. A word that is no English word
// (WordNameProblem) is a problem like a damaged picture.
void MakeLesson(const NewLesson& lesson, const SourceFolder& source, std::ostream& out,
                MakerProgress& progress);

// Takes every lesson titled `title` out of the catalogue; the files of those
// the maker made go with them, those that came with the program stay.
// Fails with an Error when no lesson has the title.
void RemoveLesson(const Folders& folders, const std::string& title, std::ostream& out);

// Puts back in the list the lessons remove took out of it with their files
// kept (PackChange::putBackLeftOut), telling `out` which. Fails with an
// Error, having changed nothing.
void PutBackLessons(const Folders& folders, std::ostream& out);

}  // namespace lessonmaker
