#include "record/Memories.h"

#include <algorithm>
#include <unordered_map>

namespace lexmoor::record {

std::string FoldedWord(std::string_view word) {
    // The lessons' words are English: ASCII letters fold; anything else is
    // kept as it is.
    std::string folded(word);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::vector<RememberedWord> MemoriesOf(std::vector<Review> reviews) {
    for (Review& review : reviews) review.word = FoldedWord(review.word);
    std::stable_sort(reviews.begin(), reviews.end(), [](const Review& a, const Review& b) {
        return a.word != b.word ? a.word < b.word : a.at < b.at;
    });
    std::vector<RememberedWord> words;
    for (const Review& review : reviews) {
        if (words.empty() || words.back().word != review.word) words.push_back({review.word, {}});
        WordMemory& memory = words.back().memory;
        memory = Answered(memory, review.right ? Grade::Good : Grade::Again, review.at);
    }
    return words;
}

std::vector<Review> ReadReviews(SqliteDatabase& db) {
    // The answers lie in the order they were clicked: a question's first
    // answer is the first row naming it, and the one that marked it right or
    // wrong at the first try.
    std::unordered_map<int64_t, int64_t> firstAnswerAt;  // by question
    SqliteStatement answers = db.prepare("SELECT question_id, at FROM quiz_answers ORDER BY id");
    while (answers.nextRow())
        firstAnswerAt.try_emplace(answers.integerColumn(0), answers.integerColumn(1));
    std::vector<Review> reviews;
    reviews.reserve(firstAnswerAt.size());
    SqliteStatement questions = db.prepare(
        "SELECT id, word, first_right FROM quiz_questions WHERE first_right IS NOT NULL "
        "ORDER BY id");
    while (questions.nextRow()) {
        const auto answered = firstAnswerAt.find(questions.integerColumn(0));
        if (answered == firstAnswerAt.end()) continue;  // marked, yet no answer: not ours
        reviews.push_back(
            {questions.textColumn(1), answered->second, questions.integerColumn(2) == 1});
    }
    return reviews;
}

std::vector<RememberedWord> ReadMemories(SqliteDatabase& db) { return MemoriesOf(ReadReviews(db)); }

}  // namespace lexmoor::record
