#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace packtools {

// The words (counted from 1) after which a lesson of `words` words holds its
// listening quizzes, by the trainer's own rule.
std::vector<int32_t> QuizzesAfter(int32_t words);

// "no quiz", "quiz after word 8", "quizzes after words 8, 16".
std::string QuizText(const std::vector<int32_t>& quizzesAfter);

// "1 word", "12 words": `one` or `many`, translated patterns, with the count
// for their %1.
std::string Count(std::size_t count, const QString& one, const QString& many);
// "1 word", "12 words".
std::string WordCount(std::size_t count);

}  // namespace packtools
