/*
 * Remembers one corner for the whole process and looks it up among Qt's current screens each time
 * a window is placed.
 */
#include "toolkit/ProgramScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <optional>

namespace lexmoor {

namespace {

std::optional<QPoint> chosenCorner;

}  // namespace

void ChooseProgramScreen(QPoint topLeft) { chosenCorner = topLeft; }

QScreen* ProgramScreen() {
    if (chosenCorner) {
        const auto screens = QGuiApplication::screens();
        for (QScreen* screen : screens) {
            if (screen->geometry().topLeft() == *chosenCorner) return screen;
        }
    }
    return QGuiApplication::primaryScreen();
}

void OpenOnProgramScreen(QWidget* window) {
    QScreen* screen = ProgramScreen();
    // Qt has no primary screen while no screen is connected; the window then stays where it was.
    if (!screen) return;
    window->setScreen(screen);
    window->move(screen->geometry().topLeft());
}

}  // namespace lexmoor
