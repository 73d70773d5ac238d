#pragma once

#include <memory>

#include "parents/Engine.h"
#include "parents/Pack.h"
#include "parents/Page.h"
#include "parents/ProgressCounts.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace parents {

// 检查课程: the checker run on the lessons the child's program shows, as
// lexmoor-check runs it, with each problem's file and what to do about it,
// or that every lesson will open.
class CheckPage : public Page {
    Q_OBJECT

public:
    CheckPage(Engine& engine, const Pack& pack, QWidget* parent = nullptr);

    void run();
    QListWidget* problems() const { return problems_; }

signals:
    void checked();

private:
    struct Found {
        std::string verdict;
        bool clean = true;
        std::vector<QString> problems;  // each as the list shows it
    };
    void show(Outcome<Found> outcome);

    Engine& engine_;
    const Pack& pack_;
    std::shared_ptr<ProgressCounts> counts_;
    QLabel* verdict_;
    QListWidget* problems_;
    QProgressBar* progress_;
    QPushButton* again_;
    QPushButton* back_;
    QTimer* progressClock_;
};

}  // namespace parents
