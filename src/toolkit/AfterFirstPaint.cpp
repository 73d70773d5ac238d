/*
 * Runs a callback once after a window's first paint, through an event filter that removes itself.
 */
#include "toolkit/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace lexmoor {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Must come off now: deletion waits for the event loop, and another paint before it
            // would queue the callback, already moved away, again.
            watched->removeEventFilter(this);
            // After this paint and its flush to the screen.
            QTimer::singleShot(0, watched, [then = std::move(then_)] { then(); });
            // Deleting at once would destroy the object whose eventFilter is still running.
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> then) {
    new FirstPaintWatch(window, std::move(then));
}

}  // namespace lexmoor
