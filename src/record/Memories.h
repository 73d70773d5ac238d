#pragma once

// The memory of every word a record's quiz asked about, computed from the
// record's own events: the first answer to each quiz question is one review
// of its word, right graded Good and wrong Again. Later clicks on the same
// question and the words shown between quizzes are no review. Nothing is
// stored for it: the questions a year of play asks replay in milliseconds,
// and the record's writer stays as it was.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record/SqliteDatabase.h"
#include "record/WordMemory.h"

namespace lexmoor::record {

// A word as memory knows it: the same English word in any lesson and any
// letter case is one word ("Cat" in one lesson, "cat" in another).
std::string FoldedWord(std::string_view word);

struct RememberedWord {
    std::string word;  // folded
    WordMemory memory;
};

// One review: the word as asked, the first answer's time and whether it was
// right.
struct Review {
    std::string word;
    int64_t at = 0;
    bool right = false;
};

// The memories of the reviews, one per folded word, ordered by it. Reviews
// of one word count in time order, those at one time in the order given.
std::vector<RememberedWord> MemoriesOf(std::vector<Review> reviews);

// The reviews a record of version 1 or later holds, read inside the caller's
// transaction, and their memories.
std::vector<Review> ReadReviews(SqliteDatabase& db);
std::vector<RememberedWord> ReadMemories(SqliteDatabase& db);

}  // namespace lexmoor::record
