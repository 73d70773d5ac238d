#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lessonmaker {

// One word of a folder of pictures named after their words.
struct SourceWord {
    std::string name;                      // the word as the lesson shows it
    std::string picture;                   // path of its picture
    std::optional<std::string> recording;  // path of a recorded mp3 beside it
};

struct SourceFolder {
    std::vector<SourceWord> words;
    // Files left out, each with why, for the parent to see.
    std::vector<std::string> leftOut;
    // What stops the lesson from being made, each on its own line.
    std::vector<std::string> problems;
};

// The words of `dir`: each picture (any format Qt reads, SVG included) whose
// name is an English word gives that word ("ice cream.png" gives "ice
// cream"), with the mp3 of the same name when there is one. In file-name
// order, or in the order of a words.txt in the folder: one word a line, or
// "word = file" to name a picture whose file name is no word; blank lines
// and lines starting with # are skipped. Names are matched ignoring letter
// case. A copy of a picture ("apple (1).png") is left out when the word has
// its own picture, and stands for it otherwise.
// Fails only when `dir` is no folder; everything else is reported.
SourceFolder ReadSourceFolder(const std::string& dir);

}  // namespace lessonmaker
