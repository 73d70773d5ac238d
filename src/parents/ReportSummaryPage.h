#pragma once

#include <string>
#include <vector>

#include "parents/Engine.h"
#include "parents/Pack.h"
#include "parents/Page.h"
#include "report/Report.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace parents {

// 学习报告: the short summary lexmoor-report gives on a terminal (the days
// played and the minutes of the last 14 days, the words seen, the questions
// asked and the share right at the first answer, the words to review), and
// the full page opened in the browser as lexmoor-report --open does.
class ReportSummaryPage : public Page {
    Q_OBJECT

public:
    ReportSummaryPage(Engine& engine, const Pack& pack, QWidget* parent = nullptr);

    // Reads the record again.
    void refresh();
    QLabel* summary() const { return summary_; }

signals:
    void shown();

private:
    struct ToReview {
        std::string word;
        std::string lesson;
        int64_t missed = 0;
    };
    struct Summary {
        bool empty = true;
        std::vector<recordreport::DayFacts> days;
        recordreport::Totals totals;
        std::vector<ToReview> review;
    };
    void show(Outcome<Summary> outcome);
    void openInBrowser();

    Engine& engine_;
    const Pack& pack_;
    QLabel* summary_;
    QTableWidget* days_;
    QLabel* reviewHeading_;
    QListWidget* review_;
    QLabel* state_;
    QPushButton* open_;
    QPushButton* back_;
};

}  // namespace parents
