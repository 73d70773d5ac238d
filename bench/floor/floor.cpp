// The floor for the start-up figures: a bare Qt window shown full screen and
// nothing else. What Lexmoor costs above this is ours to answer for.

#include <QApplication>
#include <QWidget>

int main(int, char** argv) {
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QWidget window;
    // The benchmark recognises the window by its title when it is mapped.
    window.setWindowTitle(QStringLiteral("Lexmoor floor"));
    window.showFullScreen();
    return QApplication::exec();
}
