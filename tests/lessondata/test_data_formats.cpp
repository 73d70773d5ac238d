// The progress, nickname and catalogue files: what their writers write their
// readers read back, and the catalogue's readers, one row a case.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/NicknameFile.h"
#include "lessondata/ProgressFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {
namespace {

// appDir is initialized from folder, so folder must stay declared first.
class DataFormats : public ::testing::Test {
protected:
    void SetUp() override { folder.makeFolder("data/1"); }
    testing::TempFolder folder;
    std::string appDir = folder.appDir();
};

// The rows cover markup characters, UTF-8 text, both ends of the int32_t range and empty values.
// The raw carriage return matters because an XML parser turns an unescaped one into a line feed,
// so it survives only if written as a character reference.
TEST_F(DataFormats, ProgressRoundTrip) {
    struct {
        std::string lesson;
        int32_t word;
        std::string mode;
    } const rows[] = {
        {"data\\1\\1.xml", 0, "danci"},
        {"data\\1\\2.xml", 17, "bijiao"},
        {"data\\1\\<&>\"'.xml", -3, "danci"},
        {"data\\1\\\xE7\x8C\xAB\xE5\x92\xAA.xml", std::numeric_limits<int32_t>::max(), ""},
        {"data\\1\\a\rb.xml", std::numeric_limits<int32_t>::min(), "other mode"},
        {"", 0, ""},
    };
    // Every row overwrites the same file, so a remnant of a longer earlier row would show up here.
    for (const auto& row : rows) {
        WriteProgressFile(appDir, row.lesson, row.word, row.mode);
        XmlDocument doc;
        const ProgressReader saved(doc, appDir);
        EXPECT_EQ(saved.mode(), row.mode);
        EXPECT_EQ(saved.wordIndex(), row.word);
        EXPECT_EQ(saved.lessonFile(), row.lesson);
    }
}

TEST_F(DataFormats, ProgressValuesAreReadOnlyWhenAskedFor) {
    folder.write("data/1/start.xml",
                 "<a><b><moshi>bijiao</moshi><wordnum>seven</wordnum><xmling>x</xmling></b></a>");
    XmlDocument doc;
    // Constructing the reader succeeds although "seven" is no number; only wordIndex() raises the
    // error, and the other two values stay readable.
    const ProgressReader saved(doc, appDir);
    EXPECT_EQ(saved.mode(), "bijiao");
    EXPECT_THROW(saved.wordIndex(), Error);
    EXPECT_EQ(saved.lessonFile(), "x");

    folder.write("data/1/start.xml", "<tarnvel></tarnvel>");
    // With nothing inside the root element, the constructor itself throws.
    EXPECT_THROW(ProgressReader(doc, appDir), Error);
}

TEST_F(DataFormats, NicknameRoundTrip) {
    for (const std::string name : {"Tom", "\xE5\xB0\x8F\xE6\x98\x8E&<b>", "", "a b"}) {
        WriteNicknameFile(appDir, name);
        XmlDocument doc;
        EXPECT_EQ(ReadNicknameFile(doc, appDir), name);
    }
}

TEST_F(DataFormats, CatalogueTitlesLessonsAndTheLessonAfter) {
    folder.write("data/1/part.xml",
                 "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<k>\n"
                 " <ke><title>\xB6\xAF\xCE\xEF</title><xmling>data\\1\\1.xml</xmling></ke>\n"
                 " <ke><xmling>data\\1\\2.xml</xmling></ke>\n"
                 " <ke><title>c</title><xmling>data\\1\\1.xml</xmling></ke>\n"
                 " <ke><title>d</title><xmling>data\\1\\4.xml</xmling></ke>\n</k>\n");
    XmlDocument doc;
    std::vector<std::string> titles;
    ReadCatalogueTitles(doc, appDir, [&](const std::string& title) { titles.push_back(title); });
    // The GB2312 bytes arrive as UTF-8, and the entry without a title yields an empty string, so
    // titles keep the positions of their lessons.
    EXPECT_EQ(titles, (std::vector<std::string>{"\xE5\x8A\xA8\xE7\x89\xA9", "", "c", "d"}));
    // Indexes start at 0, so 3 is the fourth entry.
    EXPECT_EQ(ReadCatalogueLessonFile(appDir, 3), "data\\1\\4.xml");

    // 1.xml is both the first and the third entry; counting from the third would give 4.xml
    // instead of 2.xml. The last lesson and an unlisted one both give nullopt.
    struct {
        const char* current;
        std::optional<std::string> next;
    } const rows[] = {
        {"data\\1\\1.xml", "data\\1\\2.xml"},  // listed twice: its first place counts
        {"data\\1\\2.xml", "data\\1\\1.xml"}, {"data\\1\\4.xml", std::nullopt},  // the last lesson
        {"data\\1\\3.xml", std::nullopt},                                        // not listed
        {"Data\\1\\1.xml", std::nullopt},  // spelled otherwise: another lesson
        {"data/1/1.xml", std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ReadLessonAfter(doc, appDir, row.current), row.next) << row.current;
    }
}

TEST_F(DataFormats, CatalogueWalkStopsAtAFailingEntry) {
    folder.write("data/1/part.xml",
                 "<k><ke><title>a</title></ke><!-- b --><ke><title>c</title></ke></k>");
    XmlDocument doc;
    std::vector<std::string> titles;
    // The XML comment between the entries raises the error. Titles are handed over during the
    // walk, so "a" has already arrived by then and "c" never does.
    EXPECT_THROW(ReadCatalogueTitles(doc, appDir,
                                     [&](const std::string& title) { titles.push_back(title); }),
                 Error);
    EXPECT_EQ(titles, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace lexmoor
