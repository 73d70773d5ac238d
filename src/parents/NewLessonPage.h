#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lessons/MadeLessons.h"
#include "lessons/SourceFolder.h"
#include "parents/Engine.h"
#include "parents/Pack.h"
#include "parents/Page.h"
#include "parents/ProgressCounts.h"

class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace parents {

class SoundPreview;
class WordTable;

// A new lesson from a folder of pictures: one row per picture, whatever its
// name (its picture with a box to leave it out, its word, which can be
// typed or changed, its sound and a button to hear it), in an order that can
// be changed, the other files left out with why, and the title.
// 保存 makes the lesson with the maker's own code on the engine's thread,
// with a progress bar; 取消 stops it, leaving the lessons as they were.
class NewLessonPage : public Page {
    Q_OBJECT

public:
    NewLessonPage(Engine& engine, const Pack& pack, QWidget* parent = nullptr);
    ~NewLessonPage() override;

    // Fills the page from `folder`. `replacing`: the title of a lesson the
    // parent made, to be made again in its place (the title then stays).
    // `only`: the pictures to take (dropped onto the window); empty for all.
    // A title typed for a new lesson stays.
    // `made`: the pictures as the parent left them when the lesson was made,
    // whose order and words making it again keeps (new pictures go last).
    // The same folder again keeps the rows as the parent has them.
    void start(const QString& folder, const QString& replacing = {}, const QStringList& only = {},
               std::vector<lessonmaker::MadeLessons::Picture> made = {});
    // Empty, waiting for a folder.
    void reset();
    // The titles the catalogue lists now, which a new lesson cannot take.
    void setListedTitles(std::vector<std::string> titles);
    bool working() const { return working_; }

    // Before the page is left (取消, or the window closed): with a title or
    // words not saved, asks 保存 / 不保存 / 取消. 保存 starts the making when
    // nothing stops it.
    enum class Leaving { Leave, Stay, Saving };
    Leaving askBeforeLeaving();

    // A row's word as the parent has it now, and why the maker would refuse
    // it (empty when it takes it or the row is left out).
    int rows() const { return static_cast<int>(rows_.size()); }
    QString rowProblem(int row) const;
    bool rowTaken(int row) const;
    // The rows the lesson takes.
    int takenRows() const;

public slots:
    void chooseFolder();
    void save();
    // Stops the making under way, or leaves the page.
    void cancel();

signals:
    // The lesson is made; `notes` is what else the engine said.
    void made(const QString& title, int words, const QString& notes);
    // The folder is read and its rows are shown.
    void filled();
    // The making ended without a lesson (cancelled or failed).
    void notMade();

protected:
    void escape() override { cancel(); }

private:
    struct Row {
        lessonmaker::SourceWord word;
        QImage picture;
        std::string problem;
        bool taken = true;  // the parent can leave any picture out
        std::string why;    // why the folder's names left it out, if they did
    };
    struct FolderRead {
        lessonmaker::SourceFolder source;
        std::vector<QImage> pictures;
        std::vector<std::string> unread;  // beside pictures: why one could not be read
        std::optional<std::string> voiceProblem;
    };
    void read(std::function<void(FolderRead)> done);
    void readAgain();
    void watch();
    void show(FolderRead read);
    void merge(FolderRead read);
    std::vector<Row> rowsOf(FolderRead read);
    void keepMadeOrder();
    void showRead();
    void showRows();
    void showTaken(int row);
    void markProblems();
    void moveRow(int from, int to);
    void wordEdited(int row, const QString& text);
    void takenChanged(int row, bool taken);
    void updateState();
    void showProgress();
    void finish(Outcome<std::string> outcome, const QString& title, int words);
    QString titleProblem() const;

    Engine& engine_;
    const Pack& pack_;
    std::vector<std::string> listedTitles_;
    QString folder_;
    QString replacing_;
    QStringList only_;
    std::vector<lessonmaker::MadeLessons::Picture> made_;
    // The parent typed, chose or moved something not saved yet.
    bool edited_ = false;
    QFileSystemWatcher* watcher_;
    QTimer* folderSettled_;
    lessonmaker::SourceFolder source_;
    std::optional<std::string> voiceProblem_;
    std::vector<Row> rows_;
    bool working_ = false;
    // Counts the folders read: only the last one asked for is shown.
    int reading_ = 0;
    std::shared_ptr<ProgressCounts> counts_;

    QPushButton* choose_;
    QLabel* folderLabel_;
    QLineEdit* title_;
    QLabel* titleNote_;
    QLabel* voiceNote_;
    WordTable* table_;
    QPushButton* up_;
    QPushButton* down_;
    QListWidget* problems_;
    QLabel* problemsHeading_;
    QListWidget* leftOut_;
    QLabel* leftOutHeading_;
    QProgressBar* progress_;
    QLabel* state_;
    QPushButton* save_;
    QPushButton* cancel_;
    QTimer* progressClock_;
    SoundPreview* preview_;
};

}  // namespace parents
