/*
 * Checks the way from an error or message text to the box that shows it: the closing full stop,
 * the shortening of long texts, and the catching of exceptions from handlers. Most box tests put a
 * CapturingSink in place, which takes the texts for as long as it is in scope. The long-text test
 * leaves it out so that a real QMessageBox opens, and therefore has to close that box itself.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <stdexcept>

#include "CapturingSink.h"
#include "base/Error.h"
#include "toolkit/Messages.h"

namespace lexmoor {
namespace {

struct FullStopCase {
    const char* text;
    const char* boxText;
};

// The rule compares the last byte with '.', 0x2E: ')' is 0x29 and stays bare, while '/' is 0x2F
// and gets a stop. The last byte of the Chinese text is above 0x7F, so it must compare as
// unsigned; as a negative signed char it would sort before '.' and get none. An empty text has no
// last byte and becomes a lone stop.
TEST(ErrorBoxText, AppendsAFullStopUnlessTheLastByteSortsAtOrBeforeIt) {
    const FullStopCase cases[] = {
        {"File not found", "File not found."},
        {"Already ends.", "Already ends."},
        {"Closing bracket)", "Closing bracket)"},
        {"Shouted!", "Shouted!"},
        {"Trailing space ", "Trailing space "},
        {"Dash-", "Dash-"},     // '-' sorts just before '.'
        {"Slash/", "Slash/."},  // '/' sorts just after it
        {"Colon:", "Colon:."},
        {"Digit 7", "Digit 7."},
        {"文件不存在", "文件不存在."},  // multi-byte last character sorts after '.'
        {"", "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorBoxText(c.text), c.boxText) << "for \"" << c.text << "\"";
    }
}

TEST(Messages, BoxesGoToTheSinkErrorsWithTheirFullStop) {
    CapturingSink sink;
    ShowErrorBox("Bad file");
    ShowMessage("请先选择课程");
    EXPECT_EQ(sink.errors, std::vector<std::string>{"Bad file."});
    EXPECT_EQ(sink.messages, std::vector<std::string>{"请先选择课程"});
}

TEST(BoxText, ShortensInTheMiddleUntilItFits) {
    const QString path = "data\\" + QString(6000, 'p') + QString::fromUtf8("\\猫.jpg");
    const QString text = "Cannot read picture \"" + path + "\": no such file.";
    const auto always = [](const QString&) { return true; };
    EXPECT_EQ(FitTextToHeight("Short and fine.", always), QString("Short and fine."));

    // The height test accepts everything here, so only the length cap shortens the text. The
    // ellipsis comes on top of the cap, hence the one extra character.
    const QString capped = FitTextToHeight(text, always);
    EXPECT_EQ(capped.size(), kMaxBoxTextLength + 1);
    EXPECT_EQ(capped.count(QChar(0x2026)), 1);
    EXPECT_TRUE(capped.startsWith("Cannot read picture \"data\\ppp"));
    EXPECT_TRUE(capped.endsWith(QString::fromUtf8("pp\\猫.jpg\": no such file.")));

    const QString fitted = FitTextToHeight(text, [](const QString& t) { return t.size() <= 150; });
    EXPECT_LE(fitted.size(), 150);
    EXPECT_GE(fitted.size(), 100);  // shortened no more than it had to be, give or take a halving
    EXPECT_TRUE(fitted.startsWith("Cannot read") && fitted.endsWith("no such file."));

    // A text that never fits keeps its two ends all the same.
    const QString least = FitTextToHeight(text, [](const QString&) { return false; });
    // Shortening has to stop at the minimum length even though the height test never accepts, or
    // it would not end.
    EXPECT_EQ(least.size(), kMinBoxTextLength + 1);
    // A character outside the basic plane is never cut in two.
    const QString emoji = "x" + QString::fromUtf8("😀").repeated(2000);
    // The leading "x" puts the high surrogates at odd indexes. Keeping an even number of units in
    // front, say 4, would end on index 3 and split a pair, so the cut has to move.
    const QString cut = FitTextToHeight(emoji, always);
    const int ellipsis = cut.indexOf(QChar(0x2026));
    EXPECT_FALSE(cut[ellipsis - 1].isHighSurrogate());
    EXPECT_FALSE(cut[ellipsis + 1].isLowSurrogate());
}

// The real box, with a stored picture path of 6,000 characters: it fits the
// screen, wrapped, and its OK button can be clicked.
TEST(Messages, ABoxForAVeryLongTextFitsTheScreen) {
    std::string path = "data\\";
    for (int i = 0; i < 6000; ++i) path += static_cast<char>('a' + i % 26);
    path += "\\end.jpg";
    QRect boxPlace, buttonPlace, screenPlace;
    QString shownText;
    // The timer is set first because ShowErrorBox does not return until its box is closed; the
    // callback runs in the box's event loop, copies what the checks need and accepts the box.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box == nullptr || !box->isVisible()) continue;
            boxPlace = box->frameGeometry();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            // A button's own position is relative to its parent, so it is mapped to global
            // coordinates to compare with the screen.
            buttonPlace = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            screenPlace = box->screen()->availableGeometry();
            shownText = box->text();
            box->accept();
        }
    });
    ShowErrorBox("Cannot read picture \"" + path + "\": no such file");
    shownText.remove(QChar(0x200B));  // where a line may break
    // The rectangle stays empty if the callback found no visible box, and the checks below would
    // then mean nothing.
    ASSERT_FALSE(boxPlace.isEmpty());
    EXPECT_TRUE(screenPlace.contains(boxPlace))
        << boxPlace.x() << "," << boxPlace.y() << " " << boxPlace.width() << "x"
        << boxPlace.height() << " on " << screenPlace.width() << "x" << screenPlace.height();
    EXPECT_TRUE(screenPlace.contains(buttonPlace));
    EXPECT_TRUE(shownText.startsWith("Cannot read picture \"data\\abc"));
    EXPECT_TRUE(shownText.endsWith("\\end.jpg\": no such file."));
    EXPECT_TRUE(shownText.contains(QChar(0x2026)));
}

// The two counters show that the handler stops at the throw while its earlier change stays. The
// thrown 42 is no std::exception and has no text of its own, so it gets the fixed wording.
TEST(RunGuarded, ShowsEveryKindOfErrorAndKeepsWhatTheHandlerChanged) {
    struct Case {
        std::function<void()> thrower;
        const char* boxText;
    };
    const Case cases[] = {
        {[] { throw Error("Lesson file missing"); }, "Lesson file missing."},
        {[] { throw std::out_of_range("Index out of range"); }, "Index out of range."},
        {[] { throw 42; }, "An unexpected error occurred."},
    };
    for (const auto& c : cases) {
        // A fresh sink for each case keeps the boxes of earlier cases out of the comparison.
        CapturingSink sink;
        int stepsDone = 0;
        int stepsAfterTheError = 0;
        RunGuarded([&] {
            ++stepsDone;
            c.thrower();
            ++stepsAfterTheError;
        });
        EXPECT_EQ(stepsDone, 1);
        EXPECT_EQ(stepsAfterTheError, 0);
        EXPECT_EQ(sink.errors, std::vector<std::string>{c.boxText});
    }
}

TEST(RunGuarded, AHandlerThatSucceedsShowsNothing) {
    CapturingSink sink;
    bool ran = false;
    RunGuarded([&] { ran = true; });
    // An empty handler has to be skipped: calling an empty std::function throws
    // std::bad_function_call, which would reach the sink as an error.
    RunGuarded({});
    EXPECT_TRUE(ran);
    EXPECT_TRUE(sink.errors.empty());
}

}  // namespace
}  // namespace lexmoor
