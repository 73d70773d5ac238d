#include "toolkit/FullScreen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "toolkit/ProgramScreen.h"

namespace lexmoor {

namespace {

void CoverProgramScreen(QWidget* window) {
    QScreen* screen = ProgramScreen();
    if (!screen) return;
    window->setScreen(screen);
    const QRect area = screen->geometry();
    window->setGeometry(area);
    // Window managers keep panels clear of a merely maximised window; the
    // full-screen state makes it cover them too.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized |
                           Qt::WindowFullScreen);
}

// A window manager may take the full-screen state away from a window: sway
// keeps one full-screen window on a workspace, so the trainer's takes the
// home window's, and a window manager drops the state of a window that is
// hidden. Shown again as it was left, the window would come up merely
// maximised, behind the other one or tiled beside it. So it is made full
// screen again before each showing, and when it becomes the active window
// without being full screen.
class KeepFullScreen : public QObject {
public:
    explicit KeepFullScreen(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        const bool lostIt = event->type() == QEvent::WindowActivate && !window->isFullScreen();
        if (event->type() == QEvent::Show || lostIt) CoverProgramScreen(window);
        return false;
    }
};

}  // namespace

void ApplyFullScreen(QWidget* window) {
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    CoverProgramScreen(window);
    new KeepFullScreen(window);
}

}  // namespace lexmoor
