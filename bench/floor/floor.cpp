// The floor for the start-up figures: a bare Qt window shown full screen with
// one label on it and nothing else. What Lexmoor costs above this is ours to
// answer for.

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int, char** argv) {
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QWidget window;
    // The benchmark recognises the window by its title when it is mapped.
    window.setWindowTitle(QStringLiteral("Lexmoor floor"));
    // The program's name as its windows spell it: a label of a Chinese program
    // starts Qt's font system and finds a font that draws Chinese, as any
    // window showing text to its users does.
    QLabel label(QStringLiteral("幼儿Lexmoor"), &window);
    label.move(20, 20);
    // Without a window manager the full-screen state alone leaves the window
    // at its small default size; the program's windows cover the screen
    // themselves, and so does the floor, or its memory would lack a screen's
    // worth of pixels.
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showFullScreen();
    return QApplication::exec();
}
