// Paths read from data files stay inside the program folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/DataPaths.h"

namespace lexmoor {
namespace {

TEST(DataPaths, RefusesPathsLeavingTheProgramFolder) {
    for (const char* path :
         {"/etc/passwd", "\\data\\x", "\\\\server\\share\\x", "C:\\x", "c:x", "..\\x",
          "data\\..\\..\\x", "data/../../x", "data\\1\\..\\..\\..\\x", ".\\..\\x"}) {
        EXPECT_THROW(CheckDataPath(path), Error) << path;
    }
    EXPECT_THROW(CheckDataPath(std::string("data\\a\0b", 8)), Error);
}

TEST(DataPaths, AcceptsPathsInsideIt) {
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
    EXPECT_FALSE(DataFileExists(folder.appDir(), "data\\img"));
}

// Packs made where letter case does not count name their files in any case.
TEST(DataPaths, APathMissingAsWrittenFindsTheOneFileMatchingItIgnoringCase) {
    testing::TempFolder folder;
    const std::string& app = folder.appDir();
    for (const char* file : {"data/1/pic/Cat.JPG", "data/1/pic/dog.jpg", "data/1/pic/DOG.jpg",
                             "data/1/PIC2/fish.jpg", "data/1/start.xml"}) {
        folder.write(file, "x");
    }
    struct {
        const char* stored;
        std::string path;  // or the error's end
    } const rows[] = {
        {"data\\1\\pic\\cat.jpg", app + "data/1/pic/Cat.JPG"},
        {"DATA\\1\\pic2\\FISH.jpg", app + "data/1/PIC2/fish.jpg"},
        {"data\\1\\pic\\dog.jpg", app + "data/1/pic/dog.jpg"},    // as written wins
        {"data\\1\\pic\\none.jpg", app + "data/1/pic/none.jpg"},  // nothing: as written
        {"data\\1\\pic\\Dog.JPG",
         "matches several files whose names differ only in letter case: data/1/pic/DOG.jpg, "
         "data/1/pic/dog.jpg"},
    };
    for (const auto& row : rows) {
        std::string got;
        try {
            got = DataFilePath(app, row.stored);
        } catch (const Error& error) {
            got = error.what();
        }
        EXPECT_TRUE(got.size() >= row.path.size() &&
                    got.compare(got.size() - row.path.size(), row.path.size(), row.path) == 0)
            << row.stored << " gave " << got;
    }
    EXPECT_TRUE(DataFileExists(app, "data\\1\\PIC\\CAT.jpg"));
    EXPECT_EQ(DataFileAsStored(app, "data\\1\\pic\\cat.jpg"), app + "data\\1\\pic\\Cat.JPG");
    EXPECT_EQ(DataFileAsStored(app, "data\\1\\pic\\dog.jpg"), app + "data\\1\\pic\\dog.jpg");
    // Written files go where the pack spells its folders.
    EXPECT_EQ(DataFileWritePath(app, "DATA\\1\\START.xml"), app + "data/1/start.xml");
    EXPECT_EQ(DataFileWritePath(app, "Data\\1\\new.xml"), app + "data/1/new.xml");

    // A file found that way is held to the same rules: no way out by a link.
    testing::TempFolder outside;
    outside.write("secret.jpg", "x");
    ASSERT_EQ(symlink(outside.appDir().c_str(), (app + "data/Away").c_str()), 0);
    folder.write("data/1/1.xml", "<r/>");
    const std::string inside = app + "data/1/1.xml";
    EXPECT_EQ(DataFilePath(app, "data\\1\\1.XML"), inside);
    EXPECT_THROW(DataFilePath(app, "data\\away\\secret.jpg"), Error);
}

}  // namespace
}  // namespace lexmoor
