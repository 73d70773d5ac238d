#include "toolkit/CoveredWindow.h"

#include <QBackingStore>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace lexmoor {

namespace {

class CoverWatch : public QObject {
public:
    CoverWatch(QWidget* covered, QWidget* cover) : QObject(cover), covered_(covered) {
        cover->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                waitingForPaint_ = true;
                break;
            case QEvent::Paint:
                // Once the cover has been drawn, after this paint is done.
                if (waitingForPaint_) {
                    waitingForPaint_ = false;
                    QTimer::singleShot(0, this, [this, watched] { release(watched); });
                }
                break;
            case QEvent::Hide:
                waitingForPaint_ = false;
                if (released_ && covered_) covered_->update();
                released_ = false;
                break;
            default:
                break;
        }
        return false;
    }

private:
    void release(QObject* cover) {
        auto* coverWindow = static_cast<QWidget*>(cover);
        if (!covered_ || !coverWindow->isVisible() || !covered_->isVisible()) return;
        QBackingStore* pixels = covered_->backingStore();
        if (!pixels) return;
        // The smallest size there is; the next paint of the window gives it
        // its full size back.
        pixels->resize(QSize(1, 1));
        released_ = true;
    }

    QPointer<QWidget> covered_;
    bool waitingForPaint_ = false;
    bool released_ = false;
};

}  // namespace

void ReleasePixelsWhileCovered(QWidget* covered, QWidget* cover) { new CoverWatch(covered, cover); }

}  // namespace lexmoor
