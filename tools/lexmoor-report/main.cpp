// lexmoor-report: tells a parent what the learning record holds: the days
// played, the words seen, the quiz answers and the words to review.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>

#include "base/Error.h"
#include "lexmoor-report/Browser.h"
#include "lexmoor-report/HtmlReport.h"
#include "lexmoor-report/JsonReport.h"
#include "lexmoor-report/RecordLocation.h"
#include "lexmoor-report/TerminalReport.h"
#include "packtools/PackFolder.h"
#include "packtools/Terminal.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// As many words as a review lesson takes by default.
constexpr std::size_t kWordsToReview = 16;

constexpr const char* kUsage =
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
    "2 bad usage.\n";

enum class Output { Terminal, Json, Html, Open };

// The defaults describe a call without arguments: a terminal report on the default folder.
// htmlFile is filled only by --html.
struct Options {
    Output output = Output::Terminal;
    std::string htmlFile;
    std::optional<std::string> place;  // FOLDER or RECORD
};

// Returns the exit status, so that a caller can report and leave in one statement.
int BadUsage(const std::string& why) {
    std::cerr << "lexmoor-report: " << why << "\n\n" << kUsage;
    return kBadUsage;
}

// Empty when the arguments are a valid use; else why not.
std::string Parse(int argc, char** argv, Options& options) {
    // Kept apart from options.output, whose default could not tell "nothing chosen" from a choice.
    // As an example, "--html a.html packs" ends with Output::Html, htmlFile "a.html" and place
    // "packs".
    bool outputChosen = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Refuses any second choice, even the same one: "--json --json" is bad usage.
        const auto choose = [&](Output output) {
            if (outputChosen) return false;
            outputChosen = true;
            options.output = output;
            return true;
        };
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--json") {
            if (!choose(Output::Json)) return "one of --json, --html and --open at most";
        } else if (!optionsEnded && argument == "--open") {
            if (!choose(Output::Open)) return "one of --json, --html and --open at most";
        } else if (!optionsEnded && argument == "--html") {
            if (!choose(Output::Html)) return "one of --json, --html and --open at most";
            if (i + 1 >= argc) return "--html needs a FILE";
            // Stepping i past FILE keeps the loop from reading it again as the FOLDER or RECORD.
            options.htmlFile = argv[++i];
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            // A lone "-" does not get here, being one character long: it is taken as the place.
            return "unknown option " + argument;
        } else if (options.place) {
            return "one FOLDER or RECORD at most";
        } else {
            options.place = argument;
        }
    }
    return {};
}

// A named pipe or a device would be replaced by a regular file.
void WriteFile(const QString& path, const QByteArray& bytes) {
    // stat follows symbolic links, so the target's kind decides. A failing stat, as for a new
    // name, passes on to QSaveFile, which reports what is wrong.
    struct stat info {};
    if (stat(path.toLocal8Bit().constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw lexmoor::Error("Cannot write " + path.toStdString() +
                             ": it is no regular file. Give a regular file or a new name");
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so an error before
    // that leaves an existing page as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw lexmoor::Error("Cannot write " + path.toStdString() + ": " +
                             file.errorString().toStdString());
    }
}

QString OpenedPagePath() {
    const std::optional<std::string> folder =
        recordreport::ReportCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    if (!folder)
        throw lexmoor::Error("Neither XDG_CACHE_HOME nor HOME names a folder for the page");
    const QString path = QString::fromStdString(*folder);
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(path)) throw lexmoor::Error("Cannot make the folder " + *folder);
    return path + "report.html";
}

int Run(const Options& options) {
    std::string record;
    std::optional<std::string> folder = options.place;
    // An existing file is the RECORD, and clearing folder makes PackFolder fall back to the
    // default one. Anything else is treated as a FOLDER and checked there.
    if (options.place && QFileInfo(QString::fromStdString(*options.place)).isFile()) {
        record = *options.place;
        folder.reset();
    }
    const std::optional<std::string> appDir = packtools::PackFolder(folder);
    if (!appDir) return BadUsage(*folder + " is neither a folder nor a file");
    // Located even for a RECORD given: that lays the user's folder over the
    // program's, where the lessons a parent added are. Only the located
    // record must be one the program would use.
    try {
        const std::string located =
            recordreport::RecordPath(*appDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (record.empty()) record = located;
    } catch (const lexmoor::Error&) {
        if (record.empty()) throw;
    }

    // The report keeps a pointer to pack, so pack must outlive every use of the report.
    const recordreport::PackLookups pack(*appDir);
    recordreport::Report report;
    report.recordPath = record;
    // The time is taken once, so the facts are read for the same moment the report carries.
    report.now = QDateTime::currentMSecsSinceEpoch();
    report.facts =
        recordreport::ReadRecord(record, report.now, kWordsToReview, pack.listedTitles());
    report.pack = &pack;

    switch (options.output) {
        case Output::Terminal:
            recordreport::WriteTerminalReport(report, std::cout);
            break;
        case Output::Json:
            std::cout << recordreport::JsonReport(report).toStdString();
            break;
        case Output::Html:
            // The page is built in full before WriteFile is entered: an exception while building
            // it leaves FILE untouched.
            WriteFile(QString::fromStdString(options.htmlFile),
                      recordreport::HtmlReport(report, recordreport::ReadChartJs()));
            break;
        case Output::Open: {
            const QString page = OpenedPagePath();
            WriteFile(page, recordreport::HtmlReport(report, recordreport::ReadChartJs()));
            // The page is on disk before the browser is asked for it. If this throws, the page
            // stays, but its path is not printed.
            recordreport::OpenInBrowser(page.toStdString());
            std::cout << "The report is at " << page.toStdString() << "\n";
            break;
        }
    }
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments are ours, not Qt's.
    int qtArgumentCount = 1;
    // Qt keeps a reference to the count, so the variable has to live as long as the application.
    // With a count of 1 Qt sees just the program name.
    QCoreApplication application(qtArgumentCount, argv);
    packtools::DropQtWarnings();
    // Paths and names from records and packs reach the terminal only through
    // the tools' one filter: the error lines, the usage, the terminal report.
    // A JSON document on standard output is data for another program, and
    // stays as written.
    std::streambuf* const exactOutput = std::cout.rdbuf();
    packtools::FilterTerminalOutput();

    // Looked for ahead of Parse, so help wins over bad usage: "--json --open -h" prints the usage
    // and returns 0. After "--" a folder may be named "-h".
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") break;
        if (argument == "-h" || argument == "--help") {
            std::cout << kUsage;
            return kDone;
        }
    }
    Options options;
    if (const std::string why = Parse(argc, argv, options); !why.empty()) return BadUsage(why);
    // The mode is known only after Parse, and Run has printed nothing yet, so the whole document
    // goes through the one buffer.
    if (options.output == Output::Json) std::cout.rdbuf(exactOutput);
    try {
        return Run(options);
    } catch (const std::exception& e) {
        // Flushed first, so that output already written comes before the error line when both
        // streams share a terminal.
        std::cout.flush();
        std::cerr << "lexmoor-report: " << e.what() << "\n";
        return kFailed;
    }
}
