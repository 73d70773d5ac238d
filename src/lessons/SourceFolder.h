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

// A picture the folder's words leave out. The parents' window offers it all
// the same, for the parent to give it a word or to leave it out.
struct OtherPicture {
    SourceWord word;     // named by its file's word; no name where the file names none
    std::string why;     // why it is left out
    bool listed = true;  // `why` is among leftOut (a second picture of a word is a problem)
};

struct SourceFolder {
    std::string dir;  // the folder read
    std::vector<SourceWord> words;
    WordListUse wordList = WordListUse::None;
    // Files left out, each with why, for the parent to see.
    std::vector<std::string> leftOut;
    // What stops the lesson from being made, each on its own line.
    std::vector<std::string> problems;
    // What the pictures' names leave undone (two pictures named after one
    // word, none named after a word), which stops the lesson as `problems`
    // do on the command line. The window shows every picture as a row
    // instead, for the parent to give words and to leave pictures out.
    std::vector<std::string> nameProblems;
    std::vector<OtherPicture> others;
};

// The words of `dir`: each picture (any format Qt reads, SVG included) whose
// name is an English word gives that word ("ice cream.png" gives "ice
// cream"), with the mp3 of the same name when there is one, in file-name
// order. A words.txt in the folder of one word a line (or "word = file" for
// a picture whose file name is no word) chooses the words and their order;
// one of "word = file" lines alone names those pictures' words, as if they
// were renamed so, and leaves every other picture in. Pictures in
// sub-folders (not through links) come after the folder's own, each
// sub-folder's in name order. Blank lines and lines
// starting with # are skipped. Names are matched ignoring letter case. A copy of a picture ("apple
// (1).png") is left out when the word has its own picture, and stands for it otherwise. Fails only
// when `dir` is no folder; everything else is reported.
SourceFolder ReadSourceFolder(const std::string& dir);

// A file of the folder as a parent finds it from there: "apple.jpg",
// "summer/apple.jpg" for a picture in a sub-folder.
std::string PathInFolder(const SourceFolder& source, const std::string& path);

// Why each word (of a folder as read, or as a parent changed it) cannot be a
// word of the lesson, beside the words: not an English word
// (WordNameProblem), no word at all yet, or a word that another picture has
// too (matched ignoring letter case). Empty where it can.
std::vector<std::string> WordProblems(const std::vector<SourceWord>& words);

}  // namespace lessonmaker
