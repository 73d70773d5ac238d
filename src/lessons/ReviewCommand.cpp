/*
 * Turns the command line into a ReviewRequest, settles which folders to read and write, and hands
 * the work to MakeReviewLesson. Usage mistakes end with status 2 before any lesson work starts; a
 * refused write folder or an exception ends with 1. Having nothing to review still counts as done.
 */
#include "lessons/ReviewCommand.h"

#include <QDateTime>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "lessons/MakerText.h"
#include "lessons/ReviewLesson.h"
#include "packtools/PackFolder.h"
#include "report/RecordLocation.h"

namespace lessonmaker {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;
// More would not fit a sitting; the home window's lessons are longer.
constexpr long kMostWords = 200;

// Only marked for translation here; Usage() looks the text up when it is called.
constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "LessonMaker",
    "usage: lexmoor-lesson review [--words N] [FOLDER]\n"
    "\n"
    "Makes a lesson titled \"复习\" of the N words (default 16) the child missed most\n"
    "often at the first answer of a quiz in the last 14 days, then those seen\n"
    "longest ago, as the learning record tells; fewer only when the child has seen\n"
    "fewer, and it says so. Their pictures and sounds are copied into the lesson's\n"
    "own folder. Run again, it refreshes that lesson. With no record or nothing\n"
    "missed it says so and writes nothing.\n"
    "\n"
    "FOLDER is the program folder (default: the folder lexmoor-lesson stands in).\n"
    "Exit status: 0 done, 1 failed (nothing written), 2 bad usage.\n");

std::string Usage() { return Say(LessonMaker::tr(kUsage)); }

int BadUsage(const std::string& why) {
    std::cerr << "lexmoor-lesson review: " << why << "\n\n" << Usage();
    return kBadUsage;
}

// The whole text must be a number: "16x" stops at the x and is refused. An overflowing number
// comes back as the largest or smallest long and falls outside the range. The message in
// ReviewCommand spells out 200, so change it along with kMostWords.
std::optional<long> WordCount(const std::string& text) {
    char* end = nullptr;
    const long count = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || count < 1 || count > kMostWords) return std::nullopt;
    return count;
}

}  // namespace

int ReviewCommand(const std::vector<std::string>& args) {
    // Without --words the request keeps its own default count.
    ReviewRequest request;
    std::optional<std::string> folder;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Arguments are taken in order, so help wins over mistakes after it but not over those
        // before it.
        if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            std::cout << Usage();
            return kDone;
        } else if (!optionsEnded && arg == "--") {
            // Everything later is a folder name, even one that starts with a dash.
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--words") {
            // The next argument is consumed as the value whatever it looks like, so "--words
            // --help" is a usage error. Given twice, the last count holds.
            const std::optional<long> count =
                i + 1 < args.size() ? WordCount(args[++i]) : std::nullopt;
            if (!count)
                return BadUsage(Say(LessonMaker::tr("--words needs a number from 1 to 200")));
            // WordCount has ruled out negatives, so the cast keeps the value.
            request.words = static_cast<std::size_t>(*count);
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to be an option and is taken as the folder.
            return BadUsage(Say(LessonMaker::tr("unknown option %1"), arg));
        } else if (folder) {
            return BadUsage(Say(LessonMaker::tr("one FOLDER at most")));
        } else {
            folder = arg;
        }
    }
    // The folders as the other commands choose them: the user's laid over the
    // program's where the program lays it, never a package's own.
    const std::optional<packtools::PackFolders> folders =
        packtools::OpenPackFolders(folder, packtools::SettingsOfThisProcess());
    if (!folders) return BadUsage(Say(LessonMaker::tr("%1 is not a folder"), *folder));
    // Checked before the record is read, so a folder that cannot be written to is reported at
    // once.
    if (!folders->writeRefusal.empty()) {
        std::cerr << "lexmoor-lesson: " << folders->writeRefusal << "\n"
                  << Say(LessonMaker::tr("Nothing was written.")) << "\n";
        return kFailed;
    }
    const std::string& appDir = folders->programFolder;
    request.appDir = appDir;
    request.writeDir = folders->writeFolder();
    request.now = QDateTime::currentMSecsSinceEpoch();
    try {
        request.recordPath =
            recordreport::RecordPath(appDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        // Zero means no lesson was made and the reason is already printed, so the sentence about
        // fewer words is left out. With 16 asked and 11 made, it is told.
        const std::size_t made = MakeReviewLesson(request, std::cout);
        if (made > 0 && made < request.words) std::cout << FewerWords(made, request.words) << "\n";
    } catch (const std::exception& e) {
        // Flushed first so that lines already told come before the error when both streams share a
        // terminal.
        std::cout.flush();
        std::cerr << "lexmoor-lesson: " << e.what() << "\n"
                  << Say(LessonMaker::tr("Nothing was written.")) << "\n";
        return kFailed;
    }
    return kDone;
}

}  // namespace lessonmaker
