#pragma once

#include <QImage>
#include <vector>

#include "lessondata/ChildrenFile.h"
#include "parents/Engine.h"
#include "parents/Pack.h"
#include "parents/Page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace parents {

// 孩子: the children who play, each with its animal picture. A child is
// added with a name and an animal, renamed, or removed after a box that
// names what will be lost. The switch 每天自动复习 has the program refresh
// the playing child's review lesson at its start when words are due.
class ChildrenPage : public Page {
    Q_OBJECT

public:
    ChildrenPage(Engine& engine, const Pack& pack, QWidget* parent = nullptr);

    // Reads the list again.
    void refresh();
    const std::vector<lexmoor::Child>& children() const { return children_; }
    QListWidget* list() const { return list_; }
    QLineEdit* name() const { return name_; }
    QComboBox* animal() const { return animal_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* renameButton() const { return rename_; }
    QPushButton* removeButton() const { return remove_; }
    QCheckBox* dailyReview() const { return dailyReview_; }

signals:
    // The list as read after a refresh or a change.
    void refreshed();
    void said(const QString& text);

private:
    struct Read {
        std::vector<lexmoor::Child> children;
        bool dailyReview = false;
    };
    void show(Outcome<Read> outcome);
    void add();
    void renameSelected();
    void removeSelected();
    void setDailyReview(bool on);
    // Runs a change on the engine's thread, says what came of it and reads
    // the list again.
    void change(std::function<QString()> work);
    void updateButtons();

    Engine& engine_;
    const Pack& pack_;
    std::vector<lexmoor::Child> children_;
    std::vector<QImage> animals_;  // by kChildAnimals
    QListWidget* list_;
    QLineEdit* name_;
    QComboBox* animal_;
    QPushButton* add_;
    QPushButton* rename_;
    QPushButton* remove_;
    QCheckBox* dailyReview_;
    QPushButton* back_;
    bool showing_ = false;  // the switch set from the list, not by a parent
};

}  // namespace parents
