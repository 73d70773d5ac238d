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

// What a words.txt in the folder did.
enum class WordListUse {
    None,     // there is none: every picture named after a word, in file-name order
    Chooses,  // one word a line: those words, in its order
    Renames,  // "word = file" lines alone: those pictures' words; every picture is taken
};

struct SourceFolder {
    std::vector<SourceWord> words;
    WordListUse wordList = WordListUse::None;
    // Files left out, each with why, for the parent to see.
    std::vector<std::string> leftOut;
    // What stops the lesson from being made, each on its own line.
    std::vector<std::string> problems;
};

// The words of `dir`: each picture (any format Qt reads, SVG included) whose
// name is an English word gives that word ("ice cream.png" gives "ice
// cream"), with the mp3 of the same name when there is one, in file-name
// order. A words.txt in the folder of one word a line (or "word = file" for
// a picture whose file name is no word) chooses the words and their order;
// one of "word = file" lines alone names those pictures' words, as if they
// were renamed so, and leaves every other picture in. Blank lines and lines
// starting with # are skipped. Names are matched ignoring letter case. A copy of a picture ("apple
// (1).png") is left out when the word has its own picture, and stands for it otherwise. Fails only
// when `dir` is no folder; everything else is reported.
SourceFolder ReadSourceFolder(const std::string& dir);

// Why each word (of a folder as read, or as a parent changed it) cannot be a
// word of the lesson, beside the words: not an English word
// (WordNameProblem), or a word that another picture has too (matched
// ignoring letter case). Empty where it can.
std::vector<std::string> WordProblems(const std::vector<SourceWord>& words);

}  // namespace lessonmaker
