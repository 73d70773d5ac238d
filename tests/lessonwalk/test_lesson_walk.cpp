// Where NEXT, PREVIOUS and auto-play lead, and what the quiz asks: one row a
// case.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "lessonwalk/LessonWalk.h"

namespace lexmoor::walk {
namespace {

// Tests the rules for moving through a lesson, which are plain functions from lesson size,
// position and mode to a Step, with no window or sound involved. A table drives NEXT, PREVIOUS and
// auto-play through one parameterised test that turns each Step into a set of bits and a resulting
// mode. Separate tests cover the quiz: which words its slots show, how questions are drawn from a
// string of pending offsets, and where a quiz may stand. Several rows use positions that only a
// damaged progress file could hold.
enum class Action { Next, Previous, AutoPlay };

// What a row expects of the move.
enum Outcome : unsigned {
    // The values are single bits, so a row can join several with a bar. The joined value is
    // compared as a whole, and an effect the row does not name fails the test just like a missing
    // one.
    kNothing = 0,
    kClearsTip = 1,
    kWithdrawsNextPart = 2,
    kStartsQuiz = 4,
    kEndsQuiz = 8,
    kShowsWord = 16,
    kOffersNextPart = 32,
};

// index is the zero-based position before the move, so the last word of a lesson of 18 is 17. It
// may lie outside the lesson, since some rows test just that.
struct Row {
    const char* what;
    int32_t count;
    int32_t index;
    Mode mode;
    Action action;
    int32_t indexAfter;
    Mode modeAfter;
    unsigned outcome;
};

// GoogleTest prints a parameter through this operator, so a failure shows the row's description
// instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.what; }

constexpr Mode W = Mode::Word;
constexpr Mode Q = Mode::Quiz;
constexpr Mode N = Mode::Neither;
constexpr Action Next = Action::Next;
constexpr Action Prev = Action::Previous;
constexpr Action Auto = Action::AutoPlay;

// A block is eight words and a quiz stands at a multiple of 8 inside the lesson. With 18 words,
// NEXT from 7 arrives at 8 and asks about words 0 to 7; the next NEXT goes on to 9, so word 8
// itself is passed unseen. In these rows NEXT and PREVIOUS clear the tip whenever they move, and
// auto-play never does.
const Row kRows[] = {
    // what the row shows; lesson size, index, mode, action; index and mode after; what happens
    {"next shows and speaks the next word", 18, 6, W, Next, 7, W, kClearsTip | kShowsWord},
    {"next arrives at 8: the quiz, word 8 unseen", 18, 7, W, Next, 8, Q, kClearsTip | kStartsQuiz},
    {"next arrives at 16", 18, 15, W, Next, 16, Q, kClearsTip | kStartsQuiz},
    {"next leaves a quiz onto word 9", 18, 8, Q, Next, 9, W, kClearsTip | kEndsQuiz | kShowsWord},
    {"next at the last word offers the next part", 18, 17, W, Next, 17, W, kOffersNextPart},
    {"8 words: no quiz, 7 is the last word", 8, 7, W, Next, 7, W, kOffersNextPart},
    {"8 words: 6 to 7", 8, 6, W, Next, 7, W, kClearsTip | kShowsWord},
    {"9 words: the quiz at the last word", 9, 7, W, Next, 8, Q, kClearsTip | kStartsQuiz},
    {"9 words: next in that quiz offers the next part", 9, 8, Q, Next, 8, Q, kOffersNextPart},
    {"17 words: the second quiz at the last word", 17, 15, W, Next, 16, Q,
     kClearsTip | kStartsQuiz},
    {"17 words: next in it offers the next part", 17, 16, Q, Next, 16, Q, kOffersNextPart},
    {"next beyond the last word does nothing", 17, 30, W, Next, 30, W, kNothing},
    {"next in neither mode shows the word", 18, 3, N, Next, 4, N, kClearsTip | kShowsWord},
    {"next from a saved -1 arrives at 0, a boundary", 18, -1, W, Next, 0, Q,
     kClearsTip | kStartsQuiz},
    {"an empty lesson: next does nothing", 0, 0, W, Next, 0, W, kNothing},

    {"previous shows and speaks the word before", 18, 5, W, Prev, 4, W,
     kClearsTip | kWithdrawsNextPart | kShowsWord},
    {"previous from 1 to 0: no quiz at 0", 18, 1, W, Prev, 0, W,
     kClearsTip | kWithdrawsNextPart | kShowsWord},
    {"previous at 0 does nothing", 18, 0, W, Prev, 0, W, kNothing},
    {"previous below 0 does nothing", 18, -4, W, Prev, -4, W, kNothing},
    {"previous onto 8 asks the block again", 18, 9, W, Prev, 8, Q,
     kClearsTip | kWithdrawsNextPart | kStartsQuiz},
    {"previous out of the quiz: shown, not spoken", 18, 8, Q, Prev, 7, W,
     kClearsTip | kWithdrawsNextPart | kEndsQuiz},
    {"previous from the last word takes the next part away", 17, 16, Q, Prev, 15, W,
     kClearsTip | kWithdrawsNextPart | kEndsQuiz},
    {"previous from 17 onto 16 starts that quiz", 18, 17, W, Prev, 16, Q,
     kClearsTip | kWithdrawsNextPart | kStartsQuiz},

    {"auto-play steps on", 18, 6, W, Auto, 7, W, kShowsWord},
    {"auto-play passes the quiz", 18, 7, W, Auto, 8, W, kShowsWord},
    {"auto-play keeps the quiz mode it finds", 18, 8, Q, Auto, 9, Q, kShowsWord},
    {"auto-play reaching the last word offers the next part", 17, 15, W, Auto, 16, W,
     kShowsWord | kOffersNextPart},
    {"auto-play at the last word only offers it again", 17, 16, W, Auto, 16, W, kOffersNextPart},
    {"auto-play on a one-word lesson", 1, 0, W, Auto, 0, W, kOffersNextPart},
    {"auto-play beyond the last word does nothing", 17, 20, W, Auto, 20, W, kNothing},
};

class LessonWalkMoves : public ::testing::TestWithParam<Row> {};

TEST_P(LessonWalkMoves, LeadWhereTheRulesSay) {
    const Row& row = GetParam();
    // AfterAutoPlay is given no mode, which is why auto-play can run past a boundary without
    // starting a quiz and leaves a quiz mode it finds as it was.
    const Step step = row.action == Next   ? AfterNext(row.count, row.index, row.mode)
                      : row.action == Prev ? AfterPrevious(row.count, row.index, row.mode)
                                           : AfterAutoPlay(row.count, row.index);
    EXPECT_EQ(step.index, row.indexAfter);
    // A Step reports only changes, not the mode itself. With neither flag set the old mode stands,
    // so NEXT from word 3 in Neither mode shows word 4 and remains in Neither.
    const Mode modeAfter = step.startsQuiz ? Mode::Quiz : step.endsQuiz ? Mode::Word : row.mode;
    EXPECT_EQ(modeAfter, row.modeAfter);
    const unsigned outcome =
        (step.clearsTip ? kClearsTip : 0) | (step.withdrawsNextPart ? kWithdrawsNextPart : 0) |
        (step.startsQuiz ? kStartsQuiz : 0) | (step.endsQuiz ? kEndsQuiz : 0) |
        (step.showsWord ? kShowsWord : 0) | (step.offersNextPart ? kOffersNextPart : 0);
    EXPECT_EQ(outcome, row.outcome);
}

INSTANTIATE_TEST_SUITE_P(Rows, LessonWalkMoves, ::testing::ValuesIn(kRows));

TEST(LessonWalkQuiz, SlotsShowTheFirstThirdFifthAndSeventhWordOfTheBlock) {
    struct {
        int32_t boundary;
        int32_t words[kQuizSlots];
    } const rows[] = {
        {8, {0, 2, 4, 6}},
        {16, {8, 10, 12, 14}},
        // A damaged progress file: positions wrap as 32-bit numbers do.
        {std::numeric_limits<int32_t>::min(),
         {std::numeric_limits<int32_t>::max() - 7, std::numeric_limits<int32_t>::max() - 5,
          std::numeric_limits<int32_t>::max() - 3, std::numeric_limits<int32_t>::max() - 1}},
    };
    for (const auto& row : rows) {
        for (int slot = 1; slot <= kQuizSlots; ++slot) {
            // Slots count from 1 and the word is boundary - 8 + 2 * (slot - 1): boundary 16, slot
            // 3 gives 16 - 8 + 4 = 12. For the smallest int32_t the subtraction wraps round to the
            // largest minus 7, so the sum must not be done in a way that overflows a signed type.
            EXPECT_EQ(QuizWord(row.boundary, slot), row.words[slot - 1])
                << "boundary " << row.boundary << " slot " << slot;
        }
    }
}

TEST(LessonWalkQuiz, EachQuestionTakesOneOffsetUntilNoneIsLeft) {
    std::string pending = kAllQuizOffsets;
    struct {
        int pick;
        int slot;
        int32_t word;
        const char* left;
    } const draws[] = {{1, 2, 10, "842"}, {2, 4, 14, "84"}, {0, 1, 8, "4"}, {0, 3, 12, ""}};
    for (const auto& draw : draws) {
        EXPECT_FALSE(QuizFinished(pending));
        // Shortens pending in place, so each draw depends on the ones before it and the rows
        // cannot be reordered.
        const Question question = TakeQuestion(pending, draw.pick, 16);
        EXPECT_EQ(question.slot, draw.slot);
        EXPECT_EQ(question.word, draw.word);
        EXPECT_EQ(pending, draw.left);
    }
    EXPECT_TRUE(QuizFinished(pending));
}

TEST(LessonWalkQuiz, FitsOnlyAtABoundaryPastTheFirstBlockWithinTheLesson) {
    // An index fits when it is a multiple of 8, above 0 and below the count. So 8 fits in 9 words
    // but not in 8, and 24 lies past the end of 17. The smallest int32_t is a multiple of 8 too
    // and fails only for being negative.
    struct {
        int32_t count;
        int32_t index;
        bool fits;
    } const rows[] = {
        {17, 8, true},
        {17, 16, true},
        {9, 8, true},
        {8, 8, false},
        {17, 0, false},
        {17, 7, false},
        {17, 12, false},
        {17, 24, false},
        {17, -8, false},
        {0, 0, false},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(QuizFitsAt(row.count, row.index), row.fits) << row.index << " of " << row.count;
    }
}

TEST(LessonWalkModes, OnlyTheExactTextsAreModes) {
    EXPECT_EQ(ModeOf("danci"), Mode::Word);
    EXPECT_EQ(ModeOf("bijiao"), Mode::Quiz);
    // The comparison is exact: a capital letter, a trailing space or a line break is enough to
    // make the text Neither.
    for (const char* other : {"", "Danci", "danci ", "bijiao\n", "quiz"}) {
        EXPECT_EQ(ModeOf(other), Mode::Neither) << other;
    }
}

}  // namespace
}  // namespace lexmoor::walk
