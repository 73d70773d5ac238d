// lexmoor-lesson: makes a lesson from a folder of pictures named after their
// words, and lists the lessons of a pack.

#include <QCoreApplication>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "lexmoor-lesson/MakeLesson.h"
#include "packtools/PackFolder.h"
#include "packtools/Terminal.h"

namespace {

// The exit statuses promised at the end of kUsage; the two must stay in step.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

constexpr const char* kUsage =
    "usage: lexmoor-lesson new --title TITLE --from DIR [--dry-run] [FOLDER]\n"
    "       lexmoor-lesson list [FOLDER]\n"
    "\n"
    "new   makes a lesson from DIR, a folder of pictures named after their words\n"
    "      (apple.jpg gives \"apple\", ice cream.png gives \"ice cream\"), in file-name\n"
    "      order or in the order of a words.txt in DIR (one word a line). A recorded\n"
    "      apple.mp3 beside apple.jpg is used as it is; other words are spoken with\n"
    "      espeak-ng and lame. Pictures are fitted into 600 x 400. The lesson goes into\n"
    "      a new folder data\\<n>\\ and is listed last in the home window.\n"
    "      --dry-run shows what it would do and writes nothing.\n"
    "list  prints the lessons of the catalogue with their word counts.\n"
    "\n"
    "FOLDER is the program folder, used as it is. Without it the tool works where the\n"
    "program does: in the folder lexmoor-lesson stands in or, where that cannot be\n"
    "written (an installed program), in the user's folder ~/.local/share/lexmoor/\n"
    "laid over it; the first lesson made there starts from a copy of the shipped\n"
    "catalogue. Nothing is ever written into the installed package's folder.\n"
    "Exit status: 0 done, 1 failed (nothing written), 2 bad usage.\n";

// Prints to standard error, so the standard output of a script's call stays empty, and returns the
// status for main to pass on.
int BadUsage(const std::string& why) {
    std::cerr << "lexmoor-lesson: " << why << "\n\n" << kUsage;
    return kBadUsage;
}

// title and from are optional so that an option left out differs from one given as an empty
// string, which Parse accepts.
struct Arguments {
    std::string command;
    std::optional<std::string> title;
    std::optional<std::string> from;
    bool dryRun = false;
    std::optional<std::string> folder;
    std::string error;  // set when the arguments are no valid use
};

// Reads the arguments from left to right and stops at the first mistake, which it leaves in
// `error`; the other fields count only while that is empty. For example, "new --title Fruit --from
// pics out" gives the title "Fruit", from "pics" and the folder "out".
Arguments Parse(const std::vector<std::string>& args) {
    Arguments parsed;
    if (args.empty()) {
        parsed.error = "a command is needed: new or list";
        return parsed;
    }
    parsed.command = args[0];
    // The options belong to new alone: after list, --title or --dry-run falls through to the
    // unknown option branch.
    const bool isNew = parsed.command == "new";
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // After "--" each argument is taken as a folder, which lets a folder name start with '-'.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && isNew && (arg == "--title" || arg == "--from")) {
            // Whatever follows is the value, even when it starts with '-', so a title such as
            // "-1-" can be given. Only an option standing last has none.
            if (!hasValue) {
                parsed.error = arg + " needs a value";
            } else {
                (arg == "--title" ? parsed.title : parsed.from) = args[++i];
            }
        } else if (!optionsEnded && isNew && arg == "--dry-run") {
            parsed.dryRun = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            parsed.error = "unknown option " + arg;
        } else if (parsed.folder) {
            parsed.error = "one FOLDER at most";
        } else {
            parsed.folder = arg;
        }
    }
    // Can be tested only after the loop, since the options may come in any order and on either
    // side of the folder.
    if (parsed.error.empty() && isNew && (!parsed.title || !parsed.from)) {
        parsed.error = "new needs --title TITLE and --from DIR";
    }
    // Comes last, so a mistake in the later arguments is reported before an unknown command.
    if (parsed.error.empty() && !isNew && parsed.command != "list") {
        parsed.error = "unknown command " + parsed.command;
    }
    return parsed;
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments are ours, not Qt's.
    int qtArgumentCount = 1;
    // Qt keeps a reference to the count, so the variable must live as long as the application. A
    // count of 1 shows Qt the program name and none of the options.
    QCoreApplication application(qtArgumentCount, argv);
    packtools::DropQtWarnings();

    const std::vector<std::string> args(argv + 1, argv + argc);
    // Stands before Parse, which would call it an unknown command. Help that was asked for goes to
    // standard output with status 0, unlike the usage after a mistake.
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        std::cout << kUsage;
        return kDone;
    }
    const Arguments parsed = Parse(args);
    if (!parsed.error.empty()) return BadUsage(parsed.error);
    const std::optional<packtools::PackFolders> folders =
        packtools::OpenPackFolders(parsed.folder, packtools::SettingsOfThisProcess());
    if (!folders) return BadUsage(*parsed.folder + " is not a folder");
    const std::string& appDir = folders->programFolder;

    // Listing only reads, so it comes before the test for a folder that cannot be written.
    if (parsed.command == "list") {
        return lessonmaker::ListLessons(appDir, std::cout) ? kDone : kFailed;
    }
    // Stops a --dry-run too, as it is tested before MakeLesson gets to see that flag.
    if (!folders->writeRefusal.empty()) {
        std::cerr << "lexmoor-lesson: " << folders->writeRefusal << "\nNothing was written.\n";
        return kFailed;
    }
    if (!folders->userFolder.empty()) {
        std::cout << "The lesson goes into your own folder " << folders->userFolder
                  << ", which the program reads over " << appDir << "\n";
    }
    try {
        // title and from are set here: Parse reports an error for new without them, and list has
        // already returned.
        lessonmaker::MakeLesson({appDir, *parsed.title, *parsed.from, parsed.dryRun}, std::cout);
    } catch (const std::exception& e) {
        // Sends out what MakeLesson has printed so far, so that the error appears after it when
        // both streams go to one terminal.
        std::cout.flush();
        std::cerr << "lexmoor-lesson: " << e.what() << "\nNothing was written.\n";
        return kFailed;
    }
    return kDone;
}
