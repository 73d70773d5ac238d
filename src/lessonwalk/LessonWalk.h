#pragma once

// The lesson's rules, apart from the window that shows them: where NEXT,
// PREVIOUS and the auto-play step lead, where a listening quiz starts and
// ends, and which words it asks in which slot. The trainer asks these
// functions and only shows what they answer.

#include <cstdint>
#include <functional>
#include <string>

namespace lexmoor::walk {

// The trainer's mode, told from TrainerMode. Any text but the two modes'
// is neither mode.
enum class Mode { Word, Quiz, Neither };
Mode ModeOf(const std::string& trainerMode);

// Every eighth word (8, 16, ...) closes a block of eight; arriving there with
// NEXT or PREVIOUS opens the listening quiz on that block.
inline constexpr int32_t kBlockSize = 8;
bool IsQuizBoundary(int32_t index);
// A quiz can stand at `index` of a lesson of `count` words: a boundary past
// the first block whose four words all exist. A quiz saved there is taken up
// again at start-up; anywhere else the saved place is a damaged one.
bool QuizFitsAt(int32_t count, int32_t index);

// What one move does, in the order the trainer carries it out.
struct Step {
    int32_t index = 0;               // WordIndex afterwards
    bool clearsTip = false;          // the parents' tip disappears
    bool withdrawsNextPart = false;  // the next-part picture is hidden
    bool startsQuiz = false;         // the quiz on the block before `index`; nothing else follows
    bool endsQuiz = false;           // back to word mode, laid out on word `index`
    bool showsWord = false;          // word `index` is shown and spoken
    bool offersNextPart = false;     // the next-part picture takes NEXT's place
};

// NEXT, PREVIOUS and one auto-play step from word `index` of a lesson of
// `count` words. Auto-play ignores the quiz and the mode.
Step AfterNext(int32_t count, int32_t index, Mode mode);
Step AfterPrevious(int32_t count, int32_t index, Mode mode);
Step AfterAutoPlay(int32_t count, int32_t index);

// The quiz asks four words of the block, each shown in its own slot: slot 1
// the word 8 back from the boundary, slot 2 the word 6 back, slot 3 4 back
// and slot 4 2 back (the first, third, fifth and seventh of the block).
// The words not yet asked are kept as their offsets, digit by digit.
inline constexpr int kQuizSlots = 4;
inline constexpr const char* kAllQuizOffsets = "8642";

// The word shown in a slot (1 to 4) of the quiz at `boundary`. Positions are
// 32-bit and wrap, as they always have, should a damaged progress file put
// the boundary near the limit.
int32_t QuizWord(int32_t boundary, int slot);

// One question drawn from the offsets still pending: `pick` chooses which
// (0 .. pending.size() - 1). Its offset leaves `pending`.
struct Question {
    int slot;      // the slot whose picture is right
    int32_t word;  // the word spoken
};
Question TakeQuestion(std::string& pending, int pick, int32_t boundary);

// A pick for TakeQuestion among n pending offsets, each equally likely.
int DrawPick(int n);
// Tests choose the picks (returning 0 .. n-1); an empty function brings
// chance back.
void SetQuizRandomForTesting(std::function<int(int)> random);

// All four words have been asked and the last one answered.
inline bool QuizFinished(const std::string& pending) { return pending.empty(); }

}  // namespace lexmoor::walk
