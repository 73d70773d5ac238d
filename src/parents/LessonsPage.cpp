/*
 * Lists the lessons with their first pictures and starts what a parent can do with them. Removing
 * and putting back run here as engine jobs through change(), which then reads the list again;
 * making, remaking, checking, reviewing and reporting are only asked for by signals. refresh()
 * reads the list and scales the pictures on the engine's thread, and show() puts both on the page.
 * The list and lessons_ keep the same order, since selected() finds the lesson by its row.
 */
#include "parents/LessonsPage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <sstream>

#include "lessons/MakeLesson.h"
#include "lessons/ReviewLesson.h"
#include "parents/Thumbnails.h"
#include "parents/WindowLook.h"

namespace parents {

namespace {

QString Details(const lessonmaker::ListedLesson& lesson) {
    if (lesson.words < 0) return QString("打不开：%1").arg(QString::fromStdString(lesson.problem));
    QString details = QString("%1 个单词").arg(lesson.words);
    if (lesson.made) details += "　·　您做的课程";
    return details;
}

}  // namespace

LessonsPage::LessonsPage(Engine& engine, const Pack& pack, QWidget* parent)
    : QWidget(parent), engine_(engine), pack_(pack) {
    auto* heading = new QLabel("课程（和孩子首页上的顺序一样）");
    list_ = new QListWidget;
    list_->setObjectName("lessons");
    list_->setAccessibleName("课程");
    list_->setIconSize(kThumbnailSize);
    list_->setSpacing(2);
    list_->setWordWrap(true);
    heading->setBuddy(list_);
    listEnds_ = new QLabel;
    listEnds_->setWordWrap(true);
    listEnds_->hide();

    newLesson_ = Button("新建课程");
    remake_ = Button("重新制作");
    remove_ = Button("删除课程");
    putBack_ = Button("恢复随附课程");
    check_ = Button("检查课程");
    review_ = Button("生成复习课");
    report_ = Button("学习报告");
    reviewWords_ = new QSpinBox;
    reviewWords_->setRange(1, 200);
    reviewWords_->setValue(static_cast<int>(lessonmaker::kReviewWords));
    reviewWords_->setAccessibleName("单词数");
    auto* reviewWordsLabel = new QLabel("单词数");
    reviewWordsLabel->setBuddy(reviewWords_);

    auto* lessonButtons = new QHBoxLayout;
    for (QPushButton* button : {newLesson_, remake_, remove_, putBack_, check_})
        lessonButtons->addWidget(button);
    lessonButtons->addStretch();
    auto* moreButtons = new QHBoxLayout;
    moreButtons->addWidget(review_);
    moreButtons->addWidget(reviewWordsLabel);
    moreButtons->addWidget(reviewWords_);
    moreButtons->addSpacing(24);
    moreButtons->addWidget(report_);
    moreButtons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    layout->addWidget(listEnds_);
    layout->addLayout(lessonButtons);
    layout->addLayout(moreButtons);

    connect(newLesson_, &QPushButton::clicked, this, &LessonsPage::newLessonWanted);
    connect(remake_, &QPushButton::clicked, this, &LessonsPage::remakeSelected);
    connect(remove_, &QPushButton::clicked, this, &LessonsPage::removeSelected);
    connect(putBack_, &QPushButton::clicked, this, &LessonsPage::putBack);
    connect(check_, &QPushButton::clicked, this, &LessonsPage::checkWanted);
    connect(review_, &QPushButton::clicked, this,
            [this] { emit reviewWanted(reviewWords_->value()); });
    connect(report_, &QPushButton::clicked, this, &LessonsPage::reportWanted);
    connect(list_, &QListWidget::currentRowChanged, this, &LessonsPage::updateButtons);
    // A lesson selected otherwise than by moving to it (a screen reader
    // selects) is the one the buttons act on too.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // Moving the current item can change the selection and bring this handler back. By then
        // the selected item is the current one, so the second pass does nothing and the calls end.
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        if (!chosen.isEmpty() && chosen.front() != list_->currentItem())
            list_->setCurrentItem(chosen.front());
    });
    connect(&engine_, &Engine::busyChanged, this, &LessonsPage::updateButtons);
    setFocusProxy(list_);
    updateButtons();
}

// A title in select asks for that lesson to be chosen once the list is shown; an empty one keeps
// the row chosen before.
void LessonsPage::refresh(const QString& select) {
    const lessonmaker::Folders folders = pack_.folders;
    engine_.run<Read>(
        this,
        [folders](const lessonmaker::CancelFlag&) {
            Read read{lessonmaker::ReadLessonList(folders.appDir, folders.writeDir), {}};
            // Each lesson gets an entry, a null image when it has no picture, so that pictures[i]
            // belongs to lessons[i] in show(). The job makes plain images, and show() turns them
            // into icons on the window's thread.
            for (const lessonmaker::ListedLesson& lesson : read.list.lessons) {
                read.pictures.push_back(
                    lesson.firstPicture.empty() ? QImage() : Thumbnail(lesson.firstPicture));
            }
            return read;
        },
        [this, select](Outcome<Read> outcome) {
            if (outcome.value) {
                show(std::move(*outcome.value), select);
            } else {
                emit said(QString::fromStdString(outcome.error));
            }
        });
}

void LessonsPage::show(Read read, const QString& select) {
    // Read before clear(), which takes the current row away. It is held within the new list below:
    // if row 4 was chosen and four lessons are left, row 3 is chosen next, and the -1 of the first
    // filling becomes row 0.
    const int current = list_->currentRow();
    lessons_ = std::move(read.list.lessons);
    list_->clear();
    int selectRow = -1;
    for (std::size_t i = 0; i < lessons_.size(); ++i) {
        const lessonmaker::ListedLesson& lesson = lessons_[i];
        const QString title = QString::fromStdString(lesson.title);
        auto* item = new QListWidgetItem(list_);
        item->setText(title + "\n" + Details(lesson));
        item->setData(Qt::AccessibleTextRole, title);
        item->setData(Qt::AccessibleDescriptionRole, Details(lesson));
        item->setIcon(IconOf(read.pictures[i]));
        // Among lessons of the same title the last one is chosen, as the loop does not stop at a
        // match.
        if (!select.isEmpty() && title == select) selectRow = static_cast<int>(i);
    }
    // A list that breaks off still shows the lessons read before the break, with the reason in the
    // label under them.
    if (read.list.listEnds) {
        listEnds_->setText(
            QString("列表到这里就断了：%1").arg(QString::fromStdString(*read.list.listEnds)));
    }
    listEnds_->setVisible(read.list.listEnds.has_value());
    // The lesson chosen before, or the first: there is always one to act on.
    if (selectRow < 0) selectRow = std::clamp(current, 0, list_->count() - 1);
    if (selectRow >= 0) list_->setCurrentRow(selectRow);
    updateButtons();
    emit refreshed();
}

// The pointer leads into lessons_ and holds only until show() puts a new list there. It is null
// when no row is current.
const lessonmaker::ListedLesson* LessonsPage::selected() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(lessons_.size())) return nullptr;
    return &lessons_[static_cast<std::size_t>(row)];
}

void LessonsPage::updateButtons() {
    // Checking and the report change no lesson, so they need only an idle engine; the rest need a
    // pack that can be written as well. Remaking also needs a lesson the parent made, while any
    // selected lesson can be removed.
    const bool idle = !engine_.busy();
    const bool writable = pack_.writable() && idle;
    const lessonmaker::ListedLesson* lesson = selected();
    newLesson_->setEnabled(writable);
    remake_->setEnabled(writable && lesson && lesson->made);
    remove_->setEnabled(writable && lesson);
    putBack_->setEnabled(writable);
    review_->setEnabled(writable);
    check_->setEnabled(idle);
    report_->setEnabled(idle);
}

void LessonsPage::keyPressEvent(QKeyEvent* event) {
    // The Delete key works only when the button would. Otherwise the key goes on to QWidget like
    // any other.
    if (event->key() == Qt::Key_Delete && remove_->isEnabled()) {
        removeSelected();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LessonsPage::removeSelected() {
    const lessonmaker::ListedLesson* lesson = selected();
    if (!lesson || !remove_->isEnabled()) return;
    const QString title = QString::fromStdString(lesson->title);
    QMessageBox box(QMessageBox::Question, "删除课程", QString("要删除课程「%1」吗？").arg(title),
                    QMessageBox::NoButton, this);
    // The maker is given the title alone in both cases. The text differs because a lesson the
    // parent made loses its files, while another only leaves the list and can be put back.
    box.setInformativeText(lesson->made
                               ? "这是您做的课程：它的图片和声音会一起删除。"
                               : "这不是您做的课程（比如程序自带的课程）：它只会从列表中拿掉，"
                                 "文件都留着，以后可以用「恢复随附课程」放回来。");
    QPushButton* confirm = box.addButton("删除", QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton("取消", QMessageBox::RejectRole);
    // Enter confirms here, while Escape or closing the box keeps the lesson.
    box.setDefaultButton(confirm);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() != confirm) return;
    const lessonmaker::Folders folders = pack_.folders;
    const std::string removed = lesson->title;
    change([folders, removed](std::ostream& out) {
        lessonmaker::RemoveLesson(folders, removed, out);
    });
}

void LessonsPage::remakeSelected() {
    const lessonmaker::ListedLesson* lesson = selected();
    // Only a made lesson has something to be made from again: its title and madeFrom go out with
    // the signal, and nothing is changed here.
    if (!lesson || !lesson->made) return;
    emit remakeWanted(QString::fromStdString(lesson->title),
                      QString::fromStdString(lesson->madeFrom));
}

void LessonsPage::putBack() {
    const lessonmaker::Folders folders = pack_.folders;
    change([folders](std::ostream& out) { lessonmaker::PutBackLessons(folders, out); });
}

void LessonsPage::change(std::function<void(std::ostream&)> work) {
    engine_.run<std::string>(
        this,
        [work](const lessonmaker::CancelFlag&) {
            // The maker writes its messages to a stream that lives inside the job, and the page
            // says them when the job is done. If the work throws, what was written so far is
            // dropped and the error is said instead. The list is read again either way, as a
            // failed change may have done part of its work.
            std::ostringstream out;
            work(out);
            return out.str();
        },
        [this](Outcome<std::string> outcome) {
            emit said(
                QString::fromStdString(outcome.value ? *outcome.value : outcome.error).trimmed());
            refresh();
        });
}

}  // namespace parents
