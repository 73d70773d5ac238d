#include "packtools/LessonFacts.h"

#include "lessonwalk/LessonWalk.h"
#include "packtools/Say.h"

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
    if (quizzesAfter.empty()) return Say(PackTools::tr("no quiz"));
    std::string words;
    for (std::size_t i = 0; i < quizzesAfter.size(); ++i) {
        words += (i ? ", " : "") + std::to_string(quizzesAfter[i]);
    }
    return Say(quizzesAfter.size() == 1 ? PackTools::tr("quiz after word %1")
                                        : PackTools::tr("quizzes after words %1"),
               words);
}

std::string Count(std::size_t count, const QString& one, const QString& many) {
    return Say(count == 1 ? one : many, count);
}

std::string WordCount(std::size_t count) {
    return Count(count, PackTools::tr("%1 word"), PackTools::tr("%1 words"));
}

}  // namespace packtools
