/*
 * Sums up the learning record on one page and opens the full report in the browser. refresh()
 * empties the widgets and has the engine load the record and boil it down to a Summary; show()
 * then fills the table, the text and the word list from it, or says why there is nothing to fill
 * them with. The constructor reads nothing, so the page stays blank until refresh() is called. The
 * browser job loads the record anew instead of reusing the summary, so its page can hold newer
 * facts.
 */
#include "parents/ReportSummaryPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "parents/WindowLook.h"
#include "report/ReportPage.h"

namespace parents {

namespace {

// As many words as the terminal report lists to review.
constexpr std::size_t kWordsToReview = 16;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Enabled is the only flag set, so a cell looks normal but can be neither selected nor edited. The
// table owns the item once setItem() has taken it.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// The engine and the pack are kept by reference and must outlive the page. The widgets start
// without a parent and get one when the outermost layout is installed on the page.
ReportSummaryPage::ReportSummaryPage(Engine& engine, const Pack& pack, QWidget* parent)
    : Page(parent), engine_(engine), pack_(pack) {
    auto* heading = new QLabel("学习报告");
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);
    summary_ = SayingLabel();
    summary_->setObjectName("summary");
    // The five columns have the order in which show() fills cells 0 to 4; change both together.
    days_ = new QTableWidget(0, 5);
    days_->setAccessibleName("最近每天");
    days_->setHorizontalHeaderLabels({"日期", "分钟", "看的单词", "测验题", "第一次答对"});
    days_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    days_->verticalHeader()->hide();
    days_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    reviewHeading_ = new QLabel(
        QString("要复习的单词（最近 %1 天第一次答错最多的）").arg(recordreport::kRecentDays));
    review_ = new QListWidget;
    review_->setAccessibleName("要复习的单词");
    reviewHeading_->setBuddy(review_);
    state_ = SayingLabel();
    open_ = Button("在浏览器中打开完整报告");
    back_ = Button("返回");

    auto* lists = new QHBoxLayout;
    lists->addWidget(days_, 3);
    auto* reviewColumn = new QVBoxLayout;
    reviewColumn->addWidget(reviewHeading_);
    reviewColumn->addWidget(review_, 1);
    lists->addLayout(reviewColumn, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(state_, 1);
    buttons->addWidget(open_);
    buttons->addWidget(back_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(summary_);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    setFocusProxy(back_);
    connect(open_, &QPushButton::clicked, this, &ReportSummaryPage::openInBrowser);
    connect(back_, &QPushButton::clicked, this, &ReportSummaryPage::left);
}

// Emptying the review list matters here, as show() only appends to it.
void ReportSummaryPage::refresh() {
    summary_->setText("正在读取学习记录……");
    days_->setRowCount(0);
    review_->clear();
    state_->clear();
    // The job gets its own copy of the path, so it need not reach into the page from the engine's
    // thread.
    const std::string appDir = pack_.folders.appDir;
    engine_.run<Summary>(
        this,
        [appDir](const lessonmaker::CancelFlag&) {
            const recordreport::LoadedReport loaded(
                appDir, std::nullopt, QDateTime::currentMSecsSinceEpoch(), kWordsToReview);
            const recordreport::Report& report = loaded.report();
            Summary summary;
            // An empty record returns at once with default totals and no days; show() tests this
            // flag before it reads the rest.
            summary.empty = report.facts.empty;
            if (summary.empty) return summary;
            summary.days = recordreport::RecentDays(report);
            summary.totals = recordreport::TotalsOf(report.facts);
            for (const recordreport::WordFacts& word : report.facts.toReview) {
                summary.review.push_back(
                    {word.word, recordreport::LessonLabel(word.lesson), word.missedLately});
            }
            return summary;
        },
        [this](Outcome<Summary> outcome) { show(std::move(outcome)); });
}

// Takes three cases: a failed load shows its error, an empty record shows a hint, and anything
// else fills the page. shown() is emitted in each of them, so a listener also learns of a failure.
void ReportSummaryPage::show(Outcome<Summary> outcome) {
    open_->setEnabled(outcome.value && !outcome.value->empty);
    if (!outcome.value || outcome.value->empty) {
        summary_->setText(outcome.value ? "还没有学习记录：孩子学习的时候，程序会把看过的单词和"
                                          "测验的回答记下来。"
                                        : Text(outcome.error));
        emit shown();
        return;
    }
    const Summary& summary = *outcome.value;
    int played = 0;
    double minutes = 0;
    days_->setRowCount(static_cast<int>(summary.days.size()));
    for (std::size_t i = 0; i < summary.days.size(); ++i) {
        const recordreport::DayFacts& day = summary.days[i];
        // The sum is compared before the choice is made: 0 words and 3 questions give 3 > 0, a day
        // played. A day with neither is not counted, though its minutes still go into the total.
        played += day.wordsSeen + day.asked > 0 ? 1 : 0;
        // Minutes are added unrounded and rounded once at the end, so the total can differ from
        // the sum of the column: three days of 0.4 show as 0 each but add up to 1.2, shown as 1.
        minutes += day.minutes;
        const int row = static_cast<int>(i);
        days_->setItem(row, 0, Cell(Text(day.date)));
        days_->setItem(row, 1, Cell(QString::number(std::lround(day.minutes))));
        days_->setItem(row, 2, Cell(QString::number(day.wordsSeen)));
        days_->setItem(row, 3, Cell(QString::number(day.asked)));
        days_->setItem(row, 4, Cell(QString::number(day.rightFirst)));
    }
    const recordreport::Totals& totals = summary.totals;
    // Each arg() fills the lowest number still left, so the values must stay in the order %1 to
    // %8. The percent sign after %8 is plain text.
    summary_->setText(
        QString("最近 %1 天里玩了 %2 天，一共 %3 分钟。\n"
                "看过 %4 个不同的单词，一共看了 %5 次。\n"
                "测验一共问了 %6 道题，第一次就答对 %7 道（%8%）。")
            .arg(recordreport::kRecentDays)
            .arg(played)
            .arg(std::lround(minutes))
            .arg(totals.differentWords)
            .arg(totals.timesSeen)
            .arg(totals.asked)
            .arg(totals.rightFirst)
            .arg(std::lround(recordreport::PercentRight(totals.rightFirst, totals.asked))));
    int number = 0;
    for (const ToReview& word : summary.review) {
        // All four texts go into one arg() call, which replaces them in a single pass: a word or
        // lesson name that itself contains "%4" stays as it is.
        const QString line = QString("%1. %2　（%3）　答错 %4 次")
                                 .arg(QString::number(++number), Text(word.word), Text(word.lesson),
                                      QString::number(word.missed));
        // Naming the list as parent appends the item and hands over its ownership.
        auto* item = new QListWidgetItem(line, review_);
        item->setData(Qt::AccessibleTextRole, line);
    }
    if (summary.review.empty()) new QListWidgetItem("没有：最近没有第一次就答错的单词。", review_);
    emit shown();
}

// The button is off while the job runs, so a second click cannot queue another report; it comes
// back on success and on failure alike.
void ReportSummaryPage::openInBrowser() {
    open_->setEnabled(false);
    state_->setText("正在打开浏览器……");
    const std::string appDir = pack_.folders.appDir;
    engine_.run<std::string>(
        this,
        [appDir](const lessonmaker::CancelFlag&) {
            const recordreport::LoadedReport loaded(
                appDir, std::nullopt, QDateTime::currentMSecsSinceEpoch(), kWordsToReview);
            return recordreport::OpenReportPage(loaded.report());
        },
        [this](Outcome<std::string> outcome) {
            open_->setEnabled(true);
            state_->setText(
                outcome.value
                    ? QString("完整报告已在浏览器中打开（%1）。").arg(Text(*outcome.value))
                    : Text(outcome.error));
        });
}

}  // namespace parents
