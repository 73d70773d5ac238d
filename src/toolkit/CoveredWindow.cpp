#include "toolkit/CoveredWindow.h"

#include <QBackingStore>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace lexmoor {

namespace {

bool IsPress(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
    }
}

class CoverWatch : public QObject {
public:
    CoverWatch(QWidget* covered, QWidget* cover)
        : QObject(cover), covered_(covered), cover_(cover) {
        cover->installEventFilter(this);
        covered->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == cover_) {
            watchCover(event);
            return false;
        }
        if (watched == covered_) {
            watchCovered(event);
            return false;
        }
        return watchCoveredInput(event);
    }

private:
    void watchCover(QEvent* event) {
        switch (event->type()) {
            case QEvent::Show:
                waitingForPaint_ = true;
                break;
            case QEvent::Paint:
                // Once the cover has been drawn, after this paint is done.
                if (waitingForPaint_) {
                    waitingForPaint_ = false;
                    QTimer::singleShot(0, this, [this] { release(); });
                }
                break;
            case QEvent::Hide:
                waitingForPaint_ = false;
                if (released_ && covered_) covered_->update();
                break;
            default:
                break;
        }
    }

    void watchCovered(QEvent* event) {
        switch (event->type()) {
            case QEvent::Paint:
                // Every paint after the release paints the whole window into
                // a backing store of its full size again.
                released_ = false;
                break;
            case QEvent::WindowActivate:
                // Made the active window (Alt+Tab, a click on it) while the
                // cover is still up: the user is about to see it.
                if (released_) covered_->repaint();
                break;
            default:
                break;
        }
    }

    // Events of the covered window's platform window: every expose and every
    // piece of input, before Qt hands them to a widget of the window.
    bool watchCoveredInput(QEvent* event) {
        if (event->type() == QEvent::Expose) {
            // Qt answers an expose by copying what the backing store holds to
            // the screen, and it holds nothing now; with the whole window due
            // for painting, the answer paints it first.
            if (released_) covered_->update();
            return false;
        }
        if (IsPress(event->type()) && released_) {
            // The screen may show another window's last picture where this
            // one is: the press was aimed at what the user saw, not at this
            // window. It is dropped, with the rest of the click, and the
            // window drawn.
            swallowingClick_ = event->type() == QEvent::MouseButtonPress ||
                               event->type() == QEvent::MouseButtonDblClick;
            covered_->repaint();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && swallowingClick_) {
            swallowingClick_ = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
            return true;
        }
        return false;
    }

    void release() {
        if (!covered_ || !cover_->isVisible() || !covered_->isVisible()) return;
        QBackingStore* pixels = covered_->backingStore();
        QWindow* window = covered_->windowHandle();
        if (!pixels || !window) return;
        if (!watchingWindow_) {
            window->installEventFilter(this);
            watchingWindow_ = true;
        }
        // The smallest size there is; the next paint of the window gives it
        // its full size back.
        pixels->resize(QSize(1, 1));
        released_ = true;
    }

    QPointer<QWidget> covered_;
    QWidget* cover_;
    bool waitingForPaint_ = false;
    // The covered window's pixels are given up and it has not been painted
    // since: what the screen shows there is not its picture.
    bool released_ = false;
    bool watchingWindow_ = false;
    // The rest of a click whose press was dropped is dropped too.
    bool swallowingClick_ = false;
};

}  // namespace

void ReleasePixelsWhileCovered(QWidget* covered, QWidget* cover) { new CoverWatch(covered, cover); }

}  // namespace lexmoor
