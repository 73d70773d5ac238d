// lexmoor-check: reads a lesson pack exactly as the program does and lists
// every problem a child would otherwise meet as an error box.

#include <malloc.h>

#include <QCoreApplication>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "check/CheckText.h"
#include "check/PackCheck.h"
#include "check/Report.h"
#include "lessondata/DataPaths.h"
#include "packtools/PackFolder.h"
#include "packtools/ProgressBar.h"
#include "packtools/Terminal.h"
#include "packtools/Translations.h"

namespace {

using packcheck::PackCheck;
using packtools::Say;

constexpr int kClean = 0;
constexpr int kProblems = 1;
constexpr int kBadUsage = 2;

// Smaller packs are checked before a bar would be worth drawing.
constexpr std::size_t kBarFromFiles = 300;

constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "PackCheck",
    "usage: lexmoor-check [--json] [FOLDER]\n"
    "\n"
    "Checks the Lexmoor lesson pack in FOLDER as the program reads it. Without FOLDER\n"
    "it checks what the program sees: the folder lexmoor-check stands in or, where\n"
    "that cannot be written (an installed program), the user's folder\n"
    "~/.local/share/lexmoor/ laid over it, and says which of the two each problem's\n"
    "file comes from. It reads the catalogue, every lesson, picture and\n"
    "sound, the progress file and the nickname file. Lists each problem with its\n"
    "file, line and the text of the box the program would show, then each lesson\n"
    "with its words and quizzes.\n"
    "\n"
    "  --json   print the same as one JSON document\n"
    "\n"
    "Exit status: 0 no problems, 1 problems found, 2 bad usage.\n");

std::string Usage() { return Say(PackCheck::tr(kUsage)); }

struct Options {
    bool json = false;
    std::optional<std::string> folder;
};

// The checker writes nothing, so whose folder it is does not matter.
packtools::FolderSettings ReadingOnly() {
    packtools::FolderSettings settings = packtools::SettingsOfThisProcess();
    settings.packageFiles = nullptr;
    return settings;
}

int BadUsage(const std::string& why) {
    std::cerr << "lexmoor-check: " << why << "\n\n" << Usage();
    return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // Thousands of pictures of up to a megabyte are decoded one after another
    // on worker threads: left to itself, malloc maps, zeroes and hands back
    // the memory of each anew, which cost a fifth of a large pack's check.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // The arguments are ours, not Qt's.
    int qtArgumentCount = 1;
    QCoreApplication application(qtArgumentCount, argv);
    packtools::DropQtWarnings();
    packtools::FollowTheLocale();
    // Names from the pack never act on the terminal.
    packtools::FilterTerminalOutput();

    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "-h" || argument == "--help")) {
            std::cout << Usage();
            return kClean;
        } else if (!optionsEnded && argument == "--json") {
            options.json = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return BadUsage(Say(PackCheck::tr("unknown option %1"), argument));
        } else if (options.folder) {
            return BadUsage(Say(PackCheck::tr("one FOLDER at most")));
        } else {
            options.folder = argument;
        }
    }
    const std::optional<packtools::PackFolders> folders =
        packtools::OpenPackFolders(options.folder, ReadingOnly());
    if (!folders) return BadUsage(Say(PackCheck::tr("%1 is not a folder"), *options.folder));
    const std::string& appDir = folders->programFolder;
    // The pack is read once, start to end: its folders' real paths need
    // resolving only once.
    lexmoor::KeepFolderRealPaths(true);

    std::optional<packtools::ProgressBar> bar;
    const packcheck::CheckProgress progress{[&bar](std::size_t files) {
                                                bar.emplace(Say(PackCheck::tr("Checking")), files,
                                                            kBarFromFiles);
                                            },
                                            [&bar] { bar->advance(); }};
    const packcheck::PackReport report = packcheck::CheckPack(appDir, progress);
    bar.reset();

    if (options.json) {
        packcheck::PrintJson(std::cout, appDir, report);
    } else {
        packcheck::PrintText(std::cout, appDir, report);
    }
    std::cout.flush();
    return report.problems.empty() ? kClean : kProblems;
}
