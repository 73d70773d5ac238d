// The quick reader of plain data files: which files it takes, and that a file
// read in pieces gives the table the whole file gives, wherever the pieces
// end. (That its tables say what the XML reader says is held in
// tests/fuzzreplay, file by file.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "lessondata/PlainEntries.h"

namespace lexmoor {
namespace {

const EntryFields kWords{{"name", "pic", "mp3"}};
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

// Every slot of a table, one line each.
std::string Describe(const EntryTable& table) {
    std::string text = std::to_string(table.count()) + " entries\n";
    for (int32_t i = 0; i < table.count(); ++i) {
        for (std::size_t field = 0; field < table.fieldCount(); ++field) {
            const EntryTable::Slot slot = table.slot(i, field);
            text +=
                std::to_string(static_cast<int>(slot.kind)) + ":" + std::string(slot.text) + "\n";
        }
    }
    return text;
}

TEST(PlainEntries, TakesPlainFilesAndLeavesTheRestToTheXmlReader) {
    struct Case {
        const char* what;
        std::string xml;
        bool plain;
    };
    const std::vector<Case> cases = {
        {"declared gb2312", kDeclaration + "\r\n<l>\r\n <w><name>cat</name></w>\r\n</l>\r\n", true},
        {"no declaration", "<l><w><name>cat</name><pic/></w><w/></l>", true},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><l><w/></l>", true},
        {"an empty root", kDeclaration + "<l/>", true},
        {"values with spaces and line ends", "<l><w><name> a\r\nb </name></w></l>", true},
        {"a comment", "<l><!-- c --><w/></l>", false},
        {"a reference", "<l><w><name>a&amp;b</name></w></l>", false},
        {"CDATA", "<l><w><name><![CDATA[a]]></name></w></l>", false},
        {"an attribute", "<l><w id=\"1\"/></l>", false},
        {"text under the root", "<l>stray<w/></l>", false},
        {"an element in a value", "<l><w><name>a<b/></name></w></l>", false},
        {"a namespace prefix", "<l><x:w/></l>", false},
        {"single quotes in the declaration", "<?xml version='1.0'?><l/>", false},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><l/>", false},
        {"a byte-order mark", "\xEF\xBB\xBF<l/>", false},
        {"a control character", "<l><w><name>a\x01</name></w></l>", false},
        {"half a GB2312 character", kDeclaration + "<l><w><name>\xC4</name></w></l>", false},
        {"not well-formed", "<l><w></l>", false},
        {"cut short", "<l><w>", false},
        {"something after the root", "<l/><l/>", false},
        {"nothing", "", false},
    };
    testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScanPlainEntries(c.xml, kWords).has_value(), c.plain);
        const std::string path = folder.write("data/1/1.xml", c.xml);
        EXPECT_EQ(ReadPlainEntries(path, kWords, 1024 * 1024).has_value(), c.plain);
    }
}

// A lesson of some hundred kilobytes, so that it is read in several pieces,
// with values that take decoding: line ends, GB2312 characters, blanks.
std::string LongLesson(std::size_t shift) {
    std::string xml = kDeclaration + "\r\n" + std::string(shift, ' ') + "<dancibiao>\r\n";
    for (int i = 0; i < 2500; ++i) {
        const std::string n = std::to_string(i);
        xml += "  <danci>\r\n    <name>word " + n + "\xC4\xE3\xBA\xC3</name>\r\n";
        if (i % 7 != 0) xml += "    <pic>data\\1\\pic\\" + n + ".jpg</pic>\r\n";
        xml += "    <mp3>line\r\nend " + n + (i % 5 ? "</mp3>" : "\r</mp3>") + "\r\n";
        xml += i % 11 ? "  </danci>\r\n" : "    <name>second</name><other>  </other></danci>\r\n";
    }
    return xml + "</dancibiao>\r\n";
}

TEST(PlainEntries, AFileReadInPiecesGivesTheWholeFilesTable) {
    testing::TempFolder folder;
    for (std::size_t shift = 0; shift < 48; shift += 3) {
        SCOPED_TRACE(shift);
        const std::string xml = LongLesson(shift);
        const std::optional<EntryTable> whole = ScanPlainEntries(xml, kWords);
        ASSERT_TRUE(whole.has_value());
        ASSERT_EQ(whole->count(), 2500);
        const std::optional<EntryTable> pieces =
            ReadPlainEntries(folder.write("data/1/1.xml", xml), kWords, xml.size());
        ASSERT_TRUE(pieces.has_value());
        EXPECT_EQ(Describe(*pieces), Describe(*whole));
    }
    // Past the largest file the caller allows, or with a value longer than a
    // piece, the file is left to the XML reader.
    const std::string xml = LongLesson(0);
    const std::string path = folder.write("data/1/1.xml", xml);
    EXPECT_FALSE(ReadPlainEntries(path, kWords, xml.size() - 1).has_value());
    const std::string longValue = "<l><w><name>" + std::string(100 * 1024, 'x') + "</name></w></l>";
    EXPECT_FALSE(
        ReadPlainEntries(folder.write("data/1/2.xml", longValue), kWords, 1024 * 1024).has_value());
}

}  // namespace
}  // namespace lexmoor
