// The four lookups over lesson and catalogue files.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {
namespace {

class Lookups : public ::testing::Test {
protected:
    testing::TempFolder folder;
    std::string appDir = folder.appDir();
    std::string lesson = "data\\1\\1.xml";

    void writeLesson(const std::string& xml) { folder.write("data/1/1.xml", xml); }
};

TEST_F(Lookups, WordValuesByPosition) {
    writeLesson(
        "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<lesson>\r\n"
        " <w><name>cat</name><pic>data\\1\\cat.jpg</pic><mp3>data\\1\\cat.mp3</mp3></w>\r\n"
        " <w><mp3>data\\1\\&lt;&amp;&gt;.mp3</mp3><name>\xC3\xA8</name></w>\r\n</lesson>\r\n");
    EXPECT_EQ(ReadWordName(appDir, lesson, 0), "cat");
    EXPECT_EQ(ReadWordPicture(appDir, lesson, 0), appDir + "data\\1\\cat.jpg");
    EXPECT_EQ(ReadWordSound(appDir, lesson, 0), appDir + "data\\1\\cat.mp3");
    EXPECT_EQ(ReadWordName(appDir, lesson, 1), "\xE7\x8C\xAB");
    EXPECT_EQ(ReadWordSound(appDir, lesson, 1), appDir + "data\\1\\<&>.mp3");
    // A missing pic gives the program folder itself, and the file stays as it was.
    const std::string before = folder.read("data/1/1.xml");
    EXPECT_EQ(ReadWordPicture(appDir, lesson, 1), appDir);
    EXPECT_EQ(folder.read("data/1/1.xml"), before);
}

TEST_F(Lookups, EveryLookupReadsTheFileAfresh) {
    writeLesson("<l><w><name>cat</name></w></l>");
    EXPECT_EQ(ReadWordName(appDir, lesson, 0), "cat");
    writeLesson("<l><w><name>dog</name></w></l>");
    EXPECT_EQ(ReadWordName(appDir, lesson, 0), "dog");
}

TEST_F(Lookups, Failures) {
    writeLesson(
        "<l><w><name>a<b/></name><pic>..\\..\\etc\\passwd</pic><mp3>C:\\x.mp3</mp3></w>"
        "<!-- c --></l>");
    const auto errorOf = [](const std::function<void()>& lookup) -> std::string {
        try {
            lookup();
        } catch (const Error& error) {
            return error.what();
        }
        return "no error";
    };
    EXPECT_EQ(errorOf([&] { ReadWordName(appDir, lesson, 0); }),
              "Element does not contain a single text node");
    EXPECT_EQ(errorOf([&] { ReadWordName(appDir, lesson, 2); }), "List index out of bounds (2)");
    EXPECT_EQ(errorOf([&] { ReadWordName(appDir, lesson, -1); }), "List index out of bounds (-1)");
    EXPECT_NE(errorOf([&] { ReadWordName(appDir, lesson, 1); }), "no error");  // the comment
    EXPECT_NE(errorOf([&] { ReadWordPicture(appDir, lesson, 0); }).find("leaves the program"),
              std::string::npos);
    EXPECT_NE(errorOf([&] { ReadWordSound(appDir, lesson, 0); }).find("drive"), std::string::npos);
    EXPECT_NE(errorOf([&] { ReadWordName(appDir, "data\\1\\2.xml", 0); }).find("2.xml"),
              std::string::npos);
    EXPECT_NE(errorOf([&] { ReadWordName(appDir, "..\\1.xml", 0); }).find("leaves the program"),
              std::string::npos);
    writeLesson("<l></l>");
    EXPECT_EQ(errorOf([&] { ReadWordSound(appDir, lesson, 0); }), "List index out of bounds (0)");
}

TEST_F(Lookups, CatalogueLessonFile) {
    folder.write("data/1/part.xml",
                 "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<part>\n"
                 " <p><title>\xB5\xDA\xD2\xBB\xBF\xCE</title><xmling>data\\1\\1.xml</xmling></p>\n"
                 " <p><xmling>Data\\1\\2.XML</xmling><title>two</title></p>\n"
                 " <p><title>bad</title><xmling>\\etc\\passwd</xmling></p>\n</part>\n");
    EXPECT_EQ(ReadCatalogueLessonFile(appDir, 0), "data\\1\\1.xml");
    EXPECT_EQ(ReadCatalogueLessonFile(appDir, 1), "Data\\1\\2.XML");
    EXPECT_THROW(ReadCatalogueLessonFile(appDir, 2), Error);
    EXPECT_THROW(ReadCatalogueLessonFile(appDir, 3), Error);

    XmlDocument doc;
    EXPECT_EQ(LoadAndCountEntries(doc, appDir, datafiles::kCatalogue), 3);
    EXPECT_EQ(doc.root().child(0).childNamed("title").text(),
              "\xE7\xAC\xAC\xE4\xB8\x80\xE8\xAF\xBE");
}

}  // namespace
}  // namespace lexmoor
