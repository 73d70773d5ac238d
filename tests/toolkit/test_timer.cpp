/*
 * Checks the toolkit's Timer against a running Qt event loop: ticks arrive while QTest waits or a
 * modal box is open, and fire() runs the handler directly. Each test builds its own timer without
 * a parent and counts ticks through onTimer, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "CapturingSink.h"
#include "base/Error.h"
#include "toolkit/Timer.h"

namespace lexmoor {
namespace {

TEST(Timer, SwitchingOnARunningTimerKeepsItsPhase) {
    Timer timer(nullptr, "Timer1", 400, true);
    QElapsedTimer clock;
    clock.start();
    qint64 firstTick = -1;
    timer.onTimer = [&] {
        if (firstTick < 0) firstTick = clock.elapsed();
    };

    QTest::qWait(250);
    timer.setEnabled(true);  // a restart would put the first tick at 650 ms
    QTRY_VERIFY_WITH_TIMEOUT(firstTick >= 0, 2000);
    // The bound lies between the two outcomes: about 400 ms if the phase is kept, 250 + 400 = 650
    // ms if it is not.
    EXPECT_LT(firstTick, 600);
}

TEST(Timer, SwitchesOffAndOnAndKeepsItsInterval) {
    Timer timer(nullptr, "Timer2", 2000, false);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 2000);
    timer.setEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    timer.setEnabled(false);
    EXPECT_FALSE(timer.Enabled());

    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    timer.setInterval(20);
    // 100 ms is five intervals of 20 ms, time enough for ticks to show if setInterval() started a
    // timer that is off.
    QTest::qWait(100);
    EXPECT_EQ(ticks, 0);
}

TEST(Timer, FireRunsTheHandlerThroughTheErrorGuard) {
    CapturingSink sink;
    Timer timer(nullptr, "Timer3", 300, false);
    int ticks = 0;
    timer.fire();  // no handler: nothing happens
    timer.onTimer = [&] {
        ++ticks;
        throw Error("Cannot load picture");
    };
    timer.fire();
    timer.fire();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(sink.errors,
              (std::vector<std::string>{"Cannot load picture.", "Cannot load picture."}));
}

TEST(Timer, KeepsTickingWhileARealErrorBoxIsOpen) {
    Timer timer(nullptr, "Timer3", 30, true);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };

    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    int ticksWhileOpen = 0;
    // Queued before ShowErrorBox(), which blocks until this callback accepts the box. At 30 ms a
    // tick, 400 ms has room for about 13, so asking for 5 tolerates a slow machine.
    QTimer::singleShot(400, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        ticksWhileOpen = ticks;
        box->accept();
    });
    ShowErrorBox("Sound file missing");

    EXPECT_GE(ticksWhileOpen, 5);
    EXPECT_EQ(shownText, QStringLiteral("Sound file missing."));
    EXPECT_EQ(shownTitle, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(shownIcon, QMessageBox::Critical);
}

}  // namespace
}  // namespace lexmoor
