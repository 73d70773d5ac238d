#pragma once

#include <string>
#include <vector>

namespace sample {

// The program folder that holds the source tree's data/ folder, ending in '/',
// as the data layer expects its appDir.
std::string AppDir();

// Reads a file of the pack whole; the path is relative to AppDir(), with
// backslashes as the data files spell it.
std::string ReadPackFile(const std::string& relative);

struct Word {
    std::string lessonFile;  // as the catalogue spells it
    std::string name;
    std::string picture;  // relative to AppDir(), backslashes
    std::string sound;    // relative to AppDir(), backslashes
};

struct Lesson {
    std::string title;  // UTF-8
    std::string file;
    std::vector<Word> words;
};

// Walks the catalogue and every lesson through the data layer's lookups, as
// the program does. A data-layer error is thrown and fails the calling test
// with its text.
std::vector<Lesson> ReadAllLessons();
std::vector<Word> AllWords();

}  // namespace sample
