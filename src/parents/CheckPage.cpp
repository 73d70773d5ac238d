/*
 * Runs the pack checker on the engine's thread and shows its verdict with one list row per
 * problem. run() makes a fresh ProgressCounts, which the job writes to and a timer on the window's
 * thread reads to move the bar. counts_ also marks a check as under way: run() does nothing while
 * it is set, and show() clears it when the outcome comes back, failed or not. The job hands over
 * finished text and touches no widget; the page is changed only on the window's thread.
 */
#include "parents/CheckPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "check/PackCheck.h"
#include "check/Report.h"
#include "lessondata/DataPaths.h"
#include "parents/WindowLook.h"

namespace parents {

namespace {

constexpr int kProgressEveryMs = 100;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Builds one row's text from up to four labelled parts. A line number of 0 or less is left out,
// and so are an empty folder and an empty text. Each part is filled in by itself and then
// appended, and file and gloss go in through one arg() call, so a %1 inside a file name is not
// taken for a place to fill.
QString Shown(const std::string& appDir, const packcheck::Problem& problem) {
    QString where = Text(problem.file);
    if (problem.line > 0) where += QString(" 第 %1 行").arg(problem.line);
    const std::string folder = packcheck::FolderOfFile(appDir, problem.file);
    if (!folder.empty()) where += QString("（在 %1）").arg(Text(folder));
    QString shown = QString("文件：%1\n问题：%2").arg(where, Text(problem.gloss));
    if (!problem.text.empty()) shown += QString("\n孩子会看到：%1").arg(Text(problem.text));
    return shown + QString("\n怎么办：%1").arg(Text(packcheck::WhatToDo(problem.fix)));
}

}  // namespace

CheckPage::CheckPage(Engine& engine, const Pack& pack, QWidget* parent)
    : Page(parent), engine_(engine), pack_(pack) {
    auto* heading = new QLabel("检查课程：像孩子的程序那样打开每一课、每张图片和每个声音");
    verdict_ = SayingLabel();
    QFont big = verdict_->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    verdict_->setFont(big);
    problems_ = new QListWidget;
    problems_->setObjectName("problems");
    problems_->setAccessibleName("问题");
    problems_->setWordWrap(true);
    problems_->setAlternatingRowColors(true);
    progress_ = new QProgressBar;
    progress_->setAccessibleName("进度");
    again_ = Button("再检查一次");
    back_ = Button("返回");
    progressClock_ = new QTimer(this);
    progressClock_->setInterval(kProgressEveryMs);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addStretch();
    buttons->addWidget(again_);
    buttons->addWidget(back_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(verdict_);
    layout->addWidget(problems_, 1);
    // Takes the room of the list while there is none.
    layout->addStretch();
    layout->addLayout(buttons);

    setFocusProxy(back_);
    connect(again_, &QPushButton::clicked, this, &CheckPage::run);
    connect(back_, &QPushButton::clicked, this, &CheckPage::left);
    connect(progressClock_, &QTimer::timeout, this, [this] {
        // A tick may find no check running, and then there is nothing to read. The maximum is kept
        // at 1 or more because a bar with the range 0 to 0 shows a busy animation. With 120 files
        // and 30 done the bar stands at a quarter and reads 30/120.
        if (!counts_) return;
        progress_->setRange(0, static_cast<int>(std::max<std::size_t>(counts_->files, 1)));
        progress_->setValue(static_cast<int>(counts_->filesDone));
        progress_->setFormat(QString("已检查 %1/%2 个文件")
                                 .arg(counts_->filesDone.load())
                                 .arg(counts_->files.load()));
    });
}

void CheckPage::run() {
    if (counts_) return;  // a check is under way
    problems_->clear();
    verdict_->setText("正在检查……");
    counts_ = std::make_shared<ProgressCounts>();
    progress_->setValue(0);
    progress_->show();
    again_->setEnabled(false);
    progressClock_->start();
    // The job holds its own share of the counts and a copy of the folder, not the page, so it can
    // go on counting even if the page is gone before it ends.
    const std::shared_ptr<ProgressCounts> counts = counts_;
    const std::string appDir = pack_.folders.appDir;
    engine_.run<Found>(
        this,
        [counts, appDir](const lessonmaker::CancelFlag&) {
            // Each folder's real path is kept while the whole pack is read
            // once, as lexmoor-check has it; the window's other lookups must
            // follow folders that change, so no longer than the check.
            const lexmoor::FolderRealPathsKept kept;
            const packcheck::CheckProgress progress{
                [counts](std::size_t files) { counts->files = files; },
                [counts] { ++counts->filesDone; }};
            const packcheck::PackReport report = packcheck::CheckPack(appDir, progress);
            // A negative word count adds nothing: cast to size_t it would become a huge number.
            // Lessons of 12, -1 and 8 words make 20.
            std::size_t words = 0;
            for (const packcheck::LessonSummary& lesson : report.lessons)
                words += static_cast<std::size_t>(std::max(lesson.words, 0));
            Found found{packcheck::Verdict(report, words), report.problems.empty(), {}};
            for (const packcheck::Problem& problem : report.problems)
                found.problems.push_back(Shown(appDir, problem));
            return found;
        },
        [this](Outcome<Found> outcome) { show(std::move(outcome)); });
}

void CheckPage::show(Outcome<Found> outcome) {
    progressClock_->stop();
    progress_->hide();
    counts_.reset();
    again_->setEnabled(true);
    // Without a value the error takes the verdict's place, and the list stays empty as run() left
    // it.
    if (!outcome.value) {
        verdict_->setText(Text(outcome.error));
    } else {
        verdict_->setText(outcome.value->clean
                              ? QString("每一课都能打开。\n%1").arg(Text(outcome.value->verdict))
                              : Text(outcome.value->verdict));
        for (const QString& problem : outcome.value->problems) {
            // Given the list as its parent, the item adds itself at the end and belongs to the
            // list, so clear() deletes it.
            auto* item = new QListWidgetItem(problem, problems_);
            item->setData(Qt::AccessibleTextRole, problem);
        }
    }
    problems_->setVisible(problems_->count() > 0);
    emit checked();
}

}  // namespace parents
