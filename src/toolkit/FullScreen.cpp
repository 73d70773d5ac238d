#include "toolkit/FullScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "toolkit/FittedView.h"

namespace lexmoor {

void ApplyFullScreen(QWidget* window) {
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->setWindowState(Qt::WindowMaximized);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window->setGeometry(QRect(QPoint(0, 0), CoveringSize(screen.size())));
    // Window managers keep panels clear of a merely maximised window; the
    // full-screen state makes it cover them too.
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
}

}  // namespace lexmoor
