/*
 * Prints a finished PackReport, either as text for a terminal or as one JSON document. Both
 * printers walk the same problems and lessons, and both look up a problem's folder while printing,
 * so their output depends on the disk at that moment as well as on the report. The text printer
 * adds up the words as it lists the lessons and hands the sum to Verdict for the closing line.
 * Nothing is kept between calls.
 */
#include "check/Report.h"

#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <exception>

#include "check/CheckText.h"
#include "lessondata/DataFolders.h"
#include "lessondata/DataPaths.h"
#include "packtools/LessonFacts.h"
#include "packtools/Terminal.h"

namespace packcheck {

namespace {

using packtools::Count;
using packtools::QuizText;
using packtools::TerminalText;

// Text that is not UTF-8 (a file name from the file system) gets the
// replacement character.
QString Utf8(const std::string& text) {
    // The explicit length keeps a zero byte inside the text from cutting it short.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The caller decides what counts as absent, so an empty string and null can differ: a listed
// lesson with an empty title gives "", one that is not listed gives null.
QJsonValue Utf8OrNull(bool present, const std::string& text) {
    return present ? QJsonValue(Utf8(text)) : QJsonValue(QJsonValue::Null);
}

// The folder a problem's file is read from, as the program would read it:
// with the user's folder laid over the program folder, either of the two.
// Empty when it is in neither, or the path itself is what is wrong.
std::string FolderOf(const std::string& appDir, const std::string& file) {
    // A path the lookup rejects with an exception gets the same empty answer as a missing file, so
    // one bad name cannot stop the whole report.
    try {
        const lexmoor::FoundDataFile found = lexmoor::FindDataFile(appDir, file);
        struct stat info {};
        // lstat looks at the name itself, so a symbolic link counts as present even when its
        // target is gone.
        return lstat((found.folder + found.relative).c_str(), &info) == 0 ? found.folder
                                                                          : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

QJsonValue FolderJson(const std::string& folder) { return Utf8OrNull(!folder.empty(), folder); }

bool UserFolderLaidOver(const std::string& appDir) {
    return lexmoor::ReadFolders(appDir).size() > 1;
}

}  // namespace

std::string Verdict(const PackReport& report, std::size_t words) {
    const std::string counted =
        Say(PackCheck::tr("%1, %2, %3 checked"),
            Count(report.lessons.size(), PackCheck::tr("%1 lesson"), PackCheck::tr("%1 lessons")),
            packtools::WordCount(words),
            Count(report.files, PackCheck::tr("%1 file"), PackCheck::tr("%1 files")));
    // The lesson count includes lessons that cannot be opened, while `words` as PrintText sums it
    // leaves them out. One problem among 2 lessons, 30 words and 40 files reads "2 lessons, 30
    // words, 40 files checked: 1 problem."
    if (report.problems.empty())
        return Say(PackCheck::tr("%1: no problems, every lesson will open."), counted);
    return Say(
        PackCheck::tr("%1: %2."), counted,
        Count(report.problems.size(), PackCheck::tr("%1 problem"), PackCheck::tr("%1 problems")));
}

std::string FolderOfFile(const std::string& appDir, const std::string& file) {
    return FolderOf(appDir, file);
}

void PrintText(std::ostream& out, const std::string& appDir, const PackReport& report) {
    // The folder is named beside each problem only when two are in play; with a single one the
    // heading has said it already, and the lookup is skipped.
    const bool overlaid = UserFolderLaidOver(appDir);
    if (overlaid) {
        out << Say(PackCheck::tr("Checking the lesson pack in %1 with the user's folder %2 laid "
                                 "over it"),
                   TerminalText(appDir), TerminalText(lexmoor::ReadFolders(appDir).front()));
    } else {
        out << Say(PackCheck::tr("Checking the lesson pack in %1"), TerminalText(appDir));
    }
    out << "\n\n";
    if (!report.problems.empty()) {
        out << Say(PackCheck::tr("Problems:")) << "\n";
        for (const Problem& problem : report.problems) {
            // Which of the two folders holds the file is what a parent needs
            // to find it.
            const std::string folder = overlaid ? FolderOf(appDir, problem.file) : std::string();
            out << TerminalText(problem.file);
            if (problem.line > 0) out << ':' << problem.line;
            out << ": ";
            // A problem without a box shows its gloss bare, as "file: gloss"; one with a box reads
            // "file:12: text  (gloss)".
            if (problem.text.empty()) {
                out << TerminalText(problem.gloss);
            } else {
                out << TerminalText(problem.text) << "  (" << TerminalText(problem.gloss) << ")";
            }
            if (!folder.empty())
                out << "  [" << Say(PackCheck::tr("in %1"), TerminalText(folder)) << "]";
            out << '\n';
        }
        out << '\n';
    }
    out << Say(PackCheck::tr("Lessons:")) << "\n";
    std::size_t words = 0;
    for (const LessonSummary& lesson : report.lessons) {
        out << "  "
            << (lesson.listed ? TerminalText(lesson.title)
                              : Say(PackCheck::tr("(not in the home list)")))
            << "  " << (lesson.file.empty() ? "?" : TerminalText(lesson.file)) << "  ";
        // The -1 of a lesson that cannot be opened has to be caught before the casts below, which
        // would turn it into a huge unsigned number.
        if (lesson.words < 0) {
            out << Say(PackCheck::tr("cannot be opened")) << "\n";
            continue;
        }
        words += static_cast<std::size_t>(lesson.words);
        out << packtools::WordCount(static_cast<std::size_t>(lesson.words)) << ", "
            << QuizText(lesson.quizzesAfter) << '\n';
    }
    if (report.lessons.empty()) out << "  " << Say(PackCheck::tr("(none)")) << "\n";
    out << '\n' << Verdict(report, words) << '\n';
}

void PrintJson(std::ostream& out, const std::string& appDir, const PackReport& report) {
    QJsonArray problems;
    // Unlike the text, the JSON looks up the folder of every problem, overlaid or not, and gives
    // null for a missing folder, line or box text.
    for (const Problem& problem : report.problems) {
        problems.append(QJsonObject{
            {"file", Utf8(problem.file)},
            {"folder", FolderJson(FolderOf(appDir, problem.file))},
            {"line", problem.line > 0 ? QJsonValue(problem.line) : QJsonValue(QJsonValue::Null)},
            {"text", Utf8OrNull(!problem.text.empty(), problem.text)},
            {"gloss", Utf8(problem.gloss)}});
    }
    QJsonArray lessons;
    for (const LessonSummary& lesson : report.lessons) {
        QJsonArray quizzesAfter;
        for (const int32_t word : lesson.quizzesAfter) quizzesAfter.append(word);
        // An unlisted lesson of 12 words with quizzes after 6 and 12 becomes title null, words 12,
        // quizzesAfter [6, 12].
        lessons.append(QJsonObject{
            {"title", Utf8OrNull(lesson.listed, lesson.title)},
            {"file", Utf8OrNull(!lesson.file.empty(), lesson.file)},
            {"words", lesson.words < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(lesson.words)},
            {"quizzesAfter", quizzesAfter}});
    }
    QJsonArray folders;
    for (const std::string& folder : lexmoor::ReadFolders(appDir)) folders.append(Utf8(folder));
    // The cast is needed because QJsonValue has no constructor for std::size_t and the conversion
    // would be ambiguous.
    const QJsonObject document{{"folder", Utf8(appDir)},
                               {"readFrom", folders},
                               {"clean", report.problems.empty()},
                               {"files", static_cast<qint64>(report.files)},
                               {"problems", problems},
                               {"lessons", lessons}};
    // The indented form ends with a line break of its own, so none is added.
    out << QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace packcheck
