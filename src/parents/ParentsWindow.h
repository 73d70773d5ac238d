#pragma once

#include <QMainWindow>
#include <QStringList>

#include "parents/Engine.h"
#include "parents/Pack.h"

class QLabel;
class QStackedWidget;

namespace parents {

class CheckPage;
class LessonsPage;
class NewLessonPage;
class ReportSummaryPage;
class ReviewPage;

// The parents' window: the lessons first, and from there a new lesson, the
// check, the review lesson and the report, each a page of its own. Under
// the pages a line says what the last change did. A folder or pictures
// dropped anywhere on the window start a new lesson.
class ParentsWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ParentsWindow(Pack pack, QWidget* parent = nullptr);
    ~ParentsWindow() override;

    // The new lesson page, filled from `folder` (`only`: the pictures to take).
    void openNewLesson(const QString& folder, const QStringList& only = {});

    Engine& engine() { return engine_; }
    LessonsPage* lessonsPage() const { return lessons_; }
    NewLessonPage* newLessonPage() const { return newLesson_; }
    CheckPage* checkPage() const { return check_; }
    ReviewPage* reviewPage() const { return review_; }
    ReportSummaryPage* reportPage() const { return report_; }
    QWidget* currentPage() const;
    QLabel* saying() const { return saying_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showPage(QWidget* page);
    void backToLessons(const QString& select = {});
    void say(const QString& text);
    void remake(const QString& title, const QString& madeFrom);

    Pack pack_;
    Engine engine_;
    QStackedWidget* pages_;
    LessonsPage* lessons_;
    NewLessonPage* newLesson_;
    CheckPage* check_;
    ReviewPage* review_;
    ReportSummaryPage* report_;
    QLabel* saying_;
    bool refusalShown_ = false;
    bool closing_ = false;  // asked to close while the engine worked
};

}  // namespace parents
