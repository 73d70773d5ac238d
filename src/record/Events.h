#pragma once

// What the learning record keeps: the events of a run of the program, each
// with its time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lexmoor::record {

// How a word came to be shown; stored as the text in the comment.
enum class Shown {
    Next,      // "next": the NEXT picture
    Previous,  // "previous"
    AutoPlay,  // "autoplay": auto-play's tick
    NextPart,  // "next-part": the first word of the next lesson
    Resume,    // "resume": the saved word at start-up
    Chosen,    // "chosen": the first word of a lesson chosen at home
    QuizEnd,   // "quiz-end": back to the words after a quiz
};
const char* ShownText(Shown how);
std::optional<Shown> ShownFromText(std::string_view text);

enum class RunEnd {
    Exit,    // "exit": the home window was closed, by its exit picture or otherwise
    System,  // "system": the system asked the program to end
};
const char* RunEndText(RunEnd how);
std::optional<RunEnd> RunEndFromText(std::string_view text);

// A word of a lesson: the lesson file as stored (data\1\1.xml), the word's
// 0-based position in it and its text as shown, and the lesson's title in
// the catalogue at the time (empty when the catalogue does not list it).
struct WordAt {
    std::string lesson;
    int32_t position = 0;
    std::string word;
    std::string title;
};

// Milliseconds since 1970-01-01 UTC.
int64_t NowMs();

struct WordShown {
    WordAt word;
    Shown how;
    int64_t at;
};
// A quiz question; the answers that follow belong to it.
struct QuestionAsked {
    WordAt word;
    int64_t at;
};
// A picture clicked for the last question asked: the word it shows and
// whether it was the word asked. The first answer to a question also marks
// the question right or wrong at the first try.
struct AnswerClicked {
    WordAt picture;
    bool right;
    int64_t at;
};
struct RunEnded {
    RunEnd how;
    int64_t at;
};
using Event = std::variant<WordShown, QuestionAsked, AnswerClicked, RunEnded>;

}  // namespace lexmoor::record
