#pragma once

#include <QWidget>

class QKeyEvent;

namespace parents {

// A page the window goes to from the lessons and back: Escape leaves it
// (a page with work under way stops the work first).
class Page : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

signals:
    // Back to the lessons.
    void left();

protected:
    virtual void escape() { emit left(); }
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace parents
