#pragma once

#include <optional>

#include "lessons/ReviewLesson.h"
#include "parents/Engine.h"
#include "parents/Pack.h"
#include "parents/Page.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace parents {

// 生成复习课: first which words the review lesson will hold, as the record
// tells (the words missed most at the first answer lately, then those seen
// longest ago), then the lesson made, or made again, as lexmoor-lesson
// review makes it.
class ReviewPage : public Page {
    Q_OBJECT

public:
    ReviewPage(Engine& engine, const Pack& pack, QWidget* parent = nullptr);

    // Shows the words a review lesson of `words` words would hold.
    void plan(int words);
    QListWidget* words() const { return list_; }

signals:
    void planned();
    // The review lesson is made; `said` is what the engine said.
    void made(const QString& said);

private:
    void show(Outcome<lessonmaker::ReviewPlan> outcome);
    void make();
    lessonmaker::ReviewRequest request() const;

    Engine& engine_;
    const Pack& pack_;
    std::optional<lessonmaker::ReviewPlan> plan_;
    int planning_ = 0;  // only the last plan asked for is shown
    QSpinBox* count_;
    QListWidget* list_;
    QLabel* state_;
    QPushButton* make_;
    QPushButton* back_;
};

}  // namespace parents
