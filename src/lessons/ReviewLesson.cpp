#include "lessons/ReviewLesson.h"

#include <QFileInfo>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/LessonFile.h"
#include "lessons/MakerText.h"
#include "lessons/PackChange.h"
#include "lessons/PackFiles.h"
#include "lessons/StagedLesson.h"
#include "packtools/LessonFacts.h"
#include "packtools/Terminal.h"
#include "report/LearningRecord.h"
#include "report/PackLookups.h"
#include "report/Report.h"
#include "toolkit/PictureVariants.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;
using packtools::TerminalText;

// Pictures and sounds are far smaller; anything larger is no lesson's file.
constexpr std::size_t kMaxCopiedFileBytes = 64 * 1024 * 1024;

// Up to `count` words, in the record's order, that their lessons still hold.
// A missed word left out is named; the words that only fill the lesson up
// are many, and those gone from their lessons are passed over in silence.
std::vector<ReviewWord> FindWords(const std::string& appDir,
                                  const std::vector<recordreport::WordFacts>& candidates,
                                  std::size_t count, std::vector<std::string>& leftOut) {
    std::vector<ReviewWord> words;
    std::set<std::string> names;
    for (const recordreport::WordFacts& word : candidates) {
        if (words.size() == count) break;
        const std::string& lesson = word.lesson.path;
        const auto position = static_cast<int32_t>(word.position);
        const bool missed = word.missedLately > 0;
        try {
            if (lexmoor::ReadWordName(appDir, lesson, position) != word.word) {
                if (missed) {
                    leftOut.push_back(Say(LessonMaker::tr("left out %1: %2 no longer holds it at "
                                                          "that place"),
                                          TerminalText(word.word), TerminalText(lesson)));
                }
                continue;
            }
            if (!names.insert(word.word).second) continue;  // seen in two lessons
            words.push_back(
                {word.word, recordreport::LessonLabel(word.lesson), word.missedLately,
                 word.lastSeen,
                 lexmoor::NativePath(lexmoor::ReadWordPicture(appDir, lesson, position)),
                 lexmoor::NativePath(lexmoor::ReadWordSound(appDir, lesson, position))});
        } catch (const std::exception& e) {
            if (missed) {
                leftOut.push_back(Say(LessonMaker::tr("left out %1: %2"), TerminalText(word.word),
                                      TerminalText(e.what())));
            }
        }
    }
    return words;
}

// Where the review lesson goes: in the place of the one made before, or
// new. A lesson titled so that the maker did not make (or may not replace)
// is left alone.
LessonPlace ReviewPlace(const PackChange& change) {
    const std::optional<std::size_t> existing = change.entryTitled(kReviewTitle);
    if (!existing) return change.newPlace();
    const LessonFolder folder = change.folderOf(*existing);
    if (!folder.own) {
        const CatalogueEntry& entry = change.catalogue().entries()[*existing];
        throw Error(Say(LessonMaker::tr("The catalogue's lesson \"%1\" (%2) %3, and review "
                                        "refreshes only a review lesson it made. Give that lesson "
                                        "another title first, or take it out of the list with "
                                        "lexmoor-lesson remove"),
                        kReviewTitle,
                        entry.lessonFile ? TerminalText(*entry.lessonFile)
                                         : Say(LessonMaker::tr("no lesson file")),
                        folder.whyNot));
    }
    return change.replacing(*existing, *folder.own);
}

// The picture's extension in the copy: a kind the program loads.
std::optional<std::string> PictureExtension(const std::string& picture) {
    const std::string extension =
        QFileInfo(QString::fromStdString(picture)).suffix().toLower().toStdString();
    if (extension == "bmp" || extension == "jpg" || extension == "jpeg") return extension;
    return std::nullopt;
}

// The picture's sharper variants (cat@2x.jpg, cat@3x.jpg) go along where the
// pack has them, read as safely as the picture; one that is missing or cannot
// be read so is left behind, as the program passes it over.
void CopySharperVariants(const std::string& appDir, const std::string& nativePicture,
                         const std::string& stagedPicture, StagedLesson& staged) {
    for (int scale = 2; scale <= lexmoor::kLargestPictureVariant; ++scale) {
        QByteArray bytes;
        try {
            bytes = ReadPackFile(appDir, lexmoor::PictureVariantPath(nativePicture, scale),
                                 kMaxCopiedFileBytes);
        } catch (const std::exception&) {
            continue;
        }
        staged.write(lexmoor::PictureVariantPath(stagedPicture, scale), bytes);
    }
}

// The words' pictures and sounds copied into a staged folder, each read from
// the one descriptor that was checked, then the lesson file; the lesson is
// put in its place only once all of it is there.
std::size_t WriteReview(PackChange& change, const LessonPlace& place,
                        const std::vector<ReviewWord>& words, std::ostream& out,
                        const CancelFlag* cancel) {
    const std::string& appDir = change.folders().appDir;
    StagedLesson staged(change.folders().dataDir());
    const std::string folder = "data\\" + place.folder;
    std::set<std::string> stems;
    std::vector<lexmoor::LessonWord> entries;
    for (const ReviewWord& word : words) {
        if (cancel) cancel->stopIfCancelled();
        const std::optional<std::string> extension = PictureExtension(word.picture);
        if (!extension) {
            out << "  "
                << Say(LessonMaker::tr("left out %1: its picture is no .bmp, .jpg or .jpeg"),
                       TerminalText(word.name))
                << "\n";
            continue;
        }
        const std::string stem = FileStem(word.name, stems);
        const std::string picture = "pic/" + stem + "." + *extension;
        const std::string sound = "mp3/" + stem + ".mp3";
        staged.write(picture, ReadPackFile(appDir, word.picture, kMaxCopiedFileBytes));
        CopySharperVariants(appDir, word.picture, picture, staged);
        staged.write(sound, ReadPackFile(appDir, word.sound, kMaxCopiedFileBytes));
        entries.push_back({word.name, folder + "\\pic\\" + stem + "." + *extension,
                           folder + "\\mp3\\" + stem + ".mp3"});
    }
    if (entries.empty())
        throw Error(
            Say(LessonMaker::tr("None of the missed words has a picture the program loads")));
    staged.writeLessonFile(change.folders().writeDir, entries);
    if (cancel) cancel->stopIfCancelled();
    change.commit(staged, kReviewTitle, place, static_cast<int32_t>(entries.size()), {}, out);
    return entries.size();
}

}  // namespace

ReviewPlan PlanReview(const ReviewRequest& request) {
    ReviewPlan plan;
    plan.recordPath = request.recordPath;
    // Every word: some may have left their lessons since.
    const recordreport::RecordFacts facts = recordreport::ReadRecord(
        request.recordPath, request.now, std::numeric_limits<std::size_t>::max(),
        recordreport::PackLookups(request.appDir).listedTitles());
    if (facts.empty) return plan;
    if (facts.toReview.empty()) {
        plan.outcome = ReviewPlan::Outcome::NothingMissed;
        return plan;
    }
    plan.words =
        FindWords(request.appDir, recordreport::ReviewOrder(facts), request.words, plan.leftOut);
    plan.outcome =
        plan.words.empty() ? ReviewPlan::Outcome::NoneInLessons : ReviewPlan::Outcome::Words;
    return plan;
}

std::string WhyNoReview(const ReviewPlan& plan) {
    switch (plan.outcome) {
        case ReviewPlan::Outcome::NoRecord:
            return Say(LessonMaker::tr("No learning record yet (%1): there is nothing to review. "
                                       "Nothing was written."),
                       TerminalText(plan.recordPath));
        case ReviewPlan::Outcome::NothingMissed:
            return Say(
                LessonMaker::tr("No word was missed at the first answer in the last %1 days: "
                                "there is nothing to review. Nothing was written."),
                recordreport::kRecentDays);
        case ReviewPlan::Outcome::NoneInLessons:
            return Say(
                LessonMaker::tr("None of the missed words is in its lesson any more. Nothing "
                                "was written."));
        case ReviewPlan::Outcome::Words:
            break;
    }
    return {};
}

std::string FewerWords(std::size_t made, std::size_t asked) {
    return Say(LessonMaker::tr("The lesson has %1, not %2: the record knows no other word the "
                               "child has seen that its lesson still holds."),
               packtools::WordCount(made), asked);
}

std::size_t WriteReviewLesson(const ReviewRequest& request, const ReviewPlan& plan,
                              std::ostream& out, const CancelFlag* cancel) {
    PackChange change(Folders{request.appDir, request.writeDir}, out, cancel);
    const LessonPlace place = ReviewPlace(change);
    const std::size_t written = WriteReview(change, place, plan.words, out, cancel);
    std::string names;
    for (const ReviewWord& word : plan.words) {
        if (PictureExtension(word.picture)) names += " " + TerminalText(word.name);
    }
    out << Say(place.replacedEntry ? LessonMaker::tr("Refreshed the lesson \"%1\": %2, %3:%4")
                                   : LessonMaker::tr("Made the lesson \"%1\": %2, %3:%4"),
               kReviewTitle, TerminalText(place.lessonFile), packtools::WordCount(written), names)
        << "\n";
    return written;
}

std::size_t MakeReviewLesson(const ReviewRequest& request, std::ostream& out) {
    const ReviewPlan plan = PlanReview(request);
    for (const std::string& line : plan.leftOut) out << "  " << line << "\n";
    if (plan.outcome != ReviewPlan::Outcome::Words) {
        out << WhyNoReview(plan) << "\n";
        return 0;
    }
    const std::size_t written = WriteReviewLesson(request, plan, out);
    out << Say(LessonMaker::tr("Check the pack with lexmoor-check.")) << "\n";
    return written;
}

}  // namespace lessonmaker
