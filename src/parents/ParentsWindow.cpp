/*
 * Holds the pages in a stack and carries control between them: the lessons page asks by signal,
 * the window shows the page wanted and starts its work, and a page that is done brings the window
 * back to a freshly read list. All pages share the window's one engine and pack. Dropped files and
 * lessons to be made again both end in the new lesson page's start(). Closing waits for the
 * engine: closeEvent() cancels the work and the window closes itself once the engine is idle.
 */
#include "parents/ParentsWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "lessons/ReviewLesson.h"
#include "parents/CheckPage.h"
#include "parents/LessonsPage.h"
#include "parents/NewLessonPage.h"
#include "parents/ReportSummaryPage.h"
#include "parents/ReviewPage.h"
#include "parents/WindowLook.h"

namespace parents {

namespace {

// A comfortable size on 1366 x 768 with room for a panel and a title bar;
// Qt scales it on a 2x desktop.
constexpr QSize kComfortable{1100, 680};

// The folder of dropped files, and the pictures among them; an empty folder
// when they lie in different folders.
struct Dropped {
    QString folder;
    // Empty when a folder itself was dropped, which the new lesson page takes as all its pictures.
    QStringList pictures;
};

Dropped DroppedFiles(const QMimeData* data) {
    Dropped dropped;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        const QFileInfo file(url.toLocalFile());
        const QString folder = file.isDir() ? file.absoluteFilePath() : file.absolutePath();
        if (!dropped.folder.isEmpty() && dropped.folder != folder) return {};
        dropped.folder = folder;
        if (!file.isDir()) dropped.pictures << file.absoluteFilePath();
    }
    return dropped;
}

}  // namespace

// The pages are given references to engine_ and pack_, so both are set up before any page is made.
ParentsWindow::ParentsWindow(Pack pack, QWidget* parent)
    : QMainWindow(parent), pack_(std::move(pack)), engine_(this) {
    setWindowTitle("Lexmoor 家长");
    setWindowIcon(QIcon::fromTheme("lexmoor"));
    setAcceptDrops(true);
    lessons_ = new LessonsPage(engine_, pack_);
    newLesson_ = new NewLessonPage(engine_, pack_);
    check_ = new CheckPage(engine_, pack_);
    review_ = new ReviewPage(engine_, pack_);
    report_ = new ReportSummaryPage(engine_, pack_);
    pages_ = new QStackedWidget;
    for (QWidget* page :
         std::initializer_list<QWidget*>{lessons_, newLesson_, check_, review_, report_})
        pages_->addWidget(page);
    saying_ = SayingLabel();
    saying_->setObjectName("saying");

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(pages_, 1);
    layout->addWidget(saying_);
    setCentralWidget(central);

    // Leaves a margin on small screens. With 1366 x 728 available, 92 percent is about 1257 x 670,
    // so the window becomes 1100 x 670.
    const QSize available = QGuiApplication::primaryScreen()->availableSize();
    resize(kComfortable.boundedTo(available * 0.92));

    connect(lessons_, &LessonsPage::newLessonWanted, this, [this] {
        // Clears what an earlier visit left, then shows the page before asking for a folder, so a
        // dismissed dialog leaves an empty page to start from.
        newLesson_->reset();
        showPage(newLesson_);
        newLesson_->chooseFolder();
    });
    connect(lessons_, &LessonsPage::remakeWanted, this, &ParentsWindow::remake);
    connect(lessons_, &LessonsPage::checkWanted, this, [this] {
        showPage(check_);
        check_->run();
    });
    connect(lessons_, &LessonsPage::reviewWanted, this, [this](int words) {
        showPage(review_);
        review_->plan(words);
    });
    connect(lessons_, &LessonsPage::reportWanted, this, [this] {
        showPage(report_);
        report_->refresh();
    });
    connect(lessons_, &LessonsPage::said, this, &ParentsWindow::say);
    // Hands on the titles after each reading of the list, so the new lesson page refuses those
    // that are taken now.
    connect(lessons_, &LessonsPage::refreshed, this, [this] {
        std::vector<std::string> titles;
        for (const lessonmaker::ListedLesson& lesson : lessons_->lessons())
            titles.push_back(lesson.title);
        newLesson_->setListedTitles(std::move(titles));
    });
    connect(newLesson_, &NewLessonPage::made, this,
            [this](const QString& title, int words, const QString& notes) {
                say(QString("已制作课程「%1」，%2 个单词。").arg(title).arg(words) +
                    (notes.isEmpty() ? QString() : "\n" + notes));
                backToLessons(title);
            });
    connect(newLesson_, &NewLessonPage::left, this, [this] { backToLessons(); });
    connect(check_, &CheckPage::left, this, [this] { backToLessons(); });
    connect(review_, &ReviewPage::left, this, [this] { backToLessons(); });
    connect(report_, &ReportSummaryPage::left, this, [this] { backToLessons(); });
    connect(review_, &ReviewPage::made, this, [this](const QString& said) {
        say(said);
        backToLessons(QString::fromStdString(lessonmaker::kReviewTitle));
    });
    // The second half of closeEvent(): the close put off there is done here, when the engine has
    // become idle.
    connect(&engine_, &Engine::busyChanged, this, [this](bool busy) {
        if (!busy && closing_) close();
    });
    // Comes after the connections, so that the first reading also reaches the new lesson page.
    lessons_->refresh();
    if (!pack_.writable()) say(QString::fromStdString(pack_.writeRefusal));
}

ParentsWindow::~ParentsWindow() = default;

QWidget* ParentsWindow::currentPage() const { return pages_->currentWidget(); }

// Focus goes to the page so that its keys work at once, Escape among them.
void ParentsWindow::showPage(QWidget* page) {
    pages_->setCurrentWidget(page);
    page->setFocus();
}

// Reads the list again on every return, as the page just left may have changed the lessons. An
// empty `select` names no lesson.
void ParentsWindow::backToLessons(const QString& select) {
    showPage(lessons_);
    lessons_->refresh(select);
    lessons_->list()->setFocus();
}

void ParentsWindow::say(const QString& text) { saying_->setText(text); }

// Always a new lesson, never one made again, hence the empty title to replace. Checked before the
// page is switched, so a refused call leaves the window as it was.
void ParentsWindow::openNewLesson(const QString& folder, const QStringList& only) {
    if (!pack_.writable() || newLesson_->working()) return;
    showPage(newLesson_);
    newLesson_->start(folder, QString(), only);
}

void ParentsWindow::remake(const QString& title, const QString& madeFrom) {
    // The review lesson is planned by its own page, not made from a folder of pictures, so it is
    // sent there with the standard number of words.
    if (title == QString::fromStdString(lessonmaker::kReviewTitle)) {
        showPage(review_);
        review_->plan(static_cast<int>(lessonmaker::kReviewWords));
        return;
    }
    QString folder = madeFrom;
    // The folder may be unknown, or moved or deleted since the lesson was made; then the parent is
    // asked. Dismissing the dialog changes nothing, as the page has not been switched yet.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QFileDialog::getExistingDirectory(
            this, QString("「%1」的图片在哪个文件夹里？").arg(title), madeFrom);
        if (folder.isEmpty()) return;
    }
    showPage(newLesson_);
    newLesson_->start(folder, title);
}

// A window can be shown more than once, so refusalShown_ keeps the warning to the first time. The
// box runs its own event loop until it is answered, so it is queued to open after this event is
// finished.
void ParentsWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (pack_.writable() || refusalShown_) return;
    refusalShown_ = true;
    // Once the window is there, the box above it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QMessageBox::warning(this, "不能修改这些课程",
                                 QString::fromStdString(pack_.writeRefusal));
        },
        Qt::QueuedConnection);
}

// With the engine idle the window closes at once. Otherwise this close is refused, the work is
// cancelled, and the busyChanged handler calls close() again, which then finds the engine idle.
// closing_ is set before cancel() so that the handler finds it set however soon the work ends.
void ParentsWindow::closeEvent(QCloseEvent* event) {
    if (!engine_.busy()) {
        event->accept();
        return;
    }
    // What is under way stops and takes away what it made; the window
    // closes as soon as it has.
    closing_ = true;
    engine_.cancel();
    say("正在停止……");
    event->ignore();
}

// Qt sends a drop only to a widget that accepted the drag, so lessons that cannot be changed, a
// lesson being made and files from several folders are turned away here, while the pointer still
// shows it.
void ParentsWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (pack_.writable() && !newLesson_->working() &&
        !DroppedFiles(event->mimeData()).folder.isEmpty())
        event->acceptProposedAction();
}

void ParentsWindow::dropEvent(QDropEvent* event) {
    const Dropped dropped = DroppedFiles(event->mimeData());
    if (dropped.folder.isEmpty()) {
        say("请把放在同一个文件夹里的图片（或那个文件夹）拖进来。");
        return;
    }
    // Accepted before the folder is opened; the reading itself runs on the engine, so the drop
    // returns without waiting for it.
    event->acceptProposedAction();
    openNewLesson(dropped.folder, dropped.pictures);
}

}  // namespace parents
