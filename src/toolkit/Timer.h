#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace lexmoor {

// Our timer: ticks every Interval ms while Enabled. Switching on a timer that
// already runs changes nothing; switching it on starts a full interval.
class Timer : public QObject {
public:
    Timer(QObject* parent, const char* objectName, int intervalMs, bool enabled);

    bool Enabled() const { return timer_.isActive(); }
    void setEnabled(bool on);
    int Interval() const { return timer_.interval(); }
    void setInterval(int ms);

    std::function<void()> onTimer;

    // Runs the tick handler as the timer would (through the error guard).
    void fire();

private:
    QTimer timer_;
};

}  // namespace lexmoor
