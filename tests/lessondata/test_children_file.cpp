// The list of children: what is written is read back, the daily review's
// switch survives a change of the children, and a list anyone may have
// edited is refused by what is wrong in it before it decides where a
// child's files go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "lessondata/ChildrenFile.h"

namespace {

using lexmoor::Child;
using lexmoor::testing::ErrorOf;
using lexmoor::testing::TempFolder;

TEST(ChildrenFile, ReadsBackWhatIsWrittenAndKeepsTheSwitch) {
    const TempFolder folder;
    folder.makeFolder("data");
    EXPECT_TRUE(lexmoor::ReadChildrenFile(folder.appDir()).empty());
    EXPECT_FALSE(lexmoor::ReadDailyReview(folder.appDir()));
    const std::vector<Child> children = {
        {"小明", "bear", "", "data\\2\\lesson.xml"},
        {"Ann & <Ben>", "frog", "data\\children\\2", ""},
    };
    lexmoor::WriteChildrenFile(folder.appDir(), children);
    lexmoor::WriteDailyReview(folder.appDir(), true);
    lexmoor::WriteChildrenFile(folder.appDir(), {children[1]});
    EXPECT_TRUE(lexmoor::ReadDailyReview(folder.appDir()));
    const std::vector<Child> read = lexmoor::ReadChildrenFile(folder.appDir());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "Ann & <Ben>");
    EXPECT_EQ(lexmoor::FilesOf(read[0]).record, "data\\children\\2\\learning.sqlite");
    EXPECT_EQ(lexmoor::FilesOf(children[0]).progress, "data\\1\\start.xml");
}

TEST(ChildrenFile, RefusesAListThatIsNoneOfOurs) {
    struct Case {
        const char* child;
        const char* said;
    };
    const Case cases[] = {
        {"<name></name><animal>cat</animal>", "a child without a name"},
        {"<name>A</name><animal>unicorn</animal>", "animal \"unicorn\" is none"},
        {"<name>A</name><animal>cat</animal><folder>data\\1</folder>", "no children's folder"},
        {"<name>A</name><animal>cat</animal><folder>data\\children\\..\\..</folder>",
         "no children's folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        const TempFolder folder;
        folder.write("data/children.xml", std::string("<?xml version=\"1.0\"?><children><child>") +
                                              c.child + "</child></children>");
        EXPECT_NE(ErrorOf([&] { lexmoor::ReadChildrenFile(folder.appDir()); }).find(c.said),
                  std::string::npos);
    }
}

}  // namespace
