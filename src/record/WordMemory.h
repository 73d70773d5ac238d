#pragma once

// How well a child remembers one word, by the FSRS-6 memory model: each
// answer to a quiz question moves the word's stability (the days until the
// chance of recalling it falls to 90 %) and difficulty (1 to 10), and sets the
// day the word is due again. The scheduler is FSRS-6 with its published
// default parameters, a desired recall of 0.9, no random spread of the
// intervals and no learning steps: every answer goes through the memory
// formulas. Doubles throughout, never rounded but for the interval in days.

#include <cstdint>

namespace lexmoor::record {

// The four grades of the model; the quiz gives Again (wrong at the first
// answer) or Good (right).
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

inline constexpr double kDesiredRecall = 0.9;
inline constexpr int64_t kLongestIntervalDays = 36500;
inline constexpr int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

// A word's memory after the answers so far; times are milliseconds since
// 1970 UTC. A word never answered has no reviews and no memory.
struct WordMemory {
    double stability = 0;  // days
    double difficulty = 0;
    int64_t lastAnswer = 0;
    int64_t due = 0;
    int64_t reviews = 0;
};

// The memory after an answer graded `grade` at `at`. Answers must come in
// time order; one earlier than the last (a clock set back) counts as on the
// same day.
WordMemory Answered(const WordMemory& before, Grade grade, int64_t at);

// The chance of recalling the word at `now`, counted in whole days since its
// last answer; 0 for a word never answered.
double RecallAt(const WordMemory& memory, int64_t now);

}  // namespace lexmoor::record
