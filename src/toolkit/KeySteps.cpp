#include "toolkit/KeySteps.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <map>

namespace lexmoor {

namespace {

// When a key was let go: by the event's own clock (the X server's, in
// milliseconds; 0 for events the program made itself) and by ours.
struct Release {
    quint64 eventTime;
    qint64 ourTime;
};

// Which keys are down, and when each of the others was let go, for the
// whole keyboard.
class HeldKeys {
public:
    static HeldKeys& instance() {
        static HeldKeys keys;
        return keys;
    }

    // True for a first press: the key was up, and not let go just now.
    bool press(const QKeyEvent& event) {
        const int key = event.key();
        const bool repeated = event.isAutoRepeat() || down_.contains(key) || isRepeatPair(event);
        down_[key] = true;
        released_.erase(key);
        return !repeated;
    }

    void release(const QKeyEvent& event) {
        // Qt's own repeat release: the key stays down.
        if (event.isAutoRepeat()) return;
        down_.erase(event.key());
        released_[event.key()] = Release{event.timestamp(), clock_.elapsed()};
    }

    void forget() {
        down_.clear();
        released_.clear();
    }

private:
    HeldKeys() { clock_.start(); }

    bool isRepeatPair(const QKeyEvent& event) const {
        const auto found = released_.find(event.key());
        if (found == released_.end()) return false;
        const Release& release = found->second;
        // The X server stamps both halves of a repeat pair with one time; our
        // clock stands in for events without a time of their own.
        if (event.timestamp() != 0 && release.eventTime != 0)
            return event.timestamp() - release.eventTime < kRepeatPairMilliseconds;
        return clock_.elapsed() - release.ourTime < kRepeatPairMilliseconds;
    }

    QElapsedTimer clock_;
    std::map<int, bool> down_;
    std::map<int, Release> released_;
};

class StepFilter : public QObject {
public:
    explicit StepFilter(QWidget* window) : QObject(window) {}
    ~StepFilter() override { HeldKeys::instance().forget(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        HeldKeys& keys = HeldKeys::instance();
        switch (event->type()) {
            case QEvent::KeyPress:
                return !keys.press(*static_cast<QKeyEvent*>(event));
            case QEvent::KeyRelease:
                keys.release(*static_cast<QKeyEvent*>(event));
                return false;
            case QEvent::Hide:
                keys.forget();
                return false;
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

void StepOncePerPress(QWidget* window) {
    window->installEventFilter(new StepFilter(window));
    static const bool watchingFocus = [] {
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged,
                         [] { HeldKeys::instance().forget(); });
        return true;
    }();
    (void)watchingFocus;
}

}  // namespace lexmoor
