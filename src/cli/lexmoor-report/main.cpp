// lexmoor-report: tells a parent what the learning record holds: the days
// played, the words seen, the quiz answers and the words to review.

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <exception>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>

#include "base/Error.h"
#include "packtools/PackFolder.h"
#include "packtools/Terminal.h"
#include "packtools/Translations.h"
#include "report/HtmlReport.h"
#include "report/JsonReport.h"
#include "report/ReportPage.h"
#include "report/ReportText.h"
#include "report/TerminalReport.h"

namespace {

using packtools::Say;
using recordreport::RecordReport;

// The last lines of the usage text give these numbers to the user; keep the two in step.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// As many words as a review lesson takes by default.
constexpr std::size_t kWordsToReview = 16;

constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "RecordReport",
    "usage: lexmoor-report [--json | --html FILE | --open] [FOLDER | RECORD]\n"
    "\n"
    "Reads the learning record the program keeps (learning.sqlite, beside the\n"
    "progress file) without changing it, and tells what a child did: the days\n"
    "played and the minutes of each of the last 14 days, the words seen, the quiz\n"
    "questions asked and how many were right at the first answer, and the words\n"
    "to review (missed at the first answer most often lately).\n"
    "\n"
    "  --json       print one JSON document instead\n"
    "  --html FILE  write a web page with charts and the pictures of the words to\n"
    "               review; it needs nothing beside it. FILE is a regular file or\n"
    "               a new name\n"
    "  --open       write that page into ~/.cache/lexmoor and open it in the\n"
    "               browser\n"
    "\n"
    "FOLDER is the program folder (default: the folder lexmoor-report stands in);\n"
    "RECORD is a learning.sqlite file, read with the lessons of that default folder.\n"
    "Exit status: 0 done, 1 failed (also when the browser could not be started),\n"
    "2 bad usage.\n");

std::string Usage() { return Say(RecordReport::tr(kUsage)); }

enum class Output { Terminal, Json, Html, Open };

struct Options {
    Output output = Output::Terminal;
    // Set by --html alone; Run reads it for Output::Html and nowhere else.
    std::string htmlFile;
    std::optional<std::string> place;  // FOLDER or RECORD
};

// Serves main for arguments Parse refuses, and Run for a place that is neither a folder nor a
// file.
int BadUsage(const std::string& why) {
    std::cerr << "lexmoor-report: " << why << "\n\n" << Usage();
    return kBadUsage;
}

// Shared by the three options that choose an output, so that a clash reads the same whichever
// comes second.
std::string OneOutput() {
    return Say(RecordReport::tr("one of --json, --html and --open at most"));
}

// Empty when the arguments are a valid use; else why not.
std::string Parse(int argc, char** argv, Options& options) {
    bool outputChosen = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Takes the first output and refuses a second one, even the same again: "--json --json" is
        // an error.
        const auto choose = [&](Output output) {
            if (outputChosen) return false;
            outputChosen = true;
            options.output = output;
            return true;
        };
        // After "--" a FOLDER or RECORD may have a name that starts with a dash.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--json") {
            if (!choose(Output::Json)) return OneOutput();
        } else if (!optionsEnded && argument == "--open") {
            if (!choose(Output::Open)) return OneOutput();
        } else if (!optionsEnded && argument == "--html") {
            if (!choose(Output::Html)) return OneOutput();
            if (i + 1 >= argc) return Say(RecordReport::tr("--html needs a FILE"));
            // The next argument is the file name even when it looks like an option: "--html
            // --json" writes a page named "--json". The exceptions are -h and --help, which main
            // looks for before Parse runs.
            options.htmlFile = argv[++i];
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            // A lone "-" gets past this test and is taken as the place.
            return Say(RecordReport::tr("unknown option %1"), argument);
        } else if (options.place) {
            return Say(RecordReport::tr("one FOLDER or RECORD at most"));
        } else {
            options.place = argument;
        }
    }
    return {};
}

// Finds the record and the program folder, loads the report and writes it in the chosen form. A
// bad place is returned as kBadUsage; failures thrown on the way go up to main, which turns them
// into kFailed.
int Run(const Options& options) {
    std::optional<std::string> record;
    std::optional<std::string> folder = options.place;
    // A regular file is taken as the record, and the folder is cleared so that PackFolder falls
    // back to its default. For "kid/learning.sqlite" the lessons come from that default folder,
    // not from "kid". Anything else is left for PackFolder to judge as a folder.
    if (options.place && QFileInfo(QString::fromStdString(*options.place)).isFile()) {
        record = *options.place;
        folder.reset();
    }
    // The message below reads *folder, so this relies on PackFolder returning none only for a
    // folder that was named.
    const std::optional<std::string> appDir = packtools::PackFolder(folder);
    if (!appDir)
        return BadUsage(Say(RecordReport::tr("%1 is neither a folder nor a file"), *folder));
    // The clock is read once, here, and handed in. The report is a reference obtained from loaded,
    // so loaded has to stay alive until the output is written.
    const recordreport::LoadedReport loaded(*appDir, record, QDateTime::currentMSecsSinceEpoch(),
                                            kWordsToReview);
    const recordreport::Report& report = loaded.report();

    // There is no default case, so a compiler that checks switches over enums can point out a new
    // Output value that is not handled.
    switch (options.output) {
        case Output::Terminal:
            recordreport::WriteTerminalReport(report, std::cout);
            break;
        case Output::Json:
            std::cout << recordreport::JsonReport(report).toStdString();
            break;
        case Output::Html:
            recordreport::WritePageFile(
                QString::fromStdString(options.htmlFile),
                recordreport::HtmlReport(report, recordreport::ReadChartJs()));
            break;
        case Output::Open: {
            // The path is printed after the call returns; if it throws, main reports the error and
            // this line is not printed.
            const std::string page = recordreport::OpenReportPage(report);
            std::cout << Say(RecordReport::tr("The report is at %1"), page) << "\n";
            break;
        }
    }
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments are ours, not Qt's.
    int qtArgumentCount = 1;
    QCoreApplication application(qtArgumentCount, argv);
    packtools::DropQtWarnings();
    packtools::FollowTheLocale();
    // Paths and names from records and packs reach the terminal only through
    // the tools' one filter: the error lines, the usage, the terminal report.
    // A JSON document on standard output is data for another program, and
    // stays as written.
    std::streambuf* const exactOutput = std::cout.rdbuf();
    packtools::FilterTerminalOutput();

    // Help is looked for before Parse, so it wins over wrong arguments: "--bogus --help" prints
    // the usage with status 0. The search ends at "--", after which "--help" is a plain name.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") break;
        if (argument == "-h" || argument == "--help") {
            std::cout << Usage();
            return kDone;
        }
    }
    Options options;
    // Parse fills options as it goes, so they may be half set when it gives a reason; they are
    // used only when it gives none.
    if (const std::string why = Parse(argc, argv, options); !why.empty()) return BadUsage(why);
    // This waits for Parse because options.output is not final before. Standard error keeps its
    // filter.
    if (options.output == Output::Json) std::cout.rdbuf(exactOutput);
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "lexmoor-report: " << e.what() << "\n";
        return kFailed;
    }
}
