// Work timed by a window's paints: something run once the window is first
// drawn, and a covered window's pixels given up while a cover hides it.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <functional>

#include "toolkit/AfterFirstPaint.h"
#include "toolkit/CoveredWindow.h"

namespace lexmoor {
namespace {

// Lets the event loop run until the condition holds; false after 5 s.
bool WaitUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 5000) return false;
        QTest::qWait(5);
    }
    return true;
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST(AfterFirstPaint, RunsOnceAfterTheWindowIsFirstDrawn) {
    QWidget window;
    window.resize(200, 100);
    PaintCounter counter(&window);
    int runs = 0;
    int paintsWhenRun = -1;
    AfterFirstPaint(&window, [&] {
        ++runs;
        paintsWhenRun = counter.paints;
    });
    QTest::qWait(50);
    EXPECT_EQ(runs, 0);

    window.show();
    ASSERT_TRUE(WaitUntil([&] { return runs == 1; }));
    EXPECT_GE(paintsWhenRun, 1);
    window.repaint();
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(ReleasePixelsWhileCovered, GivesThePixelsUpUnderTheCoverAndPaintsAgainAfter) {
    const QRect screen(0, 0, 400, 300);
    QWidget covered;
    QWidget cover;
    covered.setGeometry(screen);
    cover.setGeometry(screen);
    PaintCounter coveredPaints(&covered);
    ReleasePixelsWhileCovered(&covered, &cover);
    covered.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&covered));
    ASSERT_TRUE(WaitUntil([&] { return coveredPaints.paints > 0; }));
    EXPECT_EQ(covered.backingStore()->size(), screen.size());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        cover.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
        ASSERT_TRUE(WaitUntil([&] { return covered.backingStore()->size() == QSize(1, 1); }));
        EXPECT_TRUE(covered.isVisible());

        const int paintsBefore = coveredPaints.paints;
        cover.hide();
        ASSERT_TRUE(WaitUntil([&] { return coveredPaints.paints > paintsBefore; }));
        EXPECT_EQ(covered.backingStore()->size(), screen.size());
    }
}

}  // namespace
}  // namespace lexmoor
