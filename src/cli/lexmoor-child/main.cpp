// lexmoor-child: lists the children who play on this computer, each with a
// progress, a nickname and a learning record of its own.

#include <QCoreApplication>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/Error.h"
#include "children/Children.h"
#include "packtools/PackFolder.h"
#include "packtools/Terminal.h"
#include "packtools/Translations.h"

namespace {

using childtools::ChildTools;
using packtools::Say;

constexpr int kDone = 0;
// For anything thrown while listing or changing; wrong arguments and a FOLDER that is none give
// kBadUsage.
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// Only marked for translation here and translated when Usage runs. The animals are written out by
// hand, while AddChild checks against lexmoor::kChildAnimals, so a change there has to be repeated
// here.
constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "ChildTools",
    "usage: lexmoor-child add [--animal ANIMAL] NAME [FOLDER]\n"
    "       lexmoor-child list [FOLDER]\n"
    "       lexmoor-child rename OLD NEW [FOLDER]\n"
    "       lexmoor-child remove NAME [FOLDER]\n"
    "\n"
    "add     lists a child. The first child added takes the progress, nickname and\n"
    "        learning record that are there as its own; every later one starts at\n"
    "        the first lesson with files of its own. ANIMAL is the picture the\n"
    "        child finds itself by: cat, dog, rabbit, bear, duck, fish, frog, lion\n"
    "        or pig (default: the first no child has).\n"
    "list    prints the children, in the order the program shows them.\n"
    "rename  gives a child another name; its files stay its own.\n"
    "remove  takes a child out of the list and deletes its learning record, its\n"
    "        nickname and its place.\n"
    "\n"
    "With two children or more the program asks at its start who plays. A name\n"
    "taken already is refused.\n"
    "FOLDER is the program folder, as for lexmoor-lesson: without it the tool works\n"
    "where the program does.\n"
    "Exit status: 0 done, 1 failed (nothing changed), 2 bad usage.\n");

std::string Usage() { return Say(ChildTools::tr(kUsage)); }

// Returns the exit status so that main can end with it directly.
int BadUsage(const std::string& why) {
    std::cerr << "lexmoor-child: " << why << "\n\n" << Usage();
    return kBadUsage;
}

// With `error` empty, `names` holds exactly as many entries as NamesOf gives for the command.
// Change relies on this and indexes them unchecked.
struct Arguments {
    std::string command;
    std::vector<std::string> names;
    std::string animal;
    std::optional<std::string> folder;
    std::string error;  // set when the arguments are no valid use
};

// The count also settles where FOLDER begins: it is the first plain argument after the names. Any
// other word would count as taking one name, so Parse refuses unknown commands before asking.
std::size_t NamesOf(const std::string& command) {
    if (command == "list") return 0;
    if (command == "rename") return 2;
    return 1;
}

// Looks at the words alone, not at the disk or the list. "add --animal cat Ann pack" gives the
// animal cat, the name Ann and the folder pack; "list pack" takes no name, so pack is the folder
// at once.
Arguments Parse(const std::vector<std::string>& args) {
    Arguments parsed;
    if (args.empty()) {
        parsed.error = Say(ChildTools::tr("a command is needed: add, list, rename or remove"));
        return parsed;
    }
    parsed.command = args[0];
    if (parsed.command != "add" && parsed.command != "list" && parsed.command != "rename" &&
        parsed.command != "remove") {
        parsed.error = Say(ChildTools::tr("unknown command %1"), parsed.command);
        return parsed;
    }
    const std::size_t names = NamesOf(parsed.command);
    bool optionsEnded = false;
    // Stops at the first error, so the message is about the first argument that does not fit.
    for (std::size_t i = 1; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            // Later arguments are taken as they stand, so "add -- -x" lists a child called -x. A
            // second "--" is a plain argument too.
            optionsEnded = true;
        } else if (!optionsEnded && parsed.command == "add" && arg == "--animal") {
            if (i + 1 >= args.size()) {
                parsed.error = Say(ChildTools::tr("--animal needs an ANIMAL"));
            } else {
                // Takes the next argument whatever it looks like and steps over it; whether it
                // names an animal is for AddChild to judge. An empty one works like no option at
                // all.
                parsed.animal = args[++i];
            }
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to land here and counts as a name or folder. "--animal"
            // lands here for every command but add.
            parsed.error = Say(ChildTools::tr("unknown option %1"), arg);
        } else if (parsed.names.size() < names) {
            parsed.names.push_back(arg);
        } else if (parsed.folder) {
            parsed.error = Say(ChildTools::tr("one FOLDER at most"));
        } else {
            parsed.folder = arg;
        }
    }
    // Missing names are reported only when nothing else went wrong, so an earlier message is not
    // replaced.
    if (parsed.error.empty() && parsed.names.size() < names) {
        parsed.error = names == 2
                           ? Say(ChildTools::tr("rename needs the OLD and the NEW name"))
                           : Say(ChildTools::tr("%1 needs the NAME of the child"), parsed.command);
    }
    return parsed;
}

int List(const childtools::Folders& folders) {
    const std::vector<lexmoor::Child> children = childtools::ListChildren(folders);
    if (children.empty()) {
        std::cout << Say(ChildTools::tr("No child is listed: the program plays as one child."))
                  << "\n";
        return kDone;
    }
    int number = 0;
    for (const lexmoor::Child& child : children) {
        std::cout << ++number << ". " << packtools::TerminalText(child.name) << "  ("
                  << child.animal << ")\n";
    }
    return kDone;
}

// Handles the commands that write. main sends "list" elsewhere and Parse lets no unknown command
// through, so the last branch can only be "remove".
int Change(const Arguments& parsed, const childtools::Folders& folders) {
    const std::vector<std::string>& names = parsed.names;
    if (parsed.command == "add") {
        const lexmoor::Child child = childtools::AddChild(folders, names[0], parsed.animal);
        // An empty folder in the child returned means it was the first listed and took over the
        // files already there, which decides between the two messages.
        std::cout << Say(child.folder.empty()
                             ? ChildTools::tr("Added %1 (%2), who keeps the progress, nickname "
                                              "and learning record that were here")
                             : ChildTools::tr("Added %1 (%2), who starts at the first lesson"),
                         packtools::TerminalText(child.name), child.animal)
                  << "\n";
    } else if (parsed.command == "rename") {
        childtools::RenameChild(folders, names[0], names[1]);
        std::cout << Say(ChildTools::tr("Renamed %1 to %2"), packtools::TerminalText(names[0]),
                         packtools::TerminalText(names[1]))
                  << "\n";
    } else {
        // The list comes back ready to read, put together before the files went, since afterwards
        // there would be nothing left to describe.
        const std::vector<std::string> lost = childtools::RemoveChild(folders, names[0]);
        std::cout << Say(ChildTools::tr("Removed %1"), packtools::TerminalText(names[0])) << "\n";
        for (const std::string& what : lost)
            std::cout << "  " << Say(ChildTools::tr("deleted %1"), packtools::TerminalText(what))
                      << "\n";
    }
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first so that it is in place before anything is printed, usage errors included.
    packtools::FilterTerminalOutput();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // QCoreApplication keeps a reference to this count, so the variable has to live as long as the
    // application object. A count of 1 keeps Qt from taking options out of the command line.
    int qtArgumentCount = 1;  // the arguments are ours, not Qt's
    packtools::DropQtWarnings();
    QCoreApplication application(qtArgumentCount, argv);
    packtools::FollowTheLocale();
    // Help is recognised only in first place; "add -h" is an unknown option and ends with status
    // 2.
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        std::cout << Usage();
        return kDone;
    }
    const Arguments parsed = Parse(args);
    if (!parsed.error.empty()) return BadUsage(parsed.error);
    const std::optional<packtools::PackFolders> folders =
        packtools::OpenPackFolders(parsed.folder, packtools::SettingsOfThisProcess());
    if (!folders) return BadUsage(Say(ChildTools::tr("%1 is not a folder"), *parsed.folder));
    const childtools::Folders childFolders{folders->programFolder, folders->writeFolder()};
    try {
        // Listing comes before the test for a write refusal, so the children can be shown even
        // where nothing may be written.
        if (parsed.command == "list") return List(childFolders);
        // Thrown rather than printed here, so a refusal ends like any other failure, with the
        // tool's name in front and status 1.
        if (!folders->writeRefusal.empty()) throw lexmoor::Error(folders->writeRefusal);
        return Change(parsed, childFolders);
    } catch (const std::exception& e) {
        // Pushes out what was printed so far, so that it comes before the error when both streams
        // go to the same place.
        std::cout.flush();
        std::cerr << "lexmoor-child: " << e.what() << "\n";
        return kFailed;
    }
}
