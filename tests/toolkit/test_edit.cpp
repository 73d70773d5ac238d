#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "toolkit/Edit.h"

namespace lexmoor {
namespace {

// The field is made when the box is first shown and takes over its text.
TEST(EditTest, TheFieldIsMadeWhenShownWithTheTextGivenBefore) {
    QWidget window;
    Edit edit(&window, "Edit1", 185, 82, 158, 21);
    edit.setText("小明");
    EXPECT_EQ(edit.field(), nullptr);
    EXPECT_EQ(edit.Text(), QString("小明"));

    window.show();
    ASSERT_NE(edit.field(), nullptr);
    EXPECT_EQ(edit.field()->text(), QString("小明"));
    EXPECT_EQ(edit.field()->geometry(), QRect(0, 0, 158, 21));
    EXPECT_TRUE(edit.field()->isVisible());

    edit.field()->clear();
    QTest::keyClicks(edit.field(), "Tom");
    EXPECT_EQ(edit.Text(), QString("Tom"));
    edit.setText("Lily");
    EXPECT_EQ(edit.field()->text(), QString("Lily"));
    edit.resize(200, 30);
    EXPECT_EQ(edit.field()->geometry(), QRect(0, 0, 200, 30));
}

}  // namespace
}  // namespace lexmoor
