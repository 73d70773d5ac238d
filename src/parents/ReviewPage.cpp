/*
 * Shows which words a review lesson would hold, then has that lesson written. plan() asks the
 * engine for a plan, show() lists its words and keeps it in plan_, and make() writes from the kept
 * plan, so the lesson follows what the list showed. Each request for a plan gets a number from
 * planning_, by which late answers to earlier requests are dropped. The constructor asks for no
 * plan; plan() must be called first.
 */
#include "parents/ReviewPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>
#include <sstream>

#include "parents/WindowLook.h"
#include "report/LearningRecord.h"
#include "report/RecordLocation.h"

namespace parents {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A word missed lately tells how often; any other tells the day it was last seen, in local time.
// The last arg() call fills its three texts in one pass, so a percent sign in a name does no harm.
QString Shown(const lessonmaker::ReviewWord& word) {
    const QString why =
        word.missedLately > 0
            ? QString("最近第一次答错 %1 次").arg(word.missedLately)
            : QString("最近没有答错，%1 看过")
                  .arg(QDateTime::fromMSecsSinceEpoch(word.lastSeen).toString("yyyy-MM-dd"));
    return QString("%1　（%2）　%3").arg(Text(word.name), Text(word.lesson), why);
}

}  // namespace

ReviewPage::ReviewPage(Engine& engine, const Pack& pack, QWidget* parent)
    : Page(parent), engine_(engine), pack_(pack) {
    auto* heading = SayingLabel();
    heading->setText(
        QString("复习课「%1」先放最近 %2 天里第一次答错最多的单词，再放最久没看的单词。"
                "它排在孩子首页列表的最后；再做一次会更新它。")
            .arg(Text(lessonmaker::kReviewTitle))
            .arg(recordreport::kRecentDays));
    count_ = new QSpinBox;
    count_->setRange(1, 200);
    count_->setValue(static_cast<int>(lessonmaker::kReviewWords));
    count_->setAccessibleName("单词数");
    auto* countLabel = new QLabel("单词数");
    countLabel->setBuddy(count_);
    list_ = new QListWidget;
    list_->setObjectName("reviewWords");
    list_->setAccessibleName("复习课的单词");
    state_ = SayingLabel();
    make_ = Button("制作复习课");
    back_ = Button("返回");

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLabel);
    countRow->addWidget(count_);
    countRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(state_, 1);
    buttons->addWidget(make_);
    buttons->addWidget(back_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(countRow);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    setFocusProxy(count_);
    // Connected only after the first value is set above, so building the page starts no job.
    connect(count_, &QSpinBox::valueChanged, this, &ReviewPage::plan);
    connect(make_, &QPushButton::clicked, this, &ReviewPage::make);
    connect(back_, &QPushButton::clicked, this, &ReviewPage::left);
}

// Leaves recordPath out: the planning job works it out, and the making job takes it from the plan.
lessonmaker::ReviewRequest ReviewPage::request() const {
    lessonmaker::ReviewRequest request;
    request.appDir = pack_.folders.appDir;
    request.writeDir = pack_.folders.writeDir;
    request.words = static_cast<std::size_t>(count_->value());
    request.now = QDateTime::currentMSecsSinceEpoch();
    return request;
}

void ReviewPage::plan(int words) {
    // With 20 in the box, plan(30) sets the box to 30, whose valueChanged calls plan(30) again;
    // that inner call finds the two equal and does the work. Returning here keeps it to one job.
    if (count_->value() != words) {
        count_->setValue(words);  // which plans again
        return;
    }
    // The old plan goes before the new one is asked for, so make() cannot write words that are no
    // longer listed.
    plan_.reset();
    list_->clear();
    make_->setEnabled(false);
    state_->setText("正在读取学习记录……");
    lessonmaker::ReviewRequest asked = request();
    // Two quick changes might get numbers 4 and 5. When the answer to 4 arrives, planning_ is
    // already 5, so it is dropped and only the answer to 5 fills the list.
    const int planning = ++planning_;
    engine_.run<lessonmaker::ReviewPlan>(
        this,
        [asked](const lessonmaker::CancelFlag&) mutable {
            asked.recordPath = recordreport::RecordPath(asked.appDir, std::getenv("XDG_DATA_HOME"),
                                                        std::getenv("HOME"));
            return lessonmaker::PlanReview(asked);
        },
        [this, planning](Outcome<lessonmaker::ReviewPlan> outcome) {
            if (planning == planning_) show(std::move(outcome));
        });
}

// On an error plan_ stays empty and the button stays off as plan() left it. planned() is emitted
// either way.
void ReviewPage::show(Outcome<lessonmaker::ReviewPlan> outcome) {
    if (!outcome.value) {
        state_->setText(Text(outcome.error));
        emit planned();
        return;
    }
    plan_ = std::move(*outcome.value);
    for (const lessonmaker::ReviewWord& word : plan_->words) {
        auto* item = new QListWidgetItem(Shown(word), list_);
        item->setData(Qt::AccessibleTextRole, item->text());
    }
    for (const std::string& line : plan_->leftOut) new QListWidgetItem(Text(line), list_);
    // A plan without usable words is still kept, but its reason is shown and the button stays off.
    if (plan_->outcome != lessonmaker::ReviewPlan::Outcome::Words) {
        state_->setText(Text(lessonmaker::WhyNoReview(*plan_)));
    } else {
        const auto words = plan_->words.size();
        // With 20 asked for and 12 found, the line comes from FewerWords(12, 20); with all 20
        // found it simply gives the number.
        state_->setText(
            words < static_cast<std::size_t>(count_->value())
                ? Text(lessonmaker::FewerWords(words, static_cast<std::size_t>(count_->value())))
                : QString("复习课会有这 %1 个单词。").arg(words));
    }
    make_->setEnabled(pack_.writable() &&
                      plan_->outcome == lessonmaker::ReviewPlan::Outcome::Words);
    emit planned();
}

void ReviewPage::make() {
    if (!plan_ || !make_->isEnabled()) return;
    make_->setEnabled(false);
    state_->setText("正在制作复习课……");
    lessonmaker::ReviewRequest asked = request();
    // The job works on a copy, because plan() may reset or replace plan_ while the lesson is being
    // written.
    const lessonmaker::ReviewPlan plan = *plan_;
    engine_.run<std::string>(
        this,
        [asked, plan](const lessonmaker::CancelFlag& cancel) mutable {
            asked.recordPath = plan.recordPath;
            std::ostringstream out;
            lessonmaker::WriteReviewLesson(asked, plan, out, &cancel);
            return out.str();
        },
        [this](Outcome<std::string> outcome) {
            // After success the button stays off until another plan is shown; after an error or a
            // cancel it comes back, so the same plan can be tried again.
            if (outcome.value) {
                emit made(Text(*outcome.value).trimmed());
                return;
            }
            state_->setText(outcome.cancelled ? QString("已取消：什么也没有写入。")
                                              : Text(outcome.error));
            make_->setEnabled(true);
        });
}

}  // namespace parents
