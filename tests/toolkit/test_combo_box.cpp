#include <gtest/gtest.h>

#include <QLineEdit>

#include "toolkit/ComboBox.h"

namespace lexmoor {
namespace {

// The text field is made when the box is first shown; before and after, the
// field shows what it was given or the item chosen last.
TEST(ComboBoxTest, TheTextFieldShowsTheSameTextBeforeAndAfterItIsMade) {
    const struct {
        const char* name;
        int chosen;  // -2: no item chosen after the text was set
        const char* shown;
    } cases[] = {
        {"prompt over a list", -2, "prompt"},
        {"an item chosen", 1, "dog"},
        {"none chosen, then the prompt again", -1, "prompt"},
    };
    for (const auto& c : cases) {
        QWidget window;
        ComboBox box(&window, "ComboBox1", 10, 20, 203, 24);
        box.hide();
        QFont font("DejaVu Sans");
        font.setPixelSize(13);
        box.setBoxFont(font);
        box.addItem("cat");
        box.addItem("dog");
        box.setCurrentIndex(-1);
        box.setText("prompt");
        if (c.chosen >= 0) box.setCurrentIndex(c.chosen);
        if (c.chosen == -1) {
            box.setCurrentIndex(-1);
            box.setText("prompt");
        }
        EXPECT_EQ(box.Text(), QString(c.shown)) << c.name;
        EXPECT_FALSE(box.isEditable()) << c.name;

        window.show();
        box.show();
        ASSERT_TRUE(box.isEditable()) << c.name;
        EXPECT_EQ(box.lineEdit()->text(), QString(c.shown)) << c.name;
        EXPECT_EQ(box.Text(), QString(c.shown)) << c.name;
        EXPECT_EQ(box.geometry(), QRect(10, 20, 203, 24)) << c.name;
        EXPECT_EQ(box.lineEdit()->font().pixelSize(), 13) << c.name;

        box.setCurrentIndex(0);
        EXPECT_EQ(box.Text(), QString("cat")) << c.name;
        box.setText("typed");
        EXPECT_EQ(box.currentText(), QString("typed")) << c.name;
    }
}

}  // namespace
}  // namespace lexmoor
