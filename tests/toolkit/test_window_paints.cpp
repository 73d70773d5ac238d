// Work timed by a window's paints: something run once the window is first
// drawn, and a covered window's pixels given up while a cover hides it, and
// taken back whenever it may be seen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QExposeEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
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

// A covered window and its cover, shown; the cover comes up as the trainer
// does, in front with the keyboard.
class UnderACover : public ::testing::Test {
protected:
    void SetUp() override {
        covered.setGeometry(kScreen);
        cover.setGeometry(kScreen);
        // A control whose look changes with the window's activation: losing
        // the keyboard to the cover repaints the covered window.
        button.setGeometry(10, 10, 100, 40);
        ReleasePixelsWhileCovered(&covered, &cover);
        covered.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&covered));
        ASSERT_TRUE(WaitUntil([&] { return coveredPaints.paints > 0; }));
        EXPECT_TRUE(drawn());
    }

    // Shows the cover and waits for the covered window's pixels to go.
    bool coverUp() {
        cover.hide();
        cover.show();
        // As the window system makes it the active window (the offscreen
        // platform does so only for the first window shown).
        QApplication::setActiveWindow(&cover);
        return QTest::qWaitForWindowExposed(&cover) &&
               WaitUntil([&] { return covered.backingStore()->size() == QSize(1, 1); });
    }

    bool drawn() const { return covered.backingStore()->size() == kScreen.size(); }

    const QRect kScreen{0, 0, 400, 300};
    QWidget covered;
    QWidget cover;
    QPushButton button{"a button", &covered};
    PaintCounter coveredPaints{&covered};
};

TEST_F(UnderACover, GivesThePixelsUpAndPaintsAgainAsTheCoverHides) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(coverUp());
        EXPECT_TRUE(covered.isVisible());

        const int paintsBefore = coveredPaints.paints;
        cover.hide();
        ASSERT_TRUE(WaitUntil([&] { return coveredPaints.paints > paintsBefore; }));
        EXPECT_TRUE(drawn());
    }
}

TEST_F(UnderACover, IsDrawnTheMomentItIsExposedOrActivated) {
    const struct {
        const char* what;
        std::function<void(QWidget&)> happen;
    } events[] = {
        // Alt+Tab raised it, or the cover was lowered or minimised.
        {"exposed",
         [](QWidget& window) {
             QExposeEvent exposed{QRegion(0, 0, 400, 300)};
             QCoreApplication::sendEvent(window.windowHandle(), &exposed);
         }},
        {"made the active window",
         [](QWidget& window) {
             QEvent activated(QEvent::WindowActivate);
             QCoreApplication::sendEvent(&window, &activated);
         }},
    };
    for (const auto& each : events) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(coverUp());
        const int paintsBefore = coveredPaints.paints;
        each.happen(covered);
        // Painted before the event is done: no event after it finds it undrawn.
        EXPECT_GT(coveredPaints.paints, paintsBefore);
        EXPECT_TRUE(drawn());
        // And not given up again while it may be seen.
        QTest::qWait(50);
        EXPECT_TRUE(drawn());
    }
}

TEST_F(UnderACover, TakesNoClickOrKeyUntilItIsDrawn) {
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.setFocus();
    const QPoint onButton = button.geometry().center();

    // The first click is dropped, its release too, and the window drawn; the
    // next one is a click.
    ASSERT_TRUE(coverUp());
    QTest::mouseClick(covered.windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(drawn());
    QTest::mouseClick(covered.windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(coverUp());
    QTest::keyClick(covered.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(drawn());
    QTest::keyClick(covered.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace lexmoor
