/*
 * Prints the report as plain text to a stream the caller owns. A heading with the record's path
 * comes first, and an empty record ends the report there with a short notice. Otherwise the recent
 * days, the totals and the words to review follow, each from its own helper. The figures come from
 * RecentDays, TotalsOf and PercentRight; the helpers only count, round and lay out.
 */
#include "report/TerminalReport.h"

#include <cmath>
#include <iomanip>

#include "packtools/Terminal.h"

namespace recordreport {

namespace {

using packtools::TerminalText;

// Halves go away from zero, so 2.5 becomes 3.
long Rounded(double value) { return std::lround(value); }

void WriteDays(const Report& report, std::ostream& out) {
    const std::vector<DayFacts> days = RecentDays(report);
    int played = 0;
    // The sum is taken before the comparison, so a day with minutes but no words or questions does
    // not count as played.
    for (const DayFacts& day : days) played += day.wordsSeen + day.asked > 0 ? 1 : 0;
    out << "最近 " << kRecentDays << " 天玩了 " << played << " 天 / played on " << played
        << " of the last " << kRecentDays << " days\n"
        << "  日期 date     分钟 minutes  单词 words  题 questions  答对 right first\n";
    for (const DayFacts& day : days) {
        // A width holds for the next value only, so each column sets its own; the date needs none,
        // having a fixed length.
        out << "  " << day.date << std::setw(10) << Rounded(day.minutes) << std::setw(12)
            << day.wordsSeen << std::setw(14) << day.asked << std::setw(17) << day.rightFirst
            << "\n";
    }
}

void WriteTotals(const Totals& totals, std::ostream& out) {
    out << "\n总计 / in all\n"
        << "  看过的单词 words seen: " << totals.differentWords << " 个 different words, "
        << totals.timesSeen << " 次 times shown\n"
        << "  测验题 quiz questions asked: " << totals.asked << "\n"
        << "  第一次就答对 right at the first answer: " << totals.rightFirst << " ("
        << Rounded(PercentRight(totals.rightFirst, totals.asked)) << "%)\n";
}

void WriteToReview(const Report& report, std::ostream& out) {
    const std::vector<WordFacts>& words = report.facts.toReview;
    out << "\n要复习的单词 / words to review (最近 " << kRecentDays
        << " 天第一次答错最多 / most often missed at the first answer lately)\n";
    if (words.empty()) {
        out << "  没有 / none: no word was missed at the first answer lately\n";
        return;
    }
    int number = 0;
    for (const WordFacts& word : words) {
        // The word and the lesson label hold text from outside the program, so both pass through
        // TerminalText before they reach the terminal.
        out << "  " << ++number << ". " << TerminalText(word.word) << "  ("
            << TerminalText(LessonLabel(word.lesson)) << ")  答错 missed " << word.missedLately
            << " 次 times\n";
    }
    out << "  lexmoor-lesson review 把它们做成一课 / makes a lesson of them\n";
}

}  // namespace

void WriteTerminalReport(const Report& report, std::ostream& out) {
    out << "Lexmoor 学习报告 / learning report\n"
        << "记录 record: " << TerminalText(report.recordPath) << "\n\n";
    if (report.facts.empty) {
        out << "还没有学习记录 / no learning record yet: the program writes it while a child "
               "plays.\n";
        return;
    }
    WriteDays(report, out);
    WriteTotals(TotalsOf(report.facts), out);
    WriteToReview(report, out);
}

}  // namespace recordreport
