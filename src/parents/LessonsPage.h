#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

#include "lessons/LessonList.h"
#include "parents/Engine.h"
#include "parents/Pack.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace parents {

// The first page: the lessons in the home window's order, each with its
// title, word count, the picture of its first word and whether the parent
// made it, and what can be done with them.
class LessonsPage : public QWidget {
    Q_OBJECT

public:
    LessonsPage(Engine& engine, const Pack& pack, QWidget* parent = nullptr);

    // Reads the list again (on the engine's thread); `select` is the title
    // of the lesson to select once it is shown.
    void refresh(const QString& select = {});
    // The lessons as last read.
    const std::vector<lessonmaker::ListedLesson>& lessons() const { return lessons_; }
    QListWidget* list() const { return list_; }

signals:
    void newLessonWanted();
    // Make a lesson the parent made again: from its folder (empty when the
    // list of made lessons does not know it).
    void remakeWanted(const QString& title, const QString& madeFrom);
    void checkWanted();
    void reviewWanted(int words);
    void reportWanted();
    void said(const QString& text);
    // The list is shown anew.
    void refreshed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Read {
        lessonmaker::LessonList list;
        std::vector<QImage> pictures;
    };
    void show(Read read, const QString& select);
    const lessonmaker::ListedLesson* selected() const;
    void updateButtons();
    void removeSelected();
    void remakeSelected();
    void putBack();
    // Runs a change of the pack and says what the engine said.
    void change(std::function<void(std::ostream&)> work);

    Engine& engine_;
    const Pack& pack_;
    std::vector<lessonmaker::ListedLesson> lessons_;
    QListWidget* list_;
    QLabel* listEnds_;
    QPushButton* newLesson_;
    QPushButton* remake_;
    QPushButton* remove_;
    QPushButton* putBack_;
    QPushButton* check_;
    QPushButton* review_;
    QSpinBox* reviewWords_;
    QPushButton* report_;
};

}  // namespace parents
