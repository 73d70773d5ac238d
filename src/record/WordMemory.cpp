/*
 * Works out a word's memory after an answer and its chance of recall, keeping no state between
 * calls. Answered takes one of three paths: a first answer, one less than 24 hours after the last,
 * or a later one, which alone needs RecallAt. The new stability then sets the due time. Each path
 * clamps stability above zero, because later calls divide by it and raise it to negative powers.
 */
#include "record/WordMemory.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lexmoor::record {

namespace {

// FSRS-6's default parameters w0 ... w20, as trained by its authors on
// hundreds of millions of reviews.
constexpr std::array<double, 21> kW = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                       0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                       1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

constexpr double kLeastStability = 0.001;
constexpr double kLeastDifficulty = 1.0;
constexpr double kMostDifficulty = 10.0;
// e as a double, raised with pow() as the model's reference raises it, so
// that the results agree to the last bit rather than nearly.
constexpr double kE = 2.718281828459045;

const double kDecay = -kW[20];
// Solved so that recall is 90 % when the days passed equal the stability: about 0.98, as 1.98 to
// the power -0.1542 is 0.9.
const double kFactor = std::pow(0.9, 1.0 / kDecay) - 1.0;

double GradeValue(Grade grade) { return static_cast<double>(static_cast<int>(grade)); }

double ClampStability(double stability) { return std::max(stability, kLeastStability); }

double ClampDifficulty(double difficulty) {
    return std::min(std::max(difficulty, kLeastDifficulty), kMostDifficulty);
}

double InitialStability(Grade grade) { return ClampStability(kW[static_cast<int>(grade) - 1]); }

double UnclampedInitialDifficulty(Grade grade) {
    return kW[4] - std::pow(kE, kW[5] * (GradeValue(grade) - 1.0)) + 1.0;
}

double NextDifficulty(double difficulty, Grade grade) {
    // Left unclamped, at about -4.77, so the slight pull is towards a point below the least
    // difficulty.
    const double target = UnclampedInitialDifficulty(Grade::Easy);
    const double delta = -(kW[6] * (GradeValue(grade) - 3.0));
    // The step shrinks as difficulty nears 10: Again at 6.41 adds 3.59 * 6.04 / 9, about 2.41, but
    // at 10 nothing. Good has a delta of 0.
    const double damped = difficulty + (10.0 - difficulty) * delta / 9.0;
    return ClampDifficulty(kW[7] * target + (1.0 - kW[7]) * damped);
}

// Answers on the day of the last one.
double SameDayStability(double stability, Grade grade) {
    double increase =
        std::pow(kE, kW[17] * (GradeValue(grade) - 3.0 + kW[18])) * std::pow(stability, -kW[19]);
    // At stability 2.3065 a Good comes to about 0.9945; without this floor a right answer would
    // lower the stability.
    if (grade == Grade::Good || grade == Grade::Easy) increase = std::max(increase, 1.0);
    return ClampStability(stability * increase);
}

double ForgetStability(double difficulty, double stability, double recall) {
    const double longTerm = kW[11] * std::pow(difficulty, -kW[12]) *
                            (std::pow(stability + 1.0, kW[13]) - 1.0) *
                            std::pow(kE, (1.0 - recall) * kW[14]);
    // Caps the result at about 95 % of the old stability, so forgetting never raises it.
    const double shortTerm = stability / std::pow(kE, kW[17] * kW[18]);
    return std::min(longTerm, shortTerm);
}

double RecallStability(double difficulty, double stability, double recall, Grade grade) {
    const double hardPenalty = grade == Grade::Hard ? kW[15] : 1.0;
    const double easyBonus = grade == Grade::Easy ? kW[16] : 1.0;
    return stability *
           (1.0 + std::pow(kE, kW[8]) * (11.0 - difficulty) * std::pow(stability, -kW[9]) *
                      (std::pow(kE, (1.0 - recall) * kW[10]) - 1.0) * hardPenalty * easyBonus);
}

double NextStability(double difficulty, double stability, double recall, Grade grade) {
    return ClampStability(grade == Grade::Again
                              ? ForgetStability(difficulty, stability, recall)
                              : RecallStability(difficulty, stability, recall, grade));
}

// Whole 24-hour periods, rounded down, also below zero.
int64_t WholeDays(int64_t fromMs, int64_t toMs) {
    const int64_t ms = toMs - fromMs;
    // Plain division rounds towards zero and would make 1 ms back day 0; this makes it -1.
    return ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
}

// Rounded half to even, as the reference rounds: 2.5 days make 2.
int64_t IntervalDays(double stability) {
    // With a desired recall of 0.9 the last bracket equals kFactor, so days is the stability
    // itself: 2.3065 gives 2, while 0.212 rounds to 0 and is raised to 1.
    const double days = (stability / kFactor) * (std::pow(kDesiredRecall, 1.0 / kDecay) - 1.0);
    const auto rounded = static_cast<int64_t>(std::nearbyint(days));
    return std::min(std::max<int64_t>(rounded, 1), kLongestIntervalDays);
}

}  // namespace

double RecallAt(const WordMemory& memory, int64_t now) {
    if (memory.reviews == 0) return 0;
    // Negative days, from a clock set back, could make the base below negative and the power NaN,
    // so they count as 0.
    const auto days = static_cast<double>(std::max<int64_t>(0, WholeDays(memory.lastAnswer, now)));
    return std::pow(1.0 + kFactor * days / memory.stability, kDecay);
}

WordMemory Answered(const WordMemory& before, Grade grade, int64_t at) {
    WordMemory after = before;
    if (before.reviews == 0) {
        after.stability = InitialStability(grade);
        after.difficulty = ClampDifficulty(UnclampedInitialDifficulty(grade));
    } else if (WholeDays(before.lastAnswer, at) < 1) {
        after.stability = SameDayStability(before.stability, grade);
        after.difficulty = NextDifficulty(before.difficulty, grade);
    } else {
        // Recall and growth both rest on the state before this answer, so the old difficulty goes
        // in, not the one set next.
        after.stability =
            NextStability(before.difficulty, before.stability, RecallAt(before, at), grade);
        after.difficulty = NextDifficulty(before.difficulty, grade);
    }
    after.lastAnswer = at;
    after.due = at + IntervalDays(after.stability) * kMsPerDay;
    ++after.reviews;
    return after;
}

}  // namespace lexmoor::record
