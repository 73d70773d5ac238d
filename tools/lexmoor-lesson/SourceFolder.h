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
};

// The words of `dir`: each picture (any format Qt reads) gives the word its
// name without the extension ("ice cream.png" gives "ice cream"), with the
// mp3 of the same name when there is one. In file-name order, or in the order
// of a words.txt in the folder (one word a line; blank lines and lines
// starting with # are skipped). Names are matched ignoring letter case.
// Fails with a parent's explanation: no pictures, two pictures for one word,
// a word of words.txt without a picture.
SourceFolder ReadSourceFolder(const std::string& dir);

}  // namespace lessonmaker
