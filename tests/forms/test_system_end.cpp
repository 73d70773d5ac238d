// The end of the program when the system asks for it, through the real
// windows and event loop: the session manager's quit request (which Qt on X11
// delivers as a Quit event) runs the home window's close query with no box,
// saves the progress and ends the loop. The signals take the same way; the
// smoke tests send them to the real program.

#include <QSessionManager>
#include <QtTest>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "FormsFixture.h"
#include "LessonPack.h"
#include "app/SystemEnd.h"
#include "forms/game.h"
#include "forms/go.h"
#include "forms/main.h"
#include "toolkit/EndRequests.h"

namespace {

// Runs the event loop until it ends; `during` runs inside it. Returns the
// loop's exit code.
int RunEventLoop(const std::function<void()>& during) {
    QTimer::singleShot(0, during);
    return QCoreApplication::exec();
}

// What the session manager's quit request amounts to.
void SessionQuits() {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

// Standard error, caught for as long as it lives.
struct CaughtStandardError {
    CaughtStandardError() : old(std::cerr.rdbuf(text.rdbuf())) {}
    ~CaughtStandardError() { std::cerr.rdbuf(old); }
    std::ostringstream text;
    std::streambuf* old;
};

const QByteArray kSavedBefore = ProgressFileBytes(LessonPath(0), 3, "danci");

// The program started on word 3 of a lesson, its home window shown, and the
// system's requests watched as the program watches them (or with the given
// end handler).
struct Program {
    explicit Program(std::function<void()> endRun = [] { lexmoor::EndRunForTheSystem(); }) {
        WriteLessonPack(folder, {12});
        folder.write("data/1/start.xml", kSavedBefore);
        windows = std::make_unique<TestWindows>();
        endRequests = std::make_unique<lexmoor::EndRequests>(
            [] { lexmoor::RunCloseQueryForTheSystem(); }, std::move(endRun));
        Form1->show();
    }
    QByteArray saved() const { return folder.read("data/1/start.xml"); }

    TempProgramFolder folder;
    RecordingSink boxes;
    std::unique_ptr<TestWindows> windows;
    std::unique_ptr<lexmoor::EndRequests> endRequests;
};

}  // namespace

class SystemEndTest : public QObject {
    Q_OBJECT

private slots:
    void sessionQuitSavesProgressWithoutABox();
    void failedSaveGoesToStandardErrorAndTheRunStillEnds();
    void theProgramsOwnEndIsNoRequest();
    void commitDataSavesAndTheRunGoesOn();
};

// Also with the home window hidden (the lobby was shown): its close query
// still runs.
void SystemEndTest::sessionQuitSavesProgressWithoutABox() {
    Program program;
    Form1->Button1Click();

    const int exitCode = RunEventLoop([] {
        WordIndex = 9;
        TrainerMode = "bijiao";
        SessionQuits();
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(program.boxes.errors.empty());
    QCOMPARE(program.saved(), ProgressFileBytes(LessonPath(0), 9, "bijiao"));
}

void SystemEndTest::failedSaveGoesToStandardErrorAndTheRunStillEnds() {
    Program program;
    // A value the writer refuses: the save fails before anything is written.
    LessonFile = "data\\t\\\x01.xml";
    CaughtStandardError caught;

    const int exitCode = RunEventLoop(SessionQuits);
    QCOMPARE(exitCode, 1);
    QVERIFY(program.boxes.errors.empty());
    const std::string said = caught.text.str();
    QVERIFY2(said.find("the progress was not saved") != std::string::npos, said.c_str());
    QCOMPARE(program.saved(), kSavedBefore);
}

// The exit picture ends the run itself: the close query runs once, and the
// end of the loop is not taken for a request of the system.
void SystemEndTest::theProgramsOwnEndIsNoRequest() {
    int systemEnds = 0;
    Program program([&systemEnds] {
        ++systemEnds;
        lexmoor::EndRunForTheSystem();
    });

    const int exitCode = RunEventLoop([] {
        WordIndex = 6;
        Form1->Image10Click();
    });
    QCOMPARE(exitCode, 0);
    QCOMPARE(systemEnds, 0);
    QVERIFY(Form1->isHidden());
    QCOMPARE(program.saved(), ProgressFileBytes(LessonPath(0), 6, "danci"));
}

// Commit data comes at log-off, but also at a checkpoint of the session:
// the progress is saved, without a box, and the program goes on.
void SystemEndTest::commitDataSavesAndTheRunGoesOn() {
    Program program;
    auto* manager = qApp->findChild<QSessionManager*>();
    QVERIFY(manager != nullptr);

    const int exitCode = RunEventLoop([manager] {
        WordIndex = 7;
        emit qApp->commitDataRequest(*manager);
        QTimer::singleShot(50, [] { lexmoor::EndEventLoop(3); });
    });
    QCOMPARE(exitCode, 3);  // ended by the test, not by the request
    QCOMPARE(program.saved(), ProgressFileBytes(LessonPath(0), 7, "danci"));
    QVERIFY(program.boxes.errors.empty());
    QVERIFY(!Form1->isHidden());
}

QTEST_MAIN(SystemEndTest)
#include "test_system_end.moc"
