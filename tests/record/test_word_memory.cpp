// The memory model against its reference. The expected numbers are py-fsrs
// 6.3.1's (its Scheduler with the default parameters, retention 0.9, no fuzz
// and no learning steps), computed by word_memory_reference.py beside this
// file, which transcribes that Scheduler's formulas; rerun it to add a row.
// ts-fsrs 5.4.2 (npm), set alike, gives the same numbers to its eight
// decimals, but for the history with answers 23 hours apart: it counts
// calendar days where py-fsrs counts 24-hour periods.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "record/WordMemory.h"

namespace {

using lexmoor::record::Answered;
using lexmoor::record::Grade;
using lexmoor::record::kMsPerDay;
using lexmoor::record::RecallAt;
using lexmoor::record::WordMemory;

constexpr int64_t kStart = 1772438400000;  // 2026-03-02 08:00 UTC
constexpr int64_t kMsPerHour = 60 * 60 * 1000;

struct History {
    std::string name;
    std::vector<std::pair<int64_t, int>> answers;  // hours after kStart, grade
    double stability;
    double difficulty;
    int64_t dueAfterStart;  // ms
    double recallAWeekLater;
};

// Printed by word_memory_reference.py.
const std::vector<History> kHistories = {
    {"first right", {{0, 3}}, 2.3065, 2.118103970459016, 172800000, 0.8083099402375552},
    {"first wrong", {{0, 1}}, 0.212, 6.4133, 86400000, 0.5822354046773924},
    {"three rights days apart",
     {{0, 3}, {72, 3}, {312, 3}},
     47.45203372847688,
     2.1043313908464483,
     5184000000,
     0.9793874418093323},
    {"a lapse after long success",
     {{0, 3}, {48, 3}, {240, 3}, {960, 3}, {3840, 1}},
     4.248440375458879,
     7.387715706030851,
     14169600000,
     0.8622211394295488},
    {"two answers on the same day",
     {{0, 3}, {5, 1}},
     0.7750839828558984,
     7.394502741279718,
     104400000,
     0.7027266399742169},
    {"just under a day counts as the same day",
     {{0, 1}, {23, 3}, {47, 3}},
     2.021477251638192,
     6.3909413235243795,
     342000000,
     0.7959017011227754},
    {"wrong, then right again and again",
     {{0, 1}, {24, 1}, {48, 3}, {120, 3}},
     2.7511442725663953,
     8.77916217644797,
     691200000,
     0.824540786530208},
    {"a year away",
     {{0, 3}, {24, 3}, {9600, 3}},
     141.57320745054824,
     2.1043313908464483,
     46828800000,
     0.9927275982544619},
};

TEST(WordMemory, AgreesWithTheReference) {
    for (const History& history : kHistories) {
        SCOPED_TRACE(history.name);
        WordMemory memory;
        for (const auto& [hours, grade] : history.answers)
            memory = Answered(memory, static_cast<Grade>(grade), kStart + hours * kMsPerHour);
        EXPECT_DOUBLE_EQ(memory.stability, history.stability);
        EXPECT_DOUBLE_EQ(memory.difficulty, history.difficulty);
        EXPECT_EQ(memory.due - kStart, history.dueAfterStart);
        EXPECT_EQ(memory.reviews, static_cast<int64_t>(history.answers.size()));
        EXPECT_DOUBLE_EQ(RecallAt(memory, memory.lastAnswer + 7 * kMsPerDay),
                         history.recallAWeekLater);
    }
}

TEST(WordMemory, RecallCountsWholeDaysAndNeverRisesAboveOne) {
    const WordMemory memory = Answered({}, Grade::Good, kStart);
    EXPECT_EQ(RecallAt(WordMemory{}, kStart), 0.0);
    EXPECT_EQ(RecallAt(memory, kStart + kMsPerDay - 1), 1.0);
    EXPECT_EQ(RecallAt(memory, kStart - 5 * kMsPerDay), 1.0);  // a clock set back
    EXPECT_LT(RecallAt(memory, kStart + kMsPerDay), 1.0);
    // Stability is the time to 90 %: recall drops below it after that day.
    EXPECT_GT(RecallAt(memory, kStart + 2 * kMsPerDay), 0.9);
    EXPECT_LT(RecallAt(memory, kStart + 3 * kMsPerDay), 0.9);
}

TEST(WordMemory, AnAnswerBeforeTheLastCountsAsTheSameDay) {
    const WordMemory first = Answered({}, Grade::Good, kStart);
    const WordMemory earlier = Answered(first, Grade::Again, kStart - 3 * kMsPerDay);
    const WordMemory sameDay = Answered(first, Grade::Again, kStart + kMsPerHour);
    EXPECT_DOUBLE_EQ(earlier.stability, sameDay.stability);
    EXPECT_DOUBLE_EQ(earlier.difficulty, sameDay.difficulty);
}

TEST(WordMemory, IntervalsStayWithinAHundredYears) {
    WordMemory memory;
    int64_t at = kStart;
    for (int answer = 0; answer < 30; ++answer) {
        memory = Answered(memory, Grade::Easy, at);
        at = memory.due;
    }
    EXPECT_EQ(memory.due - memory.lastAnswer, 36500 * kMsPerDay);
}

}  // namespace
