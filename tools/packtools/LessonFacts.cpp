#include "packtools/LessonFacts.h"

#include "lessonwalk/LessonWalk.h"

namespace packtools {

std::vector<int32_t> QuizzesAfter(int32_t words) {
    // Arriving at a quiz boundary, which must be a word of the lesson, opens
    // the quiz on the block before it: after that many words.
    std::vector<int32_t> after;
    for (int32_t index = 1; index < words; ++index) {
        if (lexmoor::walk::IsQuizBoundary(index)) after.push_back(index);
    }
    return after;
}

std::string QuizText(const std::vector<int32_t>& quizzesAfter) {
    if (quizzesAfter.empty()) return "no quiz";
    std::string text = quizzesAfter.size() == 1 ? "quiz after word " : "quizzes after words ";
    for (std::size_t i = 0; i < quizzesAfter.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(quizzesAfter[i]);
    }
    return text;
}

std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace packtools
