#include <gtest/gtest.h>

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
    RunGuarded({});
    EXPECT_TRUE(ran);
    EXPECT_TRUE(sink.errors.empty());
}

}  // namespace
}  // namespace lexmoor
