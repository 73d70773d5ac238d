/*
 * Writes a finished PackReport to a stream, either as text for people or as one JSON document.
 * Both forms walk the problems first and the lessons second, and neither changes the report. They
 * read the same marks for missing values: a line number of 0 or less, an empty text or file, a
 * negative word count, or a lesson not listed. The text form leaves these out or words them, while
 * the JSON form writes null.
 */
#include "lexmoor-check/Report.h"

#include <QString>
#include <cstdio>

#include "packtools/LessonFacts.h"
#include "packtools/Terminal.h"

namespace packcheck {

namespace {

using packtools::Count;
using packtools::OneLine;
using packtools::QuizText;

// A JSON string. Text that is not UTF-8 (a file name from the file system)
// gets the replacement character.
std::string Json(const std::string& text) {
    // The round trip through QString turns invalid bytes into U+FFFD, so the loop below sees only
    // valid UTF-8.
    const std::string utf8 =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString();
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // Bytes of 0x80 and above belong to multi-byte characters and pass through unescaped.
            // The cast to unsigned matters where char is signed: 0xC3 would be negative there and
            // be taken for a control character.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

void PrintText(std::ostream& out, const std::string& appDir, const PackReport& report) {
    out << "Checking the lesson pack in " << OneLine(appDir) << "\n\n";
    if (!report.problems.empty()) {
        out << "Problems:\n";
        for (const Problem& problem : report.problems) {
            out << OneLine(problem.file);
            if (problem.line > 0) out << ':' << problem.line;
            out << ": ";
            if (problem.text.empty()) {
                out << OneLine(problem.gloss) << '\n';
            } else {
                out << OneLine(problem.text) << "  (" << OneLine(problem.gloss) << ")\n";
            }
        }
        out << '\n';
    }
    out << "Lessons:\n";
    std::size_t words = 0;
    for (const LessonSummary& lesson : report.lessons) {
        out << "  " << (lesson.listed ? OneLine(lesson.title) : "(not in the home list)") << "  "
            << (lesson.file.empty() ? "?" : OneLine(lesson.file)) << "  ";
        // A negative count marks a lesson that could not be opened. It must be skipped before the
        // cast below, which would turn -1 into a huge total. The lesson still counts in the
        // closing line.
        if (lesson.words < 0) {
            out << "cannot be opened\n";
            continue;
        }
        words += static_cast<std::size_t>(lesson.words);
        out << Count(static_cast<std::size_t>(lesson.words), "word", "words") << ", "
            << QuizText(lesson.quizzesAfter) << '\n';
    }
    if (report.lessons.empty()) out << "  (none)\n";
    out << '\n'
        << Count(report.lessons.size(), "lesson", "lessons") << ", "
        << Count(words, "word", "words") << ", " << Count(report.files, "file", "files")
        << " checked: ";
    if (report.problems.empty()) {
        out << "no problems, every lesson will open.\n";
    } else {
        out << Count(report.problems.size(), "problem", "problems") << ".\n";
    }
}

void PrintJson(std::ostream& out, const std::string& appDir, const PackReport& report) {
    out << "{\n  \"folder\": " << Json(appDir)
        << ",\n  \"clean\": " << (report.problems.empty() ? "true" : "false")
        << ",\n  \"files\": " << report.files << ",\n  \"problems\": [";
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        const Problem& problem = report.problems[i];
        // The comma goes before each element but the first, since JSON allows none after the last.
        out << (i ? "," : "") << "\n    {\"file\": " << Json(problem.file)
            << ", \"line\": " << (problem.line > 0 ? std::to_string(problem.line) : "null")
            << ", \"text\": " << (problem.text.empty() ? "null" : Json(problem.text))
            << ", \"gloss\": " << Json(problem.gloss) << "}";
    }
    // An empty list closes on the same line as "[]"; otherwise the bracket gets a line of its own.
    out << (report.problems.empty() ? "]" : "\n  ]") << ",\n  \"lessons\": [";
    for (std::size_t i = 0; i < report.lessons.size(); ++i) {
        const LessonSummary& lesson = report.lessons[i];
        out << (i ? "," : "")
            << "\n    {\"title\": " << (lesson.listed ? Json(lesson.title) : "null")
            << ", \"file\": " << (lesson.file.empty() ? "null" : Json(lesson.file))
            << ", \"words\": " << (lesson.words < 0 ? "null" : std::to_string(lesson.words))
            << ", \"quizzesAfter\": [";
        for (std::size_t q = 0; q < lesson.quizzesAfter.size(); ++q) {
            out << (q ? ", " : "") << lesson.quizzesAfter[q];
        }
        out << "]}";
    }
    out << (report.lessons.empty() ? "]" : "\n  ]") << "\n}\n";
}

}  // namespace packcheck
