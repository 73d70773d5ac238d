#include "parents/NewLessonPage.h"

#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <sstream>

#include "lessons/MakeLesson.h"
#include "lessons/MakerText.h"
#include "lessons/PackChange.h"
#include "parents/SoundPreview.h"
#include "parents/Thumbnails.h"
#include "parents/WindowLook.h"
#include "parents/WordTable.h"

namespace parents {

namespace {

const QString kChooseHint =
    "选一个放着图片的文件夹，或者把文件夹（或几张图片）拖到这个窗口里。"
    "每张图片用它的英语单词命名，比如 apple.jpg。";

// How often the bar follows the engine's counts.
constexpr int kProgressEveryMs = 100;
// How long a folder stays unchanged before it is read again.
constexpr int kFolderSettlesMs = 300;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QListWidgetItem* Line(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::AccessibleTextRole, text);
    return item;
}

}  // namespace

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
    connect(title_, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    // A folder changes in bursts (a copy of many photos): read it once it
    // has settled.
    watcher_ = new QFileSystemWatcher(this);
    folderSettled_ = new QTimer(this);
    folderSettled_->setSingleShot(true);
    folderSettled_->setInterval(kFolderSettlesMs);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, folderSettled_,
            qOverload<>(&QTimer::start));
    connect(folderSettled_, &QTimer::timeout, this, &NewLessonPage::readAgain);
    connect(title_, &QLineEdit::returnPressed, this, &NewLessonPage::save);
    connect(up_, &QPushButton::clicked, this,
            [this] { moveRow(table_->currentRow(), table_->currentRow() - 1); });
    connect(down_, &QPushButton::clicked, this,
            [this] { moveRow(table_->currentRow(), table_->currentRow() + 1); });
    connect(table_, &WordTable::rowMoveWanted, this, &NewLessonPage::moveRow);
    connect(table_, &QTableWidget::currentCellChanged, this, &NewLessonPage::updateState);
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == WordTable::Word) wordEdited(item->row(), item->text());
        if (item->column() == WordTable::Picture)
            takenChanged(item->row(), item->checkState() == Qt::Checked);
    });
    connect(progressClock_, &QTimer::timeout, this, &NewLessonPage::showProgress);
    connect(preview_, &SoundPreview::failed, state_, &QLabel::setText);
    connect(&engine_, &Engine::busyChanged, this, &NewLessonPage::updateState);
    setFocusProxy(title_);
    updateState();
}

NewLessonPage::~NewLessonPage() = default;

void NewLessonPage::setListedTitles(std::vector<std::string> titles) {
    listedTitles_ = std::move(titles);
    updateState();
}

void NewLessonPage::chooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, "选择放着图片的文件夹", folder_.isEmpty() ? QDir::homePath() : folder_);
    if (!folder.isEmpty()) start(folder, replacing_);
}

void NewLessonPage::reset() {
    if (working_) return;
    ++reading_;  // a folder still being read is no longer wanted
    folder_.clear();
    replacing_.clear();
    only_.clear();
    made_.clear();
    edited_ = false;
    if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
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

void NewLessonPage::start(const QString& folder, const QString& replacing, const QStringList& only,
                          std::vector<lessonmaker::MadeLessons::Picture> made) {
    if (working_ || folder.isEmpty()) return;
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    // The same folder again (its files renamed, say) keeps what was typed.
    if (absolute == folder_ && replacing == replacing_ && only == only_ && !rows_.empty()) {
        readAgain();
        return;
    }
    const QString title = replacing.isEmpty() && replacing_.isEmpty() ? title_->text() : replacing;
    const bool titleTyped = edited_ && replacing.isEmpty() && replacing_.isEmpty();
    reset();
    title_->setText(title);
    edited_ = titleTyped && !title.isEmpty();
    title_->setReadOnly(!replacing.isEmpty());
    replacing_ = replacing;
    only_ = only;
    made_ = std::move(made);
    folder_ = absolute;
    watch();
    folderLabel_->setText(QString("文件夹：%1").arg(folder_));
    state_->setText("正在读取文件夹……");
    read([this](FolderRead read) { show(std::move(read)); });
    updateState();
}

void NewLessonPage::readAgain() {
    if (working_ || folder_.isEmpty()) return;
    watch();
    read([this](FolderRead read) { merge(std::move(read)); });
}

// Every folder below the page's, not through links, as the maker reads them.
void NewLessonPage::watch() {
    if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
    QStringList folders{folder_};
    QDirIterator below(folder_, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (below.hasNext()) folders << below.next();
    watcher_->addPaths(folders);
}

void NewLessonPage::read(std::function<void(FolderRead)> done) {
    const std::string dir = folder_.toStdString();
    const int reading = ++reading_;
    engine_.run<FolderRead>(
        this,
        [dir](const lessonmaker::CancelFlag& cancel) {
            FolderRead read{lessonmaker::ReadSourceFolder(dir), {}, {}, std::nullopt};
            const auto look = [&read, &cancel](const std::string& picture) {
                cancel.stopIfCancelled();
                std::string why;
                read.pictures.push_back(Thumbnail(picture, kThumbnailSize, &why));
                read.unread.push_back(read.pictures.back().isNull() ? why : std::string());
            };
            for (const lessonmaker::SourceWord& word : read.source.words) look(word.picture);
            for (const lessonmaker::OtherPicture& other : read.source.others)
                look(other.word.picture);
            read.voiceProblem = lessonmaker::SpeechProblem(read.source);
            return read;
        },
        [this, reading, done](Outcome<FolderRead> outcome) {
            if (reading != reading_) return;
            if (!outcome.value) {
                state_->setText(outcome.cancelled ? QString() : Text(outcome.error));
                updateState();
                return;
            }
            done(std::move(*outcome.value));
        });
}

void NewLessonPage::show(FolderRead read) {
    rows_ = rowsOf(std::move(read));
    if (!replacing_.isEmpty()) keepMadeOrder();
    showRead();
}

// The folder read again while the parent works: each picture still there
// keeps its row, its place and what the parent gave it; new pictures come
// last, and rows whose pictures are gone go.
void NewLessonPage::merge(FolderRead read) {
    std::vector<Row> fresh = rowsOf(std::move(read));
    std::vector<Row> merged;
    for (Row& row : rows_) {
        const auto found = std::find_if(fresh.begin(), fresh.end(), [&row](const Row& now) {
            return now.word.picture == row.word.picture;
        });
        if (found == fresh.end()) continue;
        row.picture = found->picture;
        row.word.recording = found->word.recording;
        row.why = found->why;
        merged.push_back(std::move(row));
        fresh.erase(found);
    }
    for (Row& row : fresh) merged.push_back(std::move(row));
    rows_ = std::move(merged);
    showRead();
}

// Making a lesson again: its pictures in the order the parent left them,
// with the words given and the pictures left out, then any new ones.
void NewLessonPage::keepMadeOrder() {
    std::vector<Row> ordered;
    for (const lessonmaker::MadeLessons::Picture& made : made_) {
        const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) {
            return lessonmaker::PathInFolder(source_, row.word.picture) == made.file;
        });
        if (found == rows_.end()) continue;
        found->word.name = made.word;
        found->taken = made.taken;
        ordered.push_back(std::move(*found));
        rows_.erase(found);
    }
    for (Row& row : rows_) ordered.push_back(std::move(row));
    rows_ = std::move(ordered);
}

std::vector<NewLessonPage::Row> NewLessonPage::rowsOf(FolderRead read) {
    source_ = std::move(read.source);
    voiceProblem_ = read.voiceProblem;
    QSet<QString> dropped;
    for (const QString& file : only_) dropped.insert(QFileInfo(file).absoluteFilePath());
    std::vector<Row> every;
    for (const lessonmaker::SourceWord& word : source_.words) every.push_back({word, {}, {}});
    // Every other picture as well: one whose name is no word is taken, to be
    // given its word; a second picture of a word waits, left out.
    for (const lessonmaker::OtherPicture& other : source_.others)
        every.push_back({other.word, {}, {}, other.word.name.empty(), other.why});
    std::vector<Row> rows;
    for (std::size_t i = 0; i < every.size(); ++i) {
        Row& row = every[i];
        const QString picture = QFileInfo(Text(row.word.picture)).absoluteFilePath();
        if (!dropped.isEmpty() && !dropped.contains(picture)) {
            source_.leftOut.push_back(
                QString("%1：没有拖进窗口").arg(QFileInfo(picture).fileName()).toStdString());
            continue;
        }
        // A picture the window cannot show, the maker cannot read either:
        // no row, but a line saying why.
        const QString suffix = QFileInfo(picture).suffix().toLower();
        if (read.pictures[i].isNull() && suffix != "svg" && suffix != "svgz") {
            source_.leftOut.push_back(
                QString("无法读取的图片：%1（%2）")
                    .arg(Text(lessonmaker::PathInFolder(source_, row.word.picture)),
                         Text(read.unread[i]))
                    .toStdString());
            continue;
        }
        row.picture = read.pictures[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

void NewLessonPage::showRead() {
    QSet<QString> shownWhy;
    for (const lessonmaker::OtherPicture& other : source_.others) shownWhy.insert(Text(other.why));
    leftOut_->clear();
    for (const std::string& line : source_.leftOut) {
        if (!shownWhy.contains(Text(line))) Line(leftOut_, Text(line));
    }
    showRows();
    state_->setText(
        rows_.empty() ? QString()
                      : QString("%1 张图片。检查一下单词和顺序，再按「保存」。").arg(rows_.size()));
    folderLabel_->setText(QString("文件夹：%1").arg(folder_));
    updateState();
    emit filled();
}

void NewLessonPage::showRows() {
    const QSignalBlocker quiet(table_);
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < rows(); ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        const QString fileName = QFileInfo(Text(row.word.picture)).fileName();
        // Which sub-folder a picture came from, beside it.
        const QString folder =
            QFileInfo(Text(lessonmaker::PathInFolder(source_, row.word.picture))).path();
        auto* picture =
            new QTableWidgetItem(IconOf(row.picture), folder == "." ? QString() : folder + "/");
        picture->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                          Qt::ItemIsUserCheckable);
        picture->setData(Qt::AccessibleTextRole, fileName);
        table_->setItem(r, WordTable::Picture, picture);
        auto* word = new QTableWidgetItem(Text(row.word.name));
        word->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                       Qt::ItemIsDragEnabled);
        // A screen reader says which photo the word belongs to.
        word->setData(Qt::AccessibleTextRole, QString("%1 的单词").arg(fileName));
        table_->setItem(r, WordTable::Word, word);
        auto* sound = new QTableWidgetItem;
        sound->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        table_->setItem(r, WordTable::Sound, sound);
        showTaken(r);
        QPushButton* hear = Button("试听");
        connect(hear, &QPushButton::clicked, this, [this, r] {
            if (r < rows()) preview_->play(rows_[static_cast<std::size_t>(r)].word);
        });
        table_->setCellWidget(r, WordTable::Hear, hear);
    }
    markProblems();
}

// What shows whether a row is taken, changed in place: the row's items
// stay, as one of them may be the one being changed.
void NewLessonPage::showTaken(int r) {
    const Row& row = rows_[static_cast<std::size_t>(r)];
    const QSignalBlocker quiet(table_);
    QTableWidgetItem* picture = table_->item(r, WordTable::Picture);
    picture->setCheckState(row.taken ? Qt::Checked : Qt::Unchecked);
    picture->setToolTip(row.taken ? QString("不用这张图片：取消勾选，或按 Delete") : Text(row.why));
    table_->item(r, WordTable::Word)
        ->setForeground(row.taken ? QBrush() : QBrush(QColor(128, 128, 128)));
    table_->item(r, WordTable::Sound)
        ->setText(!row.taken           ? "不用"
                  : row.word.recording ? "录音"
                                       : "电脑朗读");
}

void NewLessonPage::markProblems() {
    // Only the rows taken count: a picture left out takes no word.
    std::vector<lessonmaker::SourceWord> words;
    for (const Row& row : rows_) {
        if (row.taken) words.push_back(row.word);
    }
    const std::vector<std::string> problems = lessonmaker::WordProblems(words);
    const QSignalBlocker quiet(table_);
    problems_->clear();
    for (const std::string& problem : source_.problems) Line(problems_, Text(problem));
    if (voiceProblem_) Line(problems_, Text(*voiceProblem_));
    std::size_t taken = 0;
    for (int r = 0; r < rows(); ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        row.problem = row.taken ? problems[taken++] : std::string();
        QTableWidgetItem* word = table_->item(r, WordTable::Word);
        if (!word) continue;
        const QString said = row.taken ? Text(row.problem) : QString("不用这张图片");
        word->setToolTip(said);
        word->setBackground(row.problem.empty() ? QBrush() : QBrush(QColor(255, 205, 205)));
        // The word itself first: the cell's name is the photo's.
        word->setData(Qt::AccessibleDescriptionRole,
                      (row.word.name.empty() ? QString("（空）") : Text(row.word.name)) +
                          (said.isEmpty() ? QString() : "；" + said));
        if (!row.problem.empty())
            Line(problems_, QString("第 %1 行：%2").arg(r + 1).arg(Text(row.problem)));
    }
    problemsHeading_->setVisible(problems_->count() > 0);
    problems_->setVisible(problems_->count() > 0);
    leftOutHeading_->setVisible(leftOut_->count() > 0);
    leftOut_->setVisible(leftOut_->count() > 0);
}

QString NewLessonPage::rowProblem(int row) const {
    return Text(rows_.at(static_cast<std::size_t>(row)).problem);
}

bool NewLessonPage::rowTaken(int row) const {
    return rows_.at(static_cast<std::size_t>(row)).taken;
}

int NewLessonPage::takenRows() const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return row.taken; }));
}

void NewLessonPage::wordEdited(int row, const QString& text) {
    if (row < 0 || row >= rows()) return;
    edited_ = true;
    Row& edited = rows_[static_cast<std::size_t>(row)];
    edited.word.name = text.trimmed().toStdString();
    // A word typed for a picture left out asks for it.
    if (!edited.taken && !edited.word.name.empty()) {
        takenChanged(row, true);
        return;
    }
    markProblems();
    updateState();
}

void NewLessonPage::takenChanged(int row, bool taken) {
    if (working_ || row < 0 || row >= rows()) return;
    edited_ = true;
    rows_[static_cast<std::size_t>(row)].taken = taken;
    showTaken(row);
    markProblems();
    updateState();
}

void NewLessonPage::moveRow(int from, int to) {
    if (working_ || from < 0 || to < 0 || from >= rows() || to >= rows() || from == to) return;
    edited_ = true;
    const auto first = rows_.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    showRows();
    table_->selectRow(to);
    table_->setCurrentCell(to, WordTable::Word);
}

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

void NewLessonPage::updateState() {
    const bool idle = !working_ && !engine_.busy();
    const QString titleNote = titleProblem();
    titleNote_->setText(titleNote);
    const bool rowsFine =
        std::all_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.problem.empty(); });
    const bool anyTaken = takenRows() > 0;
    choose_->setEnabled(!working_);
    title_->setEnabled(!working_);
    table_->setEnabled(!working_);
    const int row = table_->currentRow();
    up_->setEnabled(!working_ && row > 0);
    down_->setEnabled(!working_ && row >= 0 && row + 1 < rows());
    save_->setEnabled(idle && pack_.writable() && anyTaken && rowsFine &&
                      source_.problems.empty() && !voiceProblem_ && titleNote.isEmpty());
}

void NewLessonPage::save() {
    updateState();
    if (!save_->isEnabled()) return;
    const QString title = title_->text().trimmed();
    lessonmaker::NewLesson lesson{pack_.folders, title.toStdString(),   folder_.toStdString(),
                                  false,         !replacing_.isEmpty(), false};
    // The words as the rows give them, exactly as words.txt gives them on
    // the command line; the names' own problems are answered by the rows.
    lessonmaker::SourceFolder source = source_;
    source.words.clear();
    source.nameProblems.clear();
    source.others.clear();
    for (const Row& row : rows_) {
        if (row.taken) {
            source.words.push_back(row.word);
        } else {
            source.others.push_back({row.word, row.why, false});
        }
    }
    const int words = takenRows();
    counts_ = std::make_shared<ProgressCounts>();
    working_ = true;
    progress_->setRange(0, 2 * words);
    progress_->setValue(0);
    progress_->show();
    progressClock_->start();
    showProgress();
    state_->setText("正在制作……");
    updateState();
    const std::shared_ptr<ProgressCounts> counts = counts_;
    engine_.run<std::string>(
        this,
        [lesson, source, counts](const lessonmaker::CancelFlag& cancel) {
            CountedProgress progress(*counts, cancel);
            std::ostringstream out;
            lessonmaker::LeavePathsOut(out);
            lessonmaker::MakeLesson(lesson, source, out, progress);
            return out.str();
        },
        [this, title, words](Outcome<std::string> outcome) {
            finish(std::move(outcome), title, words);
        });
}

void NewLessonPage::showProgress() {
    if (!counts_) return;
    const auto words = static_cast<std::size_t>(takenRows());
    const std::size_t pictures = counts_->picturesDone;
    const std::size_t sounds = counts_->soundsDone;
    progress_->setValue(static_cast<int>(pictures + sounds));
    progress_->setFormat(
        QString("图片 %1/%2　单词 %3/%4").arg(pictures).arg(words).arg(sounds).arg(words));
}

void NewLessonPage::finish(Outcome<std::string> outcome, const QString& title, int words) {
    working_ = false;
    progressClock_->stop();
    progress_->hide();
    if (outcome.value) {
        // Made: nothing is left here that could be lost.
        reset();
        emit made(title, words, Text(*outcome.value).trimmed());
        return;
    }
    if (outcome.cancelled) {
        state_->setText("已取消：什么也没有写入。");
    } else {
        state_->setText("没有做成这一课，什么也没有写入：");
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

void NewLessonPage::cancel() {
    if (working_) {
        engine_.cancel();
        state_->setText("正在取消……");
        return;
    }
    if (askBeforeLeaving() != Leaving::Leave) return;
    reset();
    emit left();
}

NewLessonPage::Leaving NewLessonPage::askBeforeLeaving() {
    if (working_) return Leaving::Stay;
    if (!edited_) return Leaving::Leave;
    QMessageBox box(QMessageBox::Question, "还没有保存",
                    "这一课的名称和单词还没有保存。要先保存吗？", QMessageBox::NoButton, this);
    QPushButton* keep = box.addButton("保存", QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton("不保存", QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton("取消", QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(stay);
    box.exec();
    if (box.clickedButton() == drop) {
        edited_ = false;
        return Leaving::Leave;
    }
    if (box.clickedButton() != keep) return Leaving::Stay;
    updateState();
    if (!save_->isEnabled()) {
        state_->setText("还不能保存：请先解决上面标出的问题。");
        return Leaving::Stay;
    }
    save();
    return Leaving::Saving;
}

}  // namespace parents
