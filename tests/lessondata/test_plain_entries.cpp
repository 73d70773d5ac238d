// The quick reader of plain data files: which files it takes, that an index
// made from a file read in pieces finds every entry's values as the XML
// reader reads them, wherever the pieces end and in whatever order the
// entries are looked up, and that it gives nothing once its file has been
// written to. (That the lookups say what the old reading said is held in
// tests/fuzzreplay, file by file.)
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "lessondata/PlainEntries.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {
namespace {

const EntryFields kWords{{"name", "pic", "mp3"}};
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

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
        {"a field's name with more to it", "<l><w><name:x>a</name:x></w></l>", false},
        {"an end tag of another name", "<l><w><name>a</named></w></l>", false},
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
        EXPECT_EQ(IsPlainFile(c.xml, kWords), c.plain);
        const std::string path = folder.write("data/1/1.xml", c.xml);
        EXPECT_EQ(IndexPlainEntries(path, kWords, 1024 * 1024) != nullptr, c.plain);
    }
}

// A lesson of some hundred kilobytes, so that it is read in several pieces,
// with values that take decoding: line ends, GB2312 characters, blanks, a
// field met twice, an element that is no field.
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

// Every value of every entry, one line each, as the XML reader reads them.
std::vector<std::string> XmlReaderValues(const std::string& path) {
    XmlDocument doc;
    doc.loadFromFile(path);
    std::vector<std::string> values;
    for (XmlNode entry = doc.root().firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
        for (const std::string& name : kWords.names)
            values.push_back(entry.childNamed(name).text());
    }
    return values;
}

// The same through the index, looking the entries up in the order given.
std::vector<std::string> IndexValues(const PlainIndex& index, const std::vector<int32_t>& order) {
    std::vector<std::string> values(static_cast<std::size_t>(index.count()) * 3);
    PlainIndex::Cursor cursor;
    for (int32_t i : order) {
        for (std::size_t field = 0; field < 3; ++field) {
            values[static_cast<std::size_t>(i) * 3 + field] =
                index.value(i, field, cursor).value_or("(nothing)");
        }
    }
    return values;
}

TEST(PlainEntries, AnIndexFindsEveryEntrysValuesAsTheXmlReaderReadsThem) {
    testing::TempFolder folder;
    for (std::size_t shift = 0; shift < 48; shift += 3) {
        SCOPED_TRACE(shift);
        const std::string xml = LongLesson(shift);
        const std::string path = folder.write("data/1/1.xml", xml);
        const auto index = IndexPlainEntries(path, kWords, xml.size());
        ASSERT_NE(index, nullptr);
        ASSERT_EQ(index->count(), 2500);
        std::vector<int32_t> inOrder, backwards, scattered;
        for (int32_t i = 0; i < 2500; ++i) {
            inOrder.push_back(i);
            backwards.push_back(2499 - i);
            scattered.push_back(static_cast<int32_t>((i * 977) % 2500));
        }
        const std::vector<std::string> expected = XmlReaderValues(path);
        EXPECT_EQ(IndexValues(*index, inOrder), expected);
        EXPECT_EQ(IndexValues(*index, backwards), expected);
        EXPECT_EQ(IndexValues(*index, scattered), expected);
    }
    // Past the largest file the caller allows, or with a value longer than a
    // piece, the file is left to the XML reader.
    const std::string xml = LongLesson(0);
    const std::string path = folder.write("data/1/1.xml", xml);
    EXPECT_EQ(IndexPlainEntries(path, kWords, xml.size() - 1), nullptr);
    const std::string longValue = "<l><w><name>" + std::string(100 * 1024, 'x') + "</name></w></l>";
    EXPECT_EQ(IndexPlainEntries(folder.write("data/1/2.xml", longValue), kWords, 1024 * 1024),
              nullptr);
}

TEST(PlainEntries, AnIndexGivesNothingOnceItsFileIsWrittenTo) {
    testing::TempFolder folder;
    const std::string before = "<l><w><name>cat</name></w><w><name>dog</name></w></l>";
    const std::string path = folder.write("data/1/1.xml", before);
    const auto index = IndexPlainEntries(path, kWords, 1024);
    ASSERT_NE(index, nullptr);
    PlainIndex::Cursor cursor;
    EXPECT_EQ(index->value(1, 0, cursor), "dog");

    // Another file put in its place is never read through the index: the
    // file indexed stays open, but being unlinked is a change to it (its
    // change time moves), and nothing more is read from it either.
    const std::string other = folder.write("data/1/other.xml", "<l><w><name>pig</name></w></l>");
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    PlainIndex::Cursor afterRename;
    EXPECT_EQ(index->value(0, 0, afterRename), std::nullopt);
    EXPECT_EQ(index->value(1, 0, afterRename), std::nullopt);

    // Written over in place, the file indexed is another: nothing more is
    // read from it. What a run of lookups read before stays what it read.
    const auto replaced = IndexPlainEntries(path, kWords, 1024);
    ASSERT_NE(replaced, nullptr);
    PlainIndex::Cursor reader;
    EXPECT_EQ(replaced->value(0, 0, reader), "pig");
    folder.write("data/1/1.xml", "<l><w><name>cows</name></w></l>");
    PlainIndex::Cursor fresh;
    EXPECT_EQ(replaced->value(0, 0, fresh), std::nullopt);
    EXPECT_EQ(replaced->value(0, 0, reader), "pig");
}

}  // namespace
}  // namespace lexmoor
