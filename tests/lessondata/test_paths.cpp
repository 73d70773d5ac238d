// Paths read from data files stay inside the program folder.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/DataPaths.h"

namespace lexmoor {
namespace {

TEST(DataPaths, RefusesPathsLeavingTheProgramFolder) {
    // Each path either starts at a root or a drive, or climbs too far: data\1\..\..\..\x goes down
    // two and up three.
    for (const char* path :
         {"/etc/passwd", "\\data\\x", "\\\\server\\share\\x", "C:\\x", "c:x", "..\\x",
          "data\\..\\..\\x", "data/../../x", "data\\1\\..\\..\\..\\x", ".\\..\\x"}) {
        EXPECT_THROW(CheckDataPath(path), Error) << path;
    }
    // The length 8 keeps the zero byte and the b behind it; without it the string would end at
    // data\a.
    EXPECT_THROW(CheckDataPath(std::string("data\\a\0b", 8)), Error);
}

TEST(DataPaths, AcceptsPathsInsideIt) {
    // Two dots climb only as a whole component: a..b.jpg and ..data are ordinary names, and
    // data\..\data\x.mp3 comes back no higher than the folder itself.
    for (const char* path : {"data\\1\\a..b.jpg", "data\\1\\1.xml", "data\\..\\data\\x.mp3",
                             "data/1/x.jpg", "..data\\x", ""}) {
        EXPECT_EQ(CheckDataPath(path), path);
    }
}

TEST(DataPaths, BackslashesTurnIntoSlashesOnlyForTheFileSystem) {
    EXPECT_EQ(NativePath("data\\1\\cat.jpg"), "data/1/cat.jpg");
    EXPECT_EQ(DataFilePath("/app/", "data\\1\\1.xml"), "/app/data/1/1.xml");
    EXPECT_THROW(DataFilePath("/app/", "..\\x"), Error);

    testing::TempFolder folder;
    folder.write("data/1/1.xml", "<r/>");
    folder.makeFolder("data/img");
    EXPECT_TRUE(DataFileExists(folder.appDir(), "data\\1\\1.xml"));
    EXPECT_FALSE(DataFileExists(folder.appDir(), "data\\1\\2.xml"));
    // A folder is there, but it is no data file.
    EXPECT_FALSE(DataFileExists(folder.appDir(), "data\\img"));
}

}  // namespace
}  // namespace lexmoor
