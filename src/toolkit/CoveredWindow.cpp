#include "toolkit/CoveredWindow.h"

#include <QBackingStore>
#include <QEvent>
#include <QExposeEvent>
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
        watchCoveredWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == cover_) {
            watchCover(event->type());
            return false;
        }
        if (watched == covered_) {
            watchCovered(event->type());
            return false;
        }
        return watchCoveredInput(event);
    }

private:
    void watchCover(QEvent::Type type) {
        switch (type) {
            case QEvent::Show:
                coverDrawn_ = false;
                coveredSeen_ = false;
                break;
            case QEvent::Paint:
                // Once the cover has been drawn, after this paint is done.
                if (!coverDrawn_) {
                    coverDrawn_ = true;
                    releaseSoon();
                }
                break;
            case QEvent::WindowActivate:
                // The user is back at the cover.
                coveredSeen_ = false;
                releaseSoon();
                break;
            case QEvent::Hide:
                coverDrawn_ = false;
                if (released_ && covered_) covered_->update();
                break;
            default:
                break;
        }
    }

    void watchCovered(QEvent::Type type) {
        switch (type) {
            case QEvent::Paint:
                // Every paint after a release paints the whole window into a
                // backing store of its full size again. (Losing the keyboard
                // to the cover repaints it, for one.)
                released_ = false;
                releaseSoon();
                break;
            case QEvent::WindowActivate:
                // Made the active window (Alt+Tab, a click on it) while the
                // cover is still up: the user is about to see it.
                coveredSeen_ = true;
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
            if (static_cast<QExposeEvent*>(event)->region().isEmpty()) return false;
            coveredSeen_ = true;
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
            coveredSeen_ = true;
            covered_->repaint();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && swallowingClick_) {
            swallowingClick_ = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
            return true;
        }
        return false;
    }

    // After the events in hand (a paint under way, the repaint an
    // activation asked for): a release in between would be undone at once.
    void releaseSoon() {
        if (!releasing_) {
            releasing_ = true;
            QTimer::singleShot(0, this, [this] {
                releasing_ = false;
                release();
            });
        }
    }

    // The pixels go while the cover is drawn and in front with the keyboard,
    // and the covered window has not been seen since the cover came up.
    void release() {
        if (released_ || !coverDrawn_ || coveredSeen_ || !covered_ || !covered_->isVisible() ||
            !cover_->isVisible() || !cover_->isActiveWindow() || covered_->isActiveWindow()) {
            return;
        }
        QBackingStore* pixels = covered_->backingStore();
        if (!pixels || !watchCoveredWindow()) return;
        // The smallest size there is; the next paint of the window gives it
        // its full size back.
        pixels->resize(QSize(1, 1));
        released_ = true;
    }

    // Its platform window exists once the window has been created (made
    // full screen, or shown).
    bool watchCoveredWindow() {
        if (!watchingWindow_ && covered_->windowHandle()) {
            covered_->windowHandle()->installEventFilter(this);
            watchingWindow_ = true;
        }
        return watchingWindow_;
    }

    QPointer<QWidget> covered_;
    QWidget* cover_;
    // The cover has been painted since it was shown.
    bool coverDrawn_ = false;
    // The covered window was exposed, made active or pressed on since the
    // cover came up or became active: the user may be looking at it.
    bool coveredSeen_ = false;
    // The covered window's pixels are given up and it has not been painted
    // since: what the screen shows there is not its picture.
    bool released_ = false;
    bool releasing_ = false;
    bool watchingWindow_ = false;
    // The rest of a click whose press was dropped is dropped too.
    bool swallowingClick_ = false;
};

}  // namespace

void ReleasePixelsWhileCovered(QWidget* covered, QWidget* cover) { new CoverWatch(covered, cover); }

}  // namespace lexmoor
