// How every data file is read: positions, children by name, element text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {
namespace {

using testing::ErrorOf;
using testing::TempFolder;

// What a reader sees: one line per child of the root.
std::string Describe(const XmlDocument& doc) {
    std::string text;
    const XmlNode root = doc.root();
    for (int32_t i = 0; i < root.childCount(); ++i) {
        const XmlNode child = root.child(i);
        if (!child.isElement()) {
            text += "node;";
            // childNamed throws on a node that is no element, so values are asked only of
            // elements.
            continue;
        }
        // childNamed adds a missing child, so describing a document can change it, though only
        // below the root's children: the loop's bound stays as it was. A missing pic leaves
        // nothing after the comma.
        text += child.name() + "(" + child.childNamed("name").text() + "," +
                child.childNamed("pic").text() + ");";
    }
    return text;
}

TEST(ReadingRules, LayoutBetweenElementsNeverCounts) {
    const std::string oneLine =
        "<?xml version=\"1.0\"?><lesson><!-- block one --><word><name>cat</name>"
        "<pic>data\\1\\cat.jpg</pic></word>stray<word><name>dog</name></word>"
        "<?note x?></lesson>";
    const std::string indented =
        "<?xml version=\"1.0\"?>\r\n<lesson>\r\n  <!-- block one -->\r\n  <word>\r\n"
        "    <name>cat</name>\r\n    <pic>data\\1\\cat.jpg</pic>\r\n  </word>\r\n"
        "  stray\r\n  <word>\r\n\t<name>dog</name>\r\n  </word>\r\n  <?note x?>\r\n</lesson>\r\n";
    XmlDocument flat, laidOut;
    flat.loadFromText(oneLine);
    laidOut.loadFromText(indented);
    // The five positions are comment, word, stray text, word and processing instruction. Blank
    // text between elements takes no position, while the stray text takes one with or without line
    // ends around it.
    const std::string expected = "node;word(cat,data\\1\\cat.jpg);node;word(dog,);node;";
    EXPECT_EQ(Describe(flat), expected);
    EXPECT_EQ(Describe(laidOut), expected);
}

TEST(ReadingRules, NonElementPositionsFailWhenAValueIsAskedOf) {
    XmlDocument doc;
    doc.loadFromText("<r>\n <!--c-->\n <?pi data?>\n text\n <![CDATA[cd]]>\n <e/>\n</r>");
    const XmlNode root = doc.root();
    // Comment, processing instruction, text, CDATA section and e take positions 0 to 4; the line
    // ends between them take none. The text and the CDATA section beside it stay two nodes.
    ASSERT_EQ(root.childCount(), 5);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(root.child(i).isElement());
        EXPECT_THROW(root.child(i).childNamed("name"), Error);
    }
    EXPECT_TRUE(root.child(4).isElement());
}

TEST(ReadingRules, MissingChildIsAddedEmptyOnce) {
    XmlDocument doc;
    doc.loadFromText("<r><word><name>cat</name></word></r>");
    const XmlNode word = doc.root().child(0);
    // The first request appends an empty pic, taking the count from 1 to 2; the second finds that
    // one, so the count stays 2.
    EXPECT_EQ(word.childNamed("pic").text(), "");
    EXPECT_EQ(word.childCount(), 2);
    EXPECT_EQ(word.childNamed("pic").text(), "");
    EXPECT_EQ(word.childCount(), 2);
    // Names are matched exactly, letter case included.
    EXPECT_EQ(word.childNamed("Name").text(), "");
    EXPECT_EQ(word.childNamed("name").text(), "cat");
}

TEST(ReadingRules, ChildByPositionOutOfBounds) {
    XmlDocument doc;
    doc.loadFromText("<r><a/><b/></r>");
    // With two children the valid positions are 0 and 1, so -1 and 2 are the nearest misses; the
    // two extremes must come back unaltered in the message.
    for (int32_t position : {-1, 2, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(ErrorOf([&] { doc.root().child(position); }),
                  "List index out of bounds (" + std::to_string(position) + ")");
    }
    doc.loadFromText("<r/>");
    EXPECT_EQ(doc.root().childCount(), 0);
    EXPECT_EQ(ErrorOf([&] { doc.root().child(0); }), "List index out of bounds (0)");
}

// Blank text alone reads as empty, yet blanks around other text are kept. References are resolved
// through both levels: nested becomes [&plain;], then [some text]. One expected value is split
// into two literals because A is a hex digit and would join the \xAD escape.
TEST(ReadingRules, TextOfAnElement) {
    const struct {
        const char* content;
        const char* text;
    } cases[] = {
        {"<v>cat</v>", "cat"},
        {"<v/>", ""},
        {"<v></v>", ""},
        {"<v>\r\n  </v>", ""},
        {"<v><![CDATA[a<b&c]]></v>", "a<b&c"},
        {"<v>a &amp; b&lt;&gt;&#x4E2D;&#65;</v>",
         "a & b<>\xE4\xB8\xAD"
         "A"},
        {"<v>x&plain;y</v>", "xsome texty"},
        {"<v>&nested;</v>", "[some text]"},
        {"<v> a b </v>", " a b "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        XmlDocument doc;
        doc.loadFromText(
            "<!DOCTYPE r [<!ENTITY plain \"some text\"><!ENTITY nested \"[&plain;]\">]><r>" +
            std::string(c.content) + "</r>");
        EXPECT_EQ(doc.root().child(0).text(), c.text);
    }
}

// Text beside a CDATA section is two nodes and fails, though a lone CDATA section reads. An entity
// holding markup fails too, as it stands for an element. Loading is kept outside the checked call,
// so the error compared can come only from reading the value.
TEST(ReadingRules, TextFailsForAnyOtherContent) {
    for (const char* content : {"<v><b/></v>", "<v>a<!--c--></v>", "<v><!--c--></v>",
                                "<v>a<b>c</b></v>", "<v>a<![CDATA[b]]></v>", "<v>&markup;</v>"}) {
        SCOPED_TRACE(content);
        XmlDocument doc;
        doc.loadFromText("<!DOCTYPE r [<!ENTITY markup \"<b>x</b>\">]><r>" + std::string(content) +
                         "</r>");
        EXPECT_EQ(ErrorOf([&] { doc.root().child(0).text(); }),
                  "Element does not contain a single text node");
    }
}

TEST(ReadingRules, ParseErrorsNameTheFileReasonAndLine) {
    TempFolder folder;
    const std::string path = folder.write("bad.xml", "<r>\n<a>\n</b>\n</r>\n");
    const std::string error = ErrorOf([&] { XmlDocument().loadFromFile(path); });
    EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    EXPECT_NE(error.find("(line 3)"), std::string::npos) << error;
    EXPECT_NE(error.find("mismatch"), std::string::npos) << error;

    const std::string missing = folder.appDir() + "missing.xml";
    const std::string missingError = ErrorOf([&] { XmlDocument().loadFromFile(missing); });
    EXPECT_NE(missingError.find("'" + missing + "'"), std::string::npos) << missingError;
    EXPECT_NE(missingError.find("No such file"), std::string::npos) << missingError;

    // A folder in place of a file, an empty text and a document never loaded must each raise an
    // error; its wording is left open.
    EXPECT_NE(ErrorOf([&] { XmlDocument().loadFromFile(folder.appDir()); }), "no error");
    EXPECT_NE(ErrorOf([&] { XmlDocument().loadFromText(""); }), "no error");
    EXPECT_NE(ErrorOf([] { XmlDocument().root(); }), "no error");
}

TEST(ReadingRules, LibxmlNeverWritesToStderr) {
    ::testing::internal::CaptureStderr();
    for (const char* text : {"<r><a></r>", "<r>&undeclared;</r>", "\xFF\xFE<r/>", "<r",
                             "<!DOCTYPE r SYSTEM \"http://example.invalid/x.dtd\"><r/>"}) {
        // Whether a text loads is not the question here, so an Error is dropped; another kind of
        // exception would still fail the test.
        try {
            XmlDocument().loadFromText(text);
        } catch (const Error&) {
        }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(ReadingRules, FileEncodings) {
    // The bytes \xC3\xA8 are also valid UTF-8, for è, so passing over a gb2312 declaration would
    // give a wrong value instead of an error. In the first case \xE9\x46 has a second byte below
    // \xA1, where those of GB2312 begin, so it reads only if the declared gb2312 is decoded as
    // GBK.
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        // GB2312 猫, and 镕 which only GBK has, as Windows tools write it.
        {"<?xml version=\"1.0\" encoding=\"gb2312\"?><r><v>\xC3\xA8\xE9\x46</v></r>",
         "\xE7\x8C\xAB\xE9\x95\x95"},
        {"<?xml version='1.0' encoding='GB2312'?>\r\n<r><v>\xC3\xA8</v></r>", "\xE7\x8C\xAB"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><v>\xE7\x8C\xAB</v></r>", "\xE7\x8C\xAB"},
        {"<r><v>\xE7\x8C\xAB</v></r>", "\xE7\x8C\xAB"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><v>\xE9</v></r>", "\xC3\xA9"},
        // The declaration wins over a UTF-8 byte-order mark, as libxml2 has it.
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"gb2312\"?><r><v>\xC3\xA8</v></r>",
         "\xE7\x8C\xAB"},
        {"<?xml\tversion='1.0'\r\n encoding = 'gb2312'?><r><v>\xC3\xA8</v></r>", "\xE7\x8C\xAB"},
        // No declaration: a processing instruction whose name starts with
        // "xml" declares nothing, wherever it stands.
        {"<?xml-stylesheet encoding=\"gb2312\"?><r><v>\xE7\x8C\xAB</v></r>", "\xE7\x8C\xAB"},
        {"\xEF\xBB\xBF<?xml-stylesheet encoding=\"gb2312\"?><r><v>\xE7\x8C\xAB</v></r>",
         "\xE7\x8C\xAB"},
        {"<?xml version=\"1.0\"?><?xml-stylesheet encoding=\"gb2312\"?><r><v>\xE7\x8C\xAB</v></r>",
         "\xE7\x8C\xAB"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        XmlDocument doc;
        doc.loadFromFile(folder.write("e.xml", c.bytes));
        EXPECT_EQ(doc.root().child(0).text(), c.text);
    }
}

}  // namespace
}  // namespace lexmoor
