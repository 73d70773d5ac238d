#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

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

// Makes the review lesson, or refreshes the one made before, as the maker
// makes a lesson (see PackChange): its words' pictures and sounds are copied
// into a hidden folder with its lesson file, which then takes the place of
// the lesson made before in one step or, the first time, becomes a new
// lesson folder listed last. Its words are those of recordreport::ReviewOrder
// that their lessons still hold: the words missed lately, then the words seen
// longest ago. With no record, or no word missed lately, it says so on `out`
// and writes nothing. Returns the number of words in the lesson (0 when
// nothing was written). Fails with an Error, having changed nothing.
std::size_t MakeReviewLesson(const ReviewRequest& request, std::ostream& out);

}  // namespace lessonmaker
