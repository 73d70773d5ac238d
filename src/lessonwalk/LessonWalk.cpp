/*
 * Works out where a move through a lesson leads and which words a quiz asks, without touching a
 * window. The three After functions turn a position into a Step and keep no state; the quiz's
 * progress is a string of digits that the caller owns and TakeQuestion shortens. Chance enters
 * only through the function held by Picker().
 */
#include "lessonwalk/LessonWalk.h"

#include <random>

#include "lessondata/DataFiles.h"

namespace lexmoor::walk {

namespace {

// 8 → slot 1, 6 → 2, 4 → 3, 2 → 4.
int SlotOfOffset(int offset) { return (10 - offset) / 2; }
// The inverse of SlotOfOffset: slot 1 gives 8, slot 4 gives 2.
int OffsetOfSlot(int slot) { return 10 - 2 * slot; }

// boundary - offset in the 32 bits a position has: computed wide, wrapped back.
int32_t WordBefore(int32_t boundary, int offset) {
    // Subtracting in 32 bits could overflow, which is undefined for signed numbers.
    return static_cast<int32_t>(static_cast<int64_t>(boundary) - offset);
}

int ChancePick(int n) {
    static std::mt19937 generator{std::random_device{}()};
    // Both ends are included, so n must be at least 1.
    return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

std::function<int(int)>& Picker() {
    static std::function<int(int)> pick = ChancePick;
    return pick;
}

}  // namespace

Mode ModeOf(const std::string& trainerMode) {
    if (trainerMode == datafiles::kWordMode) return Mode::Word;
    if (trainerMode == datafiles::kQuizMode) return Mode::Quiz;
    return Mode::Neither;
}

// Index 0 passes as well, so callers that mean a finished block rule it out themselves.
bool IsQuizBoundary(int32_t index) { return index % kBlockSize == 0; }

bool QuizFitsAt(int32_t count, int32_t index) {
    return index > 0 && index < count && IsQuizBoundary(index);
}

Step AfterNext(int32_t count, int32_t index, Mode mode) {
    Step step{.index = index};
    const int32_t last = count - 1;
    // The last word stays where it is and only offers the next part; an index beyond it changes
    // nothing.
    if (index == last) {
        step.offersNextPart = true;
    } else if (index < last) {
        step.index = index + 1;
        step.clearsTip = true;
        if (IsQuizBoundary(step.index)) {
            // The boundary word is shown and spoken when the quiz hands back.
            step.startsQuiz = true;
        } else {
            // With 20 words, NEXT from 7 reaches 8 and starts the quiz; NEXT from 8 shows word 9
            // and ends the quiz if it was on.
            step.endsQuiz = mode == Mode::Quiz;
            step.showsWord = true;
        }
    }
    return step;
}

Step AfterPrevious(int32_t, int32_t index, Mode mode) {
    Step step{.index = index};
    if (index <= 0) return step;
    step.index = index - 1;
    step.clearsTip = true;
    step.withdrawsNextPart = true;
    // Word 0 has no block before it, so no quiz starts there.
    if (IsQuizBoundary(step.index) && step.index != 0) {
        step.startsQuiz = true;
    } else if (mode == Mode::Quiz) {
        // Back out of a quiz the word is shown but not spoken.
        step.endsQuiz = true;
    } else {
        step.showsWord = true;
    }
    return step;
}

Step AfterAutoPlay(int32_t count, int32_t index) {
    Step step{.index = index};
    const int32_t last = count - 1;
    if (index < last) {
        step.index = index + 1;
        step.showsWord = true;
    }
    // Tested after the move, so reaching the last word offers the next part at once, where NEXT
    // needs one more press.
    step.offersNextPart = step.index == last;
    return step;
}

int32_t QuizWord(int32_t boundary, int slot) { return WordBefore(boundary, OffsetOfSlot(slot)); }

Question TakeQuestion(std::string& pending, int pick, int32_t boundary) {
    // `pick` must be below pending.size(). With "8642", pick 1 and boundary 16, the digit is 6:
    // slot 2, word 10, and "842" remains.
    const char digit = pending[static_cast<std::size_t>(pick)];
    const int offset = digit - '0';
    pending.erase(pending.find(digit), 1);
    return {SlotOfOffset(offset), WordBefore(boundary, offset)};
}

int DrawPick(int n) { return Picker()(n); }

void SetQuizRandomForTesting(std::function<int(int)> random) {
    Picker() = random ? std::move(random) : ChancePick;
}

}  // namespace lexmoor::walk
