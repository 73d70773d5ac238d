/*
 * Turns a folder of pictures into an editable table of words and then into a lesson. start() reads
 * the folder on the engine and show() turns the answer into rows_, which from then on holds the
 * words, their order and their problems; the table is only redrawn from it. Edits and moves change
 * rows_ first, then markProblems() and updateState() decide what is shown and whether saving is
 * possible. save() hands copies to the engine, a timer follows the shared counts, and finish()
 * reports the end. While working_ is set, reset(), start() and moveRow() do nothing.
 */
#include "parents/NewLessonPage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <sstream>

#include "lessons/MakeLesson.h"
#include "lessons/PackChange.h"
#include "parents/SoundPreview.h"
#include "parents/Thumbnails.h"
#include "parents/WindowLook.h"
#include "parents/WordTable.h"

namespace parents {

namespace {

// Shown while no folder is chosen; reset() puts it back.
const QString kChooseHint =
    "选一个放着图片的文件夹，或者把文件夹（或几张图片）拖到这个窗口里。"
    "每张图片用它的英语单词命名，比如 apple.jpg。";

// How often the bar follows the engine's counts.
constexpr int kProgressEveryMs = 100;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The item is given its list at construction, so the list owns and deletes it.
QListWidgetItem* Line(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::AccessibleTextRole, text);
    return item;
}

}  // namespace

// Builds the widgets, lays them out and only then connects them, so no handler runs against a
// widget that is not there yet. The layouts installed on the page make it the parent of what they
// hold.
NewLessonPage::NewLessonPage(Engine& engine, const Pack& pack, QWidget* parent)
    : Page(parent), engine_(engine), pack_(pack), preview_(new SoundPreview(engine, this)) {
    choose_ = Button("选择文件夹…");
    folderLabel_ = SayingLabel();
    folderLabel_->setText(kChooseHint);
    title_ = new QLineEdit;
    title_->setObjectName("title");
    title_->setAccessibleName("课程名称");
    auto* titleLabel = new QLabel("课程名称");
    titleLabel->setBuddy(title_);
    titleNote_ = SayingLabel();
    voiceNote_ = SayingLabel();
    voiceNote_->hide();

    table_ = new WordTable;
    up_ = Button("上移");
    down_ = Button("下移");
    problemsHeading_ = new QLabel("要先解决的问题");
    problems_ = new QListWidget;
    problems_->setAccessibleName("要先解决的问题");
    problemsHeading_->setBuddy(problems_);
    leftOutHeading_ = new QLabel("不会用到的文件");
    leftOut_ = new QListWidget;
    leftOut_->setAccessibleName("不会用到的文件");
    leftOutHeading_->setBuddy(leftOut_);
    for (QListWidget* list : {problems_, leftOut_}) {
        list->setWordWrap(true);
        list->setMaximumHeight(110);
    }

    progress_ = new QProgressBar;
    progress_->setAccessibleName("进度");
    progress_->hide();
    state_ = SayingLabel();
    save_ = Button("保存");
    cancel_ = Button("取消");
    // The engine's work only raises counts; this timer reads them from the window's side, so the
    // work never touches a widget.
    progressClock_ = new QTimer(this);
    progressClock_->setInterval(kProgressEveryMs);

    auto* top = new QHBoxLayout;
    top->addWidget(choose_);
    top->addWidget(folderLabel_, 1);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(title_, 1);
    titleRow->addWidget(titleNote_, 1);
    auto* order = new QHBoxLayout;
    order->addWidget(up_);
    order->addWidget(down_);
    order->addWidget(new QLabel("（也可以拖动一行来改变顺序，或按 Alt+↑ / Alt+↓）"));
    order->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(problemsHeading_, 0, 0);
    lists->addWidget(leftOutHeading_, 0, 1);
    lists->addWidget(problems_, 1, 0);
    lists->addWidget(leftOut_, 1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_, 1);
    bottom->addWidget(state_, 1);
    bottom->addWidget(save_);
    bottom->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(titleRow);
    layout->addWidget(voiceNote_);
    layout->addWidget(table_, 1);
    layout->addLayout(order);
    layout->addLayout(lists);
    layout->addLayout(bottom);

    connect(choose_, &QPushButton::clicked, this, &NewLessonPage::chooseFolder);
    connect(save_, &QPushButton::clicked, this, &NewLessonPage::save);
    connect(cancel_, &QPushButton::clicked, this, &NewLessonPage::cancel);
    connect(title_, &QLineEdit::textChanged, this, &NewLessonPage::updateState);
    // Return in the title field comes here even when the save button is disabled, which is why
    // save() checks again.
    connect(title_, &QLineEdit::returnPressed, this, &NewLessonPage::save);
    connect(up_, &QPushButton::clicked, this,
            [this] { moveRow(table_->currentRow(), table_->currentRow() - 1); });
    connect(down_, &QPushButton::clicked, this,
            [this] { moveRow(table_->currentRow(), table_->currentRow() + 1); });
    connect(table_, &WordTable::rowMoveWanted, this, &NewLessonPage::moveRow);
    connect(table_, &QTableWidget::currentCellChanged, this, &NewLessonPage::updateState);
    // Only typing should arrive here: showRows() and markProblems() block the table's signals
    // while they change items themselves.
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == WordTable::Word) wordEdited(item->row(), item->text());
    });
    connect(progressClock_, &QTimer::timeout, this, &NewLessonPage::showProgress);
    connect(preview_, &SoundPreview::failed, state_, &QLabel::setText);
    connect(&engine_, &Engine::busyChanged, this, &NewLessonPage::updateState);
    // Giving focus to the page, as the window does when it shows it, puts the cursor in the title.
    setFocusProxy(title_);
    updateState();
}

NewLessonPage::~NewLessonPage() = default;

// The title already typed is judged again at once, so its note and the save button follow a
// changed list.
void NewLessonPage::setListedTitles(std::vector<std::string> titles) {
    listedTitles_ = std::move(titles);
    updateState();
}

void NewLessonPage::chooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, "选择放着图片的文件夹", folder_.isEmpty() ? QDir::homePath() : folder_);
    if (!folder.isEmpty()) start(folder, replacing_);
}

// Must empty rows_, source_, voiceProblem_ and the left-out list before showRows(), because the
// markProblems() it ends with fills and hides the two lists from them. Does nothing while a lesson
// is being made.
void NewLessonPage::reset() {
    if (working_) return;
    ++reading_;  // a folder still being read is no longer wanted
    folder_.clear();
    replacing_.clear();
    title_->clear();
    title_->setReadOnly(false);
    rows_.clear();
    source_ = {};
    voiceProblem_.reset();
    problems_->clear();
    leftOut_->clear();
    showRows();
    folderLabel_->setText(kChooseHint);
    state_->clear();
    updateState();
}

void NewLessonPage::start(const QString& folder, const QString& replacing,
                          const QStringList& only) {
    if (working_ || folder.isEmpty()) return;
    // Taken before reset() clears the field. A title typed for a new lesson is kept, but one that
    // belonged to a lesson being made again is not carried over to a new one.
    const QString title = replacing.isEmpty() && replacing_.isEmpty() ? title_->text() : replacing;
    reset();
    title_->setText(title);
    title_->setReadOnly(!replacing.isEmpty());
    replacing_ = replacing;
    folder_ = QFileInfo(folder).absoluteFilePath();
    folderLabel_->setText(QString("文件夹：%1").arg(folder_));
    state_->setText("正在读取文件夹……");
    const std::string dir = folder_.toStdString();
    // Each read gets its own number, and reset() raises it too. From 0, a first start() reads as
    // number 2 and a second as 4, so when the first answer comes it finds 2 against 4 and is
    // dropped.
    const int reading = ++reading_;
    engine_.run<FolderRead>(
        this,
        [dir](const lessonmaker::CancelFlag& cancel) {
            // Runs on the engine's thread, so it uses only its own copy of the path. One thumbnail
            // is pushed for each word, in the same order, because show() pairs them by index;
            // cancelling is possible between pictures.
            FolderRead read{lessonmaker::ReadSourceFolder(dir), {}, std::nullopt};
            for (const lessonmaker::SourceWord& word : read.source.words) {
                cancel.stopIfCancelled();
                read.pictures.push_back(Thumbnail(word.picture));
            }
            read.voiceProblem = lessonmaker::SpeechProblem(read.source);
            return read;
        },
        [this, only, reading](Outcome<FolderRead> outcome) {
            // An answer that is no longer wanted must not touch the page, not even its state text.
            if (reading != reading_) return;
            if (!outcome.value) {
                // A cancelled read leaves no message; a failed one shows the engine's error. The
                // page stays without rows, so it cannot be saved.
                state_->setText(outcome.cancelled ? QString() : Text(outcome.error));
                updateState();
                return;
            }
            show(folder_, std::move(*outcome.value), only);
        });
    updateState();
}

// Adds to rows_ and leftOut_, relying on the reset() in start() to have emptied them.
void NewLessonPage::show(const QString& folder, FolderRead read, const QStringList& only) {
    source_ = std::move(read.source);
    QSet<QString> dropped;
    // Both sides are compared as absolute paths, since the dropped files and the folder reader may
    // write the same path differently.
    for (const QString& file : only) dropped.insert(QFileInfo(file).absoluteFilePath());
    for (std::size_t i = 0; i < source_.words.size(); ++i) {
        const lessonmaker::SourceWord& word = source_.words[i];
        const QString picture = QFileInfo(Text(word.picture)).absoluteFilePath();
        // An empty set means the whole folder is wanted. Otherwise, with a.jpg and b.jpg in the
        // folder and only a.jpg dropped, b.jpg gets no row and is listed as left out.
        if (!dropped.isEmpty() && !dropped.contains(picture)) {
            source_.leftOut.push_back(
                QString("%1：没有拖进窗口").arg(QFileInfo(picture).fileName()).toStdString());
            continue;
        }
        // Indexed by i, not by the number of rows so far, because skipped words have thumbnails
        // too.
        rows_.push_back({word, read.pictures[i], {}});
    }
    voiceProblem_ = read.voiceProblem;
    // Filled before showRows(), which ends by hiding this list if it is empty.
    for (const std::string& line : source_.leftOut) Line(leftOut_, Text(line));
    showRows();
    state_->setText(
        rows_.empty() ? QString()
                      : QString("%1 个单词。检查一下单词和顺序，再按「保存」。").arg(rows_.size()));
    folderLabel_->setText(QString("文件夹：%1").arg(folder));
    updateState();
    emit filled();
}

// Rebuilds the whole table from rows_, buttons included, so that row r of the table is again
// rows_[r] after a read, a move or a reset.
void NewLessonPage::showRows() {
    const QSignalBlocker quiet(table_);
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < rows(); ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        auto* picture = new QTableWidgetItem(IconOf(row.picture), {});
        // Without the editable flag, unlike the word's cell: only the word can be typed over.
        picture->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        picture->setData(Qt::AccessibleTextRole, QFileInfo(Text(row.word.picture)).fileName());
        table_->setItem(r, WordTable::Picture, picture);
        auto* word = new QTableWidgetItem(Text(row.word.name));
        word->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                       Qt::ItemIsDragEnabled);
        table_->setItem(r, WordTable::Word, word);
        auto* sound = new QTableWidgetItem(row.word.recording ? "录音" : "电脑朗读");
        sound->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        table_->setItem(r, WordTable::Sound, sound);
        QPushButton* hear = Button("试听");
        // Holds the position, not the word, and looks it up when clicked, so an edited word is
        // played as it now stands. This is right only because every move rebuilds the buttons.
        connect(hear, &QPushButton::clicked, this, [this, r] {
            if (r < rows()) preview_->play(rows_[static_cast<std::size_t>(r)].word);
        });
        table_->setCellWidget(r, WordTable::Hear, hear);
    }
    markProblems();
}

// Checks all the words again as one list and shows the result on the cells and in the list of
// problems. The folder's own problems and the voice problem come first, then one line per refused
// row, numbered from 1.
void NewLessonPage::markProblems() {
    std::vector<lessonmaker::SourceWord> words;
    for (const Row& row : rows_) words.push_back(row.word);
    const std::vector<std::string> problems = lessonmaker::WordProblems(words);
    // Setting a tooltip or background makes the table emit itemChanged, which would lead through
    // wordEdited() straight back here without end.
    const QSignalBlocker quiet(table_);
    problems_->clear();
    for (const std::string& problem : source_.problems) Line(problems_, Text(problem));
    if (voiceProblem_) Line(problems_, Text(*voiceProblem_));
    for (int r = 0; r < rows(); ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        row.problem = problems[static_cast<std::size_t>(r)];
        QTableWidgetItem* word = table_->item(r, WordTable::Word);
        if (!word) continue;
        word->setToolTip(Text(row.problem));
        // An empty brush gives a corrected row its normal background back.
        word->setBackground(row.problem.empty() ? QBrush() : QBrush(QColor(255, 205, 205)));
        word->setData(Qt::AccessibleDescriptionRole, Text(row.problem));
        if (!row.problem.empty())
            Line(problems_, QString("第 %1 行：%2").arg(r + 1).arg(Text(row.problem)));
    }
    problemsHeading_->setVisible(problems_->count() > 0);
    problems_->setVisible(problems_->count() > 0);
    leftOutHeading_->setVisible(leftOut_->count() > 0);
    leftOut_->setVisible(leftOut_->count() > 0);
}

// Unlike the slots, which ignore a row out of range, at() throws for one.
QString NewLessonPage::rowProblem(int row) const {
    return Text(rows_.at(static_cast<std::size_t>(row)).problem);
}

// Stores the word without surrounding spaces in rows_, the copy that is checked and later saved.
void NewLessonPage::wordEdited(int row, const QString& text) {
    if (row < 0 || row >= rows()) return;
    rows_[static_cast<std::size_t>(row)].word.name = text.trimmed().toStdString();
    markProblems();
    updateState();
}

// Moves one row and shifts those between by one, keeping their order. With A B C D, moving 1 to 3
// gives A C D B, and moving 3 to 1 gives A D B C. The buttons pass the current row plus or minus
// one without checking, so a target outside the table is ignored here.
void NewLessonPage::moveRow(int from, int to) {
    if (working_ || from < 0 || to < 0 || from >= rows() || to >= rows() || from == to) return;
    const auto first = rows_.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    showRows();
    // The selection follows the moved word, so pressing the same button again moves it further.
    table_->selectRow(to);
    table_->setCurrentCell(to, WordTable::Word);
}

// Gives the reason the title cannot be used, or an empty string. A lesson being made again keeps
// its own listed title, so it is not compared with the list.
QString NewLessonPage::titleProblem() const {
    const QString title = title_->text().trimmed();
    if (!replacing_.isEmpty()) return {};
    if (title.isEmpty()) return "请给课程起一个名称。";
    for (const std::string& listed : listedTitles_) {
        if (lessonmaker::SameTitle(listed, title.toStdString())) {
            return QString("已经有名为「%1」的课程了：请换一个名称，或在课程列表里用「重新制作」。")
                .arg(title);
        }
    }
    return {};
}

// The one place that enables and disables the controls; call it after changing working_, rows_,
// the title or the problems. Editing is barred only while a lesson is made, but saving also waits
// for other engine work, such as reading a folder.
void NewLessonPage::updateState() {
    const bool idle = !working_ && !engine_.busy();
    const QString titleNote = titleProblem();
    titleNote_->setText(titleNote);
    // True for no rows at all, so saving tests for an empty page separately.
    const bool rowsFine =
        std::all_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.problem.empty(); });
    choose_->setEnabled(!working_);
    title_->setEnabled(!working_);
    table_->setEnabled(!working_);
    const int row = table_->currentRow();
    up_->setEnabled(!working_ && row > 0);
    // With three rows, row 2 cannot go down, and neither can -1, which means no current row.
    down_->setEnabled(!working_ && row >= 0 && row + 1 < rows());
    save_->setEnabled(idle && pack_.writable() && !rows_.empty() && rowsFine &&
                      source_.problems.empty() && !voiceProblem_ && titleNote.isEmpty());
}

void NewLessonPage::save() {
    updateState();
    if (!save_->isEnabled()) return;
    const QString title = title_->text().trimmed();
    lessonmaker::NewLesson lesson{pack_.folders, title.toStdString(),   folder_.toStdString(),
                                  false,         !replacing_.isEmpty(), false};
    // The folder's words are replaced by those of rows_, which carry the parent's edits, order and
    // selection.
    lessonmaker::SourceFolder source = source_;
    source.words.clear();
    for (const Row& row : rows_) source.words.push_back(row.word);
    const int words = rows();
    counts_ = std::make_shared<ProgressCounts>();
    working_ = true;
    // Each word counts twice, once for its picture and once for its sound. With 5 words the range
    // is 10, so 3 pictures and 2 sounds fill half the bar.
    progress_->setRange(0, 2 * words);
    progress_->setValue(0);
    progress_->show();
    progressClock_->start();
    showProgress();
    state_->setText("正在制作……");
    updateState();
    // The work holds its own share of the counts, so they live as long as it runs, whatever
    // happens to the page's pointer.
    const std::shared_ptr<ProgressCounts> counts = counts_;
    engine_.run<std::string>(
        this,
        [lesson, source, counts](const lessonmaker::CancelFlag& cancel) {
            CountedProgress progress(*counts, cancel);
            std::ostringstream out;
            lessonmaker::MakeLesson(lesson, source, out, progress);
            return out.str();
        },
        [this, title, words](Outcome<std::string> outcome) {
            finish(std::move(outcome), title, words);
        });
}

// Rows cannot be added or removed while a lesson is made, so rows() is still the number save() set
// the range with.
void NewLessonPage::showProgress() {
    if (!counts_) return;
    const auto words = static_cast<std::size_t>(rows());
    const std::size_t pictures = counts_->picturesDone;
    const std::size_t sounds = counts_->soundsDone;
    progress_->setValue(static_cast<int>(pictures + sounds));
    progress_->setFormat(
        QString("图片 %1/%2　单词 %3/%4").arg(pictures).arg(words).arg(sounds).arg(words));
}

// Clears working_ before anything else, since updateState() and the page's other methods go by it,
// and emits its signal last, when the page is already in order.
void NewLessonPage::finish(Outcome<std::string> outcome, const QString& title, int words) {
    working_ = false;
    progressClock_->stop();
    progress_->hide();
    if (outcome.value) {
        state_->clear();
        updateState();
        emit made(title, words, Text(*outcome.value).trimmed());
        return;
    }
    if (outcome.cancelled) {
        state_->setText("已取消：什么也没有写入。");
    } else {
        state_->setText("没有做成这一课，什么也没有写入：");
        // Shows the engine's error, one item per line, in place of the row problems. The list is
        // made visible by hand because updateState() does not do it; the lines stay until
        // markProblems() or reset() next clears them.
        problems_->clear();
        for (const QString& line : Text(outcome.error).split('\n')) {
            if (!line.trimmed().isEmpty()) Line(problems_, line.trimmed());
        }
        problemsHeading_->show();
        problems_->show();
    }
    updateState();
    emit notMade();
}

// While a lesson is made this only asks the engine to stop; the page stays, and finish() ends the
// work when the cancelled outcome arrives. Pressed again after that, it leaves.
void NewLessonPage::cancel() {
    if (working_) {
        engine_.cancel();
        state_->setText("正在取消……");
        return;
    }
    emit left();
}

}  // namespace parents
