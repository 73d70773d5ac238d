// The program's windows on a desktop of two monitors, a 1366 x 768 panel and
// a 1920 x 1080 TV beside it, the TV chosen as the program's screen (as the
// program chooses the primary one before Qt starts): the home window and the
// trainer cover the TV, the lobby is maximised on it and the create-room
// dialog opens on it, fitted or not.

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "FormsFixture.h"
#include "forms/Unit4.h"
#include "forms/game.h"
#include "forms/go.h"
#include "forms/main.h"
#include "toolkit/FittedView.h"
#include "toolkit/ProgramScreen.h"

namespace {

const QRect kPanel(0, 0, 1366, 768);
const QRect kTv(1366, 0, 1920, 1080);
bool fitted = false;

QScreen* Tv() {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().topLeft() == kTv.topLeft()) return screen;
    }
    return nullptr;
}

QString Describe(const QRect& rect) {
    return QString("(%1, %2, %3 x %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

}  // namespace

class ProgramScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TempProgramFolder>();
        windows = std::make_unique<TestWindows>();
        Form2->Timer3->setEnabled(false);
    }
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    void homeWindowAndTrainerCoverTheTv() {
        QVERIFY(Tv());
        QCOMPARE(lexmoor::ProgramScreen(), Tv());
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(window->screen(), Tv());
            QVERIFY2(window->geometry() == Tv()->geometry(),
                     qPrintable(window->objectName() + " is at " + Describe(window->geometry())));
        }
    }

    void lobbyIsMaximisedOnTheTv() {
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        QCOMPARE(Form3->screen(), Tv());
        QVERIFY2(Tv()->geometry().contains(Form3->geometry()),
                 qPrintable(Describe(Form3->geometry())));
    }

    void createRoomDialogOpensOnTheTv() {
        Form3->show();
        auto* dialog = new TForm4(Form3);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QRect tv = Tv()->geometry();
        const QPoint offset = fitted ? lexmoor::DesignOrigin(tv.size()) : QPoint();
        QCOMPARE(dialog->screen(), Tv());
        QCOMPARE(dialog->pos(), tv.topLeft() + offset + QPoint(390, 319));
        delete dialog;
    }

private:
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<TestWindows> windows;
    RecordingSink boxes;
};

// program_screen fitted|unscaled [Qt Test options]
int main(int argc, char** argv) {
    if (argc < 2) qFatal("usage: program_screen fitted|unscaled [test options]");
    fitted = QByteArray(argv[1]) == "fitted";
    QTemporaryDir configFolder;
    UseOffscreenScreens(configFolder, {{"PANEL", kPanel}, {"TV", kTv}});
    lexmoor::ChooseProgramScreen(kTv.topLeft());
    if (fitted) lexmoor::ChooseFittedView(kTv.size());
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    ProgramScreenTest test;
    argv[1] = argv[0];
    return QTest::qExec(&test, argc - 1, argv + 1);
}

#include "program_screen.moc"
