#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lessons/SourceFolder.h"
#include "parents/Engine.h"
#include "parents/Pack.h"
#include "parents/Page.h"
#include "parents/ProgressCounts.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace parents {

class SoundPreview;
class WordTable;

// A new lesson from a folder of pictures: one row per word (its picture,
// its word, which can be changed, its sound and a button to hear it), in an
// order that can be changed, the files left out with why, and the title.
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
    void start(const QString& folder, const QString& replacing = {}, const QStringList& only = {});
    // Empty, waiting for a folder.
    void reset();
    // The titles the catalogue lists now, which a new lesson cannot take.
    void setListedTitles(std::vector<std::string> titles);
    bool working() const { return working_; }

    // A row's word as the parent has it now, and why the maker would refuse
    // it (empty when it takes it).
    int rows() const { return static_cast<int>(rows_.size()); }
    QString rowProblem(int row) const;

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
    };
    struct FolderRead {
        lessonmaker::SourceFolder source;
        std::vector<QImage> pictures;
        std::optional<std::string> voiceProblem;
    };
    void show(const QString& folder, FolderRead read, const QStringList& only);
    void showRows();
    void markProblems();
    void moveRow(int from, int to);
    void wordEdited(int row, const QString& text);
    void updateState();
    void showProgress();
    void finish(Outcome<std::string> outcome, const QString& title, int words);
    QString titleProblem() const;

    Engine& engine_;
    const Pack& pack_;
    std::vector<std::string> listedTitles_;
    QString folder_;
    QString replacing_;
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
