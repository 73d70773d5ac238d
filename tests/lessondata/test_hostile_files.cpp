// Files built to hurt the reader fail quickly with a clear error.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {
namespace {

// The word name that a lookup gives for a file, or the error it raises.
std::string NameOrError(const testing::TempFolder& folder, const std::string& xml) {
    folder.write("data/1/1.xml", xml);
    try {
        return ReadWordName(folder.appDir(), "data\\1\\1.xml", 0);
    } catch (const Error& error) {
        return std::string("error: ") + error.what();
    }
}

std::string BillionLaughs(const std::string& laugh = "lol") {
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE l [\n<!ENTITY e0 \"" + laugh + "\">\n";
    for (int i = 1; i <= 9; ++i) {
        xml += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) xml += "&e" + std::to_string(i - 1) + ";";
        xml += "\">\n";
    }
    return xml;
}

TEST(HostileFiles, EntityExpansionIsBounded) {
    testing::TempFolder folder;
    const std::string laughs = BillionLaughs();
    const std::string big = "<!DOCTYPE l [<!ENTITY big \"" + std::string(100000, 'x') + "\">]>";
    std::string manyBig = big + "<l><w><name>";
    for (int i = 0; i < 20000; ++i) manyBig += "&big;";
    manyBig += "</name></w></l>";
    for (const std::string& xml : {
             laughs + "]>\n<l><w><name>&e9;</name></w></l>",
             laughs + "]>\n<l><w a=\"&e9;\"><name>x</name></w></l>",
             BillionLaughs("") + "]>\n<l><w><name>&e9;</name></w></l>",
             manyBig,
         }) {
        const std::string result = NameOrError(folder, xml);
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << result.substr(0, 200);
    }
}

TEST(HostileFiles, NoExternalResourceIsLoaded) {
    testing::TempFolder folder;
    const std::string secret = folder.write("secret.txt", "TOP-SECRET");
    folder.write("evil.dtd", "<!ENTITY leak SYSTEM \"file://" + secret + "\">");
    for (const std::string& xml : std::vector<std::string>{
             "<!DOCTYPE l [<!ENTITY leak SYSTEM \"file://" + secret +
                 "\">]><l><w><name>&leak;</name></w></l>",
             "<!DOCTYPE l [<!ENTITY leak SYSTEM \"" + secret +
                 "\">]><l><w><name>a&leak;</name></w></l>",
             "<!DOCTYPE l SYSTEM \"" + folder.appDir() +
                 "evil.dtd\"><l><w><name>&leak;</name></w></l>",
             "<!DOCTYPE l [<!ENTITY % p SYSTEM \"" + folder.appDir() +
                 "evil.dtd\"> %p;]><l><w><name>&leak;</name></w></l>",
             "<!DOCTYPE l [<!ENTITY leak SYSTEM "
             "\"http://127.0.0.1:9/x\">]><l><w><name>&leak;</name></w></l>",
         }) {
        const std::string result = NameOrError(folder, xml);
        EXPECT_EQ(result.find("TOP-SECRET"), std::string::npos) << xml;
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
    }
}

TEST(HostileFiles, HugeAndDeepFilesAreRefused) {
    testing::TempFolder folder;
    const std::string huge =
        "<l><w><name>" + std::string(17 * 1024 * 1024, 'x') + "</name></w></l>";
    EXPECT_NE(NameOrError(folder, huge).find("larger than"), std::string::npos);

    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<d>";
    EXPECT_EQ(NameOrError(folder, deep).rfind("error: ", 0), 0u);
}

// What is not a regular file is refused before a byte is read: a named pipe
// would block the reader for ever, a folder has no bytes to give.
TEST(HostileFiles, NoRegularFileIsRefusedBeforeReading) {
    testing::TempFolder folder;
    folder.makeFolder("data/1");
    ASSERT_EQ(mkfifo((folder.appDir() + "data/1/1.xml").c_str(), 0644), 0);
    folder.makeFolder("data/1/2.xml");
    const struct {
        const char* lesson;
        const char* kind;
    } cases[] = {{"data\\1\\1.xml", "a named pipe"}, {"data\\1\\2.xml", "a folder"}};
    for (const auto& c : cases) {
        try {
            ReadWordName(folder.appDir(), c.lesson, 0);
            ADD_FAILURE() << c.lesson << " was read";
        } catch (const Error& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.kind), std::string::npos) << text;
            EXPECT_NE(text.find(NativePath(c.lesson)), std::string::npos) << text;
        }
    }
}

// A symbolic link is followed to where it leads before anything is opened:
// one that leads outside the program folder is refused as a path that climbs
// out with "..", one that stays inside works as the file itself. The same
// holds when a run keeps its folders' real paths (as the pack checker does).
class HostileLinks : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { KeepFolderRealPaths(GetParam()); }
    void TearDown() override { KeepFolderRealPaths(false); }
};

TEST_P(HostileLinks, LinksLeadingOutsideTheProgramFolderAreRefused) {
    testing::TempFolder folder;
    testing::TempFolder outside;
    const std::string lesson = "<l><w><name>TOP-SECRET</name><pic>data\\pic\\a.jpg</pic></w></l>";
    outside.write("lesson.xml", lesson);
    outside.write("pic/a.jpg", "not looked at");
    folder.write("data/1/real.xml",
                 "<l><w><name>cat</name><pic>data\\img\\a.jpg</pic><mp3>data\\zero.mp3</mp3>"
                 "</w><w><pic>data\\pic\\a.jpg</pic></w></l>");
    folder.write("data/img/a.jpg", "a picture");
    const auto link = [&folder](const std::string& target, const std::string& relative) {
        ASSERT_EQ(symlink(target.c_str(), (folder.appDir() + relative).c_str()), 0) << relative;
    };
    link(outside.appDir() + "lesson.xml", "data/1/outside.xml");
    link(outside.appDir(), "data/away");
    // From data/1 up past the program folder and into the other one.
    const std::string outsideName =
        std::filesystem::path(outside.appDir()).parent_path().filename().string();
    link("../../../" + outsideName + "/lesson.xml", "data/1/relative.xml");
    link(outside.appDir() + "pic", "data/pic");
    link("/dev/zero", "data/zero.mp3");
    link("real.xml", "data/1/alias.xml");
    link("img", "data/images");

    const std::string appDir = folder.appDir();
    const auto refused = [](const std::function<void()>& lookup) {
        try {
            lookup();
            return std::string("no error");
        } catch (const Error& error) {
            return std::string(error.what());
        }
    };
    for (const char* lesson : {"data\\1\\outside.xml", "data\\away\\lesson.xml",
                               "data\\1\\relative.xml", "data\\away\\..\\1\\real.xml"}) {
        const std::string text = refused([&] { ReadWordName(appDir, lesson, 0); });
        EXPECT_EQ(text, std::string("The data path '") + lesson + "' leaves the program folder");
        EXPECT_THROW(DataFileExists(appDir, lesson), Error) << lesson;
    }
    // The same data path refused for the picture its folder leads out to and
    // for the device behind a sound's link.
    EXPECT_EQ(refused([&] { ReadWordPicture(appDir, "data\\1\\real.xml", 1); }),
              "The data path 'data\\pic\\a.jpg' leaves the program folder");
    EXPECT_EQ(refused([&] { ReadWordSound(appDir, "data\\1\\real.xml", 0); }),
              "The data path 'data\\zero.mp3' leaves the program folder");
    // A file about to be written is checked where it would land.
    EXPECT_THROW(DataFilePath(appDir, "data\\away\\start.xml"), Error);

    // Links that stay inside are followed as before.
    EXPECT_EQ(ReadWordName(appDir, "data\\1\\alias.xml", 0), "cat");
    EXPECT_EQ(ReadWordPicture(appDir, "data\\1\\alias.xml", 0), appDir + "data\\img\\a.jpg");
    EXPECT_TRUE(DataFileExists(appDir, "data\\images\\a.jpg"));
    EXPECT_EQ(DataFilePath(appDir, "data\\1\\new.xml"), appDir + "data/1/new.xml");
    // Asked twice, as a kept folder is: the same answers.
    EXPECT_THROW(DataFileExists(appDir, "data\\away\\lesson.xml"), Error);
    EXPECT_TRUE(DataFileExists(appDir, "data\\images\\a.jpg"));
}

INSTANTIATE_TEST_SUITE_P(FolderRealPaths, HostileLinks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Kept" : "ResolvedEachTime"; });

// A file that does not parse is reported by the first error libxml2 meets,
// with its line: the errors after it are mostly that one's echo.
TEST(HostileFiles, AParseErrorIsTheFirstOneMetWithItsLine) {
    testing::TempFolder folder;
    const std::string head = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<l>\n<w>\n";
    const struct {
        const char* what;
        std::string xml;
        std::string reason;
    } cases[] = {
        {"a byte no GB2312 text has, on line 4",
         head + "<name>a\x80"
                "b</name>\n</w>\n</l>\n",
         "input conversion failed due to input error, bytes 0x80 0x62 0x3C 0x2F (line 4)"},
        {"a NUL byte on line 4", head + std::string("<name>a\0b</name>\n</w>\n</l>\n", 27),
         "Char 0x0 out of allowed range (line 4)"},
        {"an end tag misspelt on line 3", "<l>\n<w>\n<name>a</nam>\n</w>\n</l>\n",
         "Opening and ending tag mismatch: name line 3 and nam (line 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NameOrError(folder, c.xml),
                  "error: Cannot read file '" + folder.appDir() + "data/1/1.xml': " + c.reason);
    }
}

// A value is read up to 1 MiB. Past it, a value written out that long says
// so, naming the file and the limit; one made long by its entities says that.
TEST(HostileFiles, AValuePastItsLimitSaysWhyItIsTooLarge) {
    testing::TempFolder folder;
    const std::string limit(1024 * 1024, 'x');
    const auto lesson = [](const std::string& name, const std::string& doctype = {}) {
        return doctype + "<l><w><name>" + name + "</name></w></l>";
    };
    const std::string half(512 * 1024 + 1, 'y');
    const std::string doctype = "<!DOCTYPE l [<!ENTITY half \"" + half + "\">]>";
    EXPECT_EQ(NameOrError(folder, lesson(limit)), limit);
    EXPECT_EQ(NameOrError(folder, lesson(limit + "x")),
              "error: The text of an element of file '" + folder.appDir() +
                  "data/1/1.xml' is too large: its limit is 1 MiB (1048576 bytes)");
    EXPECT_EQ(NameOrError(folder, lesson("&half;&half;", doctype)),
              "error: The text of an element is too large once its entities are expanded");
}

// Exits with 3 when the lookup fails with an Error, as it should.
void ReadUnderMemoryLimit(const std::string& appDir) {
    const rlimit limit{512u << 20, 512u << 20};
    setrlimit(RLIMIT_AS, &limit);
    try {
        ReadWordName(appDir, "data\\1\\1.xml", 0);
    } catch (const Error&) {
        _exit(3);
    }
    _exit(0);
}

TEST(HostileFiles, ReadingStaysWithinSmallMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit allows";
#endif
    // Under a 512 MiB address space limit a runaway expansion fails instead
    // of succeeding slowly; the forked child keeps the limit to itself.
    testing::TempFolder folder;
    const std::string laughs = BillionLaughs() + "]>\n<l><w><name>&e9;</name></w></l>";
    folder.write("data/1/1.xml", laughs);
    EXPECT_EXIT(ReadUnderMemoryLimit(folder.appDir()), ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace lexmoor
