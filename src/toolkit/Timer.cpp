/*
 * Wraps a QTimer so that each timeout goes through fire(), which runs the handler under
 * RunGuarded.
 */
#include "toolkit/Timer.h"

#include "toolkit/Messages.h"

namespace lexmoor {

Timer::Timer(QObject* parent, const char* objectName, int intervalMs, bool enabled)
    : QObject(parent) {
    setObjectName(QString::fromUtf8(objectName));
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
    setEnabled(enabled);
}

void Timer::setEnabled(bool on) {
    if (on) {
        // QTimer::start restarts a running timer; a running timer must keep
        // its phase.
        if (!timer_.isActive()) {
            timer_.start();
        }
    } else {
        timer_.stop();
    }
}

// A new interval given to a running timer starts its count afresh.
void Timer::setInterval(int ms) { timer_.setInterval(ms); }

void Timer::fire() {
    // Calling an empty std::function would throw.
    if (onTimer) {
        RunGuarded(onTimer);
    }
}

}  // namespace lexmoor
