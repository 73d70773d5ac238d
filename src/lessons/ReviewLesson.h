#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "lessons/MakerProgress.h"

namespace lessonmaker {

// The lesson of the words the child missed at the first answer lately.
inline constexpr const char* kReviewTitle = "复习";
inline constexpr std::size_t kReviewWords = 16;

struct ReviewRequest {
    std::string appDir;      // the program folder, ending in '/'
    std::string writeDir;    // the folder whose data/ the lesson goes to, ending in '/'
    std::string recordPath;  // the learning record
    std::size_t words = kReviewWords;
    int64_t now = 0;  // ms; the recent days end on its day
};

// A word the review lesson takes, as its lesson holds it now.
struct ReviewWord {
    std::string name;
    std::string lesson;        // its lesson as a parent knows it (recordreport::LessonLabel)
    int64_t missedLately = 0;  // wrong at the first answer in the recent days
    int64_t lastSeen = 0;      // ms
    std::string picture;       // native paths of the files to copy
    std::string sound;
};

// What a review lesson will hold, read from the record before anything is
// written.
struct ReviewPlan {
    enum class Outcome {
        NoRecord,       // no learning record yet
        NothingMissed,  // no word missed at the first answer lately
        NoneInLessons,  // the missed words are in no lesson any more
        Words,          // `words` make the lesson
    };
    Outcome outcome = Outcome::NoRecord;
    std::vector<ReviewWord> words;
    // The missed words left out, each "left out WORD: why".
    std::vector<std::string> leftOut;
    std::string recordPath;
};

// Reads the record and chooses the words, as MakeReviewLesson does: those of
// recordreport::ReviewOrder that their lessons still hold (the words missed
// lately, then the words seen longest ago), up to request.words, one of each
// text. Writes nothing and takes no lock. Fails with an Error when the
// record cannot be read.
ReviewPlan PlanReview(const ReviewRequest& request);

// Why a plan with no words writes nothing, as a sentence ending in "Nothing
// was written."; empty for a plan of words.
std::string WhyNoReview(const ReviewPlan& plan);

// Makes the review lesson of a plan of words, or refreshes the one made
// before, as the maker makes a lesson (see PackChange): the words' pictures
// and sounds are copied into a hidden folder with its lesson file, which then
// takes the place of the lesson made before in one step or, the first time,
// becomes a new lesson folder listed last. Tells `out` what it did. Returns
// the number of words in the lesson. Fails with an Error, having changed
// nothing (with Cancelled once `cancel` is set).
std::size_t WriteReviewLesson(const ReviewRequest& request, const ReviewPlan& plan,
                              std::ostream& out, const CancelFlag* cancel = nullptr);

// Why a review lesson holds `made` words where `asked` were asked for.
std::string FewerWords(std::size_t made, std::size_t asked);

// PlanReview, then the plan's left-out words and WhyNoReview told on `out`,
// or WriteReviewLesson. Returns the number of words in the lesson (0 when
// nothing was written). Fails with an Error, having changed nothing.
std::size_t MakeReviewLesson(const ReviewRequest& request, std::ostream& out);

}  // namespace lessonmaker
