// lexmoor-lesson: makes a lesson from a folder of pictures named after their
// words, and lists the lessons of a pack.

#include <QGuiApplication>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lessons/LessonList.h"
#include "lessons/MakeLesson.h"
#include "lessons/MakerText.h"
#include "lessons/ReviewCommand.h"
#include "lessons/SignalCleanup.h"
#include "packtools/PackFolder.h"
#include "packtools/Terminal.h"
#include "packtools/Translations.h"

namespace {

using lessonmaker::LessonMaker;
using packtools::Say;

// The usage text below tells the user these three numbers, so a change to one has to be made in
// both places.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// QT_TRANSLATE_NOOP leaves the literal as it is and marks it for translation under the context
// "LessonMaker"; Usage() looks the translation up at run time. The English text is the lookup key,
// so after an edit here a translation made for the old wording no longer matches.
constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "LessonMaker",
    "usage: lexmoor-lesson new --title TITLE --from DIR [--replace] [--dry-run] [FOLDER]\n"
    "       lexmoor-lesson remove TITLE [FOLDER]\n"
    "       lexmoor-lesson list [FOLDER]\n"
    "       lexmoor-lesson review [--words N] [FOLDER]   (see review --help)\n"
    "\n"
    "new     makes a lesson from DIR, a folder of pictures named after their words\n"
    "        (apple.jpg gives \"apple\", ice cream.png gives \"ice cream\"), in file-name\n"
    "        order. A words.txt in DIR of one word a line chooses the words and\n"
    "        their order (\"apple = 苹果.jpg\" names the word of a picture named\n"
    "        otherwise); one of \"apple = 苹果.jpg\" lines alone only names those\n"
    "        pictures' words, and every other picture is taken too. A word is English\n"
    "        letters, with spaces, hyphens or apostrophes between them; other names\n"
    "        and copies such as \"apple (1).png\" are left out, and said so. A recorded\n"
    "        apple.mp3 beside apple.jpg is used as it is; other words are spoken by\n"
    "        flite (espeak-ng without it) and lame. Pictures of any kind, SVG\n"
    "        drawings too, are fitted into 600 x 400. The lesson goes into a new\n"
    "        folder data\\<n>\\ and is listed last in the home window. Every problem\n"
    "        of DIR is listed before anything is written; with any, nothing is.\n"
    "        --replace makes a lesson of a title made before again, in its place.\n"
    "        --dry-run shows what it would do and writes nothing.\n"
    "remove  takes the lesson titled TITLE out of the list, and deletes its folder\n"
    "        when lexmoor-lesson made it for that lesson (its made-lessons.json says\n"
    "        so) and no other lesson uses it; any other lesson only leaves the list,\n"
    "        and its files stay. When the child was on it, the next start opens the\n"
    "        first lesson. A folder number is never given to a second lesson.\n"
    "list    prints the lessons of the catalogue with their word counts.\n"
    "\n"
    "FOLDER is the program folder, used as it is. Without it the tool works where the\n"
    "program does: in the folder lexmoor-lesson stands in or, where that cannot be\n"
    "written (an installed program), in the user's folder ~/.local/share/lexmoor/\n"
    "laid over it; the first lesson made there starts from a copy of the shipped\n"
    "catalogue. Nothing is ever written into the installed package's folder.\n"
    "Exit status: 0 done, 1 failed (nothing written), 2 bad usage.\n");

std::string Usage() { return Say(LessonMaker::tr(kUsage)); }

// Prints the reason, a blank line and the whole usage to standard error, and returns the status
// for main to pass on.
int BadUsage(const std::string& why) {
    std::cerr << "lexmoor-lesson: " << why << "\n\n" << Usage();
    return kBadUsage;
}

// What Parse makes of the command line. The optionals tell an argument that was left out from one
// given as an empty string.
struct Arguments {
    std::string command;
    std::optional<std::string> title;
    std::optional<std::string> from;
    bool dryRun = false;
    bool replace = false;
    // Filled by the first plain argument of remove; title above comes from --title of new.
    std::optional<std::string> removedTitle;
    std::optional<std::string> folder;
    std::string error;  // set when the arguments are no valid use
};

// Walks the arguments once and stops at the first error, so one reason is reported even when
// several things are wrong. "remove Animals packs" gives removedTitle "Animals" and folder
// "packs".
Arguments Parse(const std::vector<std::string>& args) {
    Arguments parsed;
    if (args.empty()) {
        parsed.error = Say(LessonMaker::tr("a command is needed: new, remove or list"));
        return parsed;
    }
    parsed.command = args[0];
    const bool isNew = parsed.command == "new";
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // After "--" an argument that starts with a dash is a plain one: "remove -- -x" takes out
        // the lesson titled "-x".
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && isNew && (arg == "--title" || arg == "--from")) {
            // The next argument is the value whatever it looks like, so "--title --from" sets the
            // title to "--from". An option given twice keeps its last value.
            if (!hasValue) {
                parsed.error = Say(LessonMaker::tr("%1 needs a value"), arg);
            } else {
                (arg == "--title" ? parsed.title : parsed.from) = args[++i];
            }
        } else if (!optionsEnded && isNew && arg == "--dry-run") {
            parsed.dryRun = true;
        } else if (!optionsEnded && isNew && arg == "--replace") {
            parsed.replace = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // Options of new end up here for the other commands, so "list --dry-run" is refused. A
            // lone "-" is one character long and counts as a plain argument.
            parsed.error = Say(LessonMaker::tr("unknown option %1"), arg);
        } else if (parsed.command == "remove" && !parsed.removedTitle) {
            parsed.removedTitle = arg;
        } else if (parsed.folder) {
            parsed.error = Say(LessonMaker::tr("one FOLDER at most"));
        } else {
            parsed.folder = arg;
        }
    }
    // This asks whether the options were given, not whether their values hold any text.
    if (parsed.error.empty() && isNew && (!parsed.title || !parsed.from)) {
        parsed.error = Say(LessonMaker::tr("new needs --title TITLE and --from DIR"));
    }
    if (parsed.error.empty() && parsed.command == "remove" && !parsed.removedTitle) {
        parsed.error = Say(LessonMaker::tr("remove needs the TITLE of the lesson"));
    }
    // An unknown command is noticed after its arguments have been read, so a wrong argument is
    // reported first: "frob a b" complains about a second FOLDER, not about "frob".
    if (parsed.error.empty() && !isNew && parsed.command != "list" && parsed.command != "remove") {
        parsed.error = Say(LessonMaker::tr("unknown command %1"), parsed.command);
    }
    return parsed;
}

}  // namespace

int main(int argc, char** argv) {
    // First, so that a run ended early takes away what it made.
    lessonmaker::signalcleanup::Install();
    // Names from packs, records and folders never act on the terminal.
    packtools::FilterTerminalOutput();
    // The arguments are copied into strings of their own before argv is handed to Qt.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Text in an SVG drawing is drawn with the system's fonts, which take a
    // GUI application; the maker shows no window, so it needs no display.
    // The other commands draw nothing and start without one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The arguments are ours, not Qt's.
    int qtArgumentCount = 1;
    packtools::DropQtWarnings();  // before Qt's own start-up notes
    // Qt keeps a reference to qtArgumentCount, which therefore has to be declared before the
    // application and outlive it. The base pointer can own either kind, because QObject's
    // destructor is virtual.
    const std::unique_ptr<QCoreApplication> application =
        !args.empty() && args[0] == "new"
            ? std::make_unique<QGuiApplication>(qtArgumentCount, argv)
            : std::make_unique<QCoreApplication>(qtArgumentCount, argv);
    packtools::FollowTheLocale();

    // review takes everything after its name, --help included, and its result becomes the exit
    // status. This has to come before Parse, which would call review an unknown command.
    if (!args.empty() && args[0] == "review") {
        return lessonmaker::ReviewCommand({args.begin() + 1, args.end()});
    }
    // Help is recognised as the first argument alone; "new --help" reaches Parse and is refused as
    // an unknown option. Asked-for help goes to standard output with status 0, while BadUsage
    // prints to standard error.
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        std::cout << Usage();
        return kDone;
    }
    const Arguments parsed = Parse(args);
    if (!parsed.error.empty()) return BadUsage(parsed.error);
    const std::optional<packtools::PackFolders> folders =
        packtools::OpenPackFolders(parsed.folder, packtools::SettingsOfThisProcess());
    // The message reads *parsed.folder, so this line relies on OpenPackFolders returning none only
    // for a FOLDER that was named.
    if (!folders) return BadUsage(Say(LessonMaker::tr("%1 is not a folder"), *parsed.folder));
    // A reference into folders, which is const and lives until main returns.
    const std::string& appDir = folders->programFolder;

    // Listing comes before the check for a writable folder because it needs no place to write.
    if (parsed.command == "list") {
        return lessonmaker::ListLessons(appDir, std::cout) ? kDone : kFailed;
    }
    // A non-empty writeRefusal stops new and remove alike. It also stops new --dry-run, although
    // that run would write nothing.
    if (!folders->writeRefusal.empty()) {
        std::cerr << "lexmoor-lesson: " << folders->writeRefusal << "\n"
                  << Say(LessonMaker::tr("Nothing was written.")) << "\n";
        return kFailed;
    }
    // Parse has refused unknown commands and list has returned, so what is left besides remove is
    // new.
    if (!folders->userFolder.empty() && parsed.command != "remove") {
        std::cout << Say(LessonMaker::tr("The lesson goes into your own folder %1, which the "
                                         "program reads over %2"),
                         folders->userFolder, appDir)
                  << "\n";
    }
    // The catalogue is read through the program folder (with the user's laid
    // over it); the lessons' own folders go where the tool may write.
    const lessonmaker::Folders makerFolders{appDir, folders->writeFolder()};
    try {
        // Parse has made sure that remove has its removedTitle and new has both title and from, so
        // the optionals can be read here without another check.
        if (parsed.command == "remove") {
            lessonmaker::RemoveLesson(makerFolders, *parsed.removedTitle, std::cout);
        } else {
            lessonmaker::MakeLesson(
                {makerFolders, *parsed.title, *parsed.from, parsed.dryRun, parsed.replace},
                std::cout);
        }
    } catch (const std::exception& e) {
        // Progress lines already sent to standard output appear before the error that ended the
        // run.
        std::cout.flush();
        // The user is told that nothing was written, so this handler fits exceptions thrown with
        // no files left behind.
        std::cerr << "lexmoor-lesson: " << e.what() << "\n"
                  << Say(LessonMaker::tr("Nothing was written.")) << "\n";
        return kFailed;
    }
    return kDone;
}
