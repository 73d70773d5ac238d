// The lesson and catalogue lookups, which keep a file in a table, against the
// same lookups made the old way, by parsing the file afresh for each one:
// on every fuzz seed and committed finding and on generated files around the
// plain shape, every count, value and error must be the same, entry by entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "ReferenceReading.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/LessonFile.h"
#include "lessondata/PlainEntries.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {
namespace {

namespace fs = std::filesystem;
namespace files = datafiles;
using reference::Outcome;

const std::string& AppDir() { return fuzz::TempProgramFolder(); }

void WriteData(const char* relative, const std::string& bytes) {
    fuzz::WriteDataFile(relative, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Everything a reader of the file as a lesson can see, one line per lookup,
// through the tables or read afresh.
std::string LessonLookups(bool afresh) {
    const std::string lesson = files::kDefaultLesson;
    XmlDocument doc;
    const std::string count = Outcome([&] {
        return std::to_string(afresh ? reference::CountEntries(AppDir(), lesson)
                                     : LoadAndCountEntries(doc, AppDir(), lesson));
    });
    std::string seen = "count " + count + "\n";
    const int32_t entries = reference::Failed(count) ? 1 : std::stoi(reference::ValueOf(count));
    using Lookup = std::string (*)(const std::string&, const std::string&, int32_t);
    const Lookup lookups[] = {ReadWordName, ReadWordPicture, ReadWordSound};
    const Lookup references[] = {reference::WordName, reference::WordPicture, reference::WordSound};
    for (int32_t i = -1; i <= entries; ++i) {
        for (std::size_t field = 0; field < 3; ++field) {
            const Lookup lookup = afresh ? references[field] : lookups[field];
            seen += std::to_string(i) + " " + Outcome([&] { return lookup(AppDir(), lesson, i); });
            seen += "\n";
        }
    }
    return seen;
}

// The same for the file as the catalogue: its titles as the home window's
// list gets them, and each entry's lesson file.
std::string CatalogueLookups(bool afresh) {
    std::string seen = reference::ListedTitles(AppDir(), afresh) + "\n";
    const std::string count = Outcome(
        [&] { return std::to_string(reference::CountEntries(AppDir(), files::kCatalogue)); });
    const int32_t entries = reference::Failed(count) ? 1 : std::stoi(reference::ValueOf(count));
    for (int32_t i = -1; i <= entries; ++i) {
        seen += std::to_string(i) + " " + Outcome([&] {
                    return afresh ? reference::CatalogueLessonFile(AppDir(), i)
                                  : ReadCatalogueLessonFile(AppDir(), i);
                }) +
                "\n";
    }
    return seen;
}

// Holds both kinds of lookup to the old reading on one file's bytes; true
// when the quick plain reader took the file.
bool ExpectSameAsFreshReads(const std::string& bytes, const std::string& what) {
    SCOPED_TRACE(what);
    WriteData(files::kDefaultLesson, bytes);
    EXPECT_EQ(LessonLookups(false), LessonLookups(true));
    WriteData(files::kCatalogue, bytes);
    EXPECT_EQ(CatalogueLookups(false), CatalogueLookups(true));
    return IsPlainFile(bytes, EntryFields{{"name", "pic", "mp3"}});
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TablesMatchFreshReads, OnTheFuzzCorpus) {
    int files = 0;
    for (const char* kind : {"seeds", "regressions"}) {
        const fs::path folder = fs::path(LEXMOOR_FUZZ_DIR) / kind;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            ExpectSameAsFreshReads(ReadBytes(entry.path()), entry.path().string());
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

// Files at the edges of the plain shape and of the encoding rules, each
// read the same by both readers.
TEST(TablesMatchFreshReads, OnFilesAtTheEdges) {
    const struct {
        const char* what;
        std::string xml;
        bool plain;
    } cases[] = {
        {"a root written empty", "<lesson/>", true},
        {"a root written empty, declared", "<?xml version=\"1.0\" encoding=\"gb2312\"?><lesson/>",
         true},
        {"an empty root", "<lesson></lesson>", true},
        {"a byte-order mark, then a gb2312 declaration",
         "\xEF\xBB\xBF<?xml version=\"1.0\" "
         "encoding=\"gb2312\"?><l><w><name>\xC3\xA8</name></w></l>",
         false},
        {"a stylesheet instruction naming an encoding, no declaration",
         "<?xml-stylesheet encoding=\"gb2312\"?><l><w><name>\xE7\x8C\xAB</name></w></l>", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpectSameAsFreshReads(c.xml, c.what), c.plain) << c.what;
    }
    WriteData(files::kDefaultLesson, "<lesson/>");
    XmlDocument doc;
    EXPECT_EQ(LoadAndCountEntries(doc, AppDir(), files::kDefaultLesson), 0);
}

// A small fixed generator: the same files on every run and machine.
class Draw {
public:
    uint32_t below(uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }
    bool chance(uint32_t percent) { return below(100) < percent; }
    template <std::size_t N>
    const char* pick(const char* const (&choices)[N]) {
        return choices[below(N)];
    }

private:
    uint32_t state_ = 20261217u;
};

// Mostly plain pieces, with now and then something a plain file never has.
constexpr const char* kDeclarations[] = {
    "<?xml version=\"1.0\" encoding=\"gb2312\"?>",
    "<?xml version=\"1.0\" encoding=\"gb2312\"?>",
    "<?xml version=\"1.0\" encoding=\"GB2312\"?>",
    "<?xml version=\"1.0\"?>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "",
    "<?xml version='1.0' encoding='gb2312'?>",
    "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\"?>",
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>",
    " <?xml version=\"1.0\"?>",
    "<?xml version=\"1.0\" encoding=\"gb2312\"?><!DOCTYPE r [<!ENTITY e \"ent\">]>",
};
constexpr const char* kLayouts[] = {"", "", "\n", "\r\n  ", "\r\n    ", "\t", " ", "\r"};
constexpr const char* kElementNames[] = {"lesson", "danci", "w", "a.b-c_d", "_x", "x:y", "1a", "W"};
constexpr const char* kFieldNames[] = {"name", "pic", "mp3", "title", "xmling", "other", "Name"};
constexpr const char* kPlainTexts[] = {"cat",
                                       "data\\1\\pic\\cat.jpg",
                                       "data\\1\\1.xml",
                                       " spaced out ",
                                       "  ",
                                       "\r\n  ",
                                       "a\rb",
                                       "a\r\nb",
                                       "tab\there",
                                       "x>y",
                                       "\xC4\xE3\xBA\xC3",
                                       "\xB5\xDA\xD2\xBB\xBF\xCE",
                                       "\xAA\xA1",
                                       "\xA1\xA1",
                                       "\x7F",
                                       "..\\..\\etc\\passwd",
                                       "C:\\x",
                                       "\\abs"};
constexpr const char* kOddTexts[] = {"&amp;",     "&lt;x&gt;",       "&#x41;",       "&#20320;",
                                     "&e;",       "&undefined;",     "x]]>y",        "a]b",
                                     "\xA1",      "\x80\x80",        "\xE4\xBD\xA0", "\xC3\x28",
                                     "\x01",      "<![CDATA[x&y]]>", "a<!--c-->b",   "<b/>",
                                     "a<b>c</b>", "\xFE\xFE",        "\xEF\xBF\xBE"};
constexpr const char* kOddEntries[] = {"<!-- a comment -->", "<?pi data?>", "stray text",
                                       "<![CDATA[cd]]>",     "<w/>",        "&e;"};
constexpr const char* kTails[] = {"", "\n", "\r\n", " trailing", "<extra/>", "<!-- end -->"};

std::string Value(Draw& draw, const char* name) {
    const std::string open = std::string("<") + name;
    if (draw.chance(10)) return open + "/>";
    std::string text;
    for (uint32_t piece = draw.below(3); piece > 0; --piece) {
        text += draw.chance(97) ? draw.pick(kPlainTexts) : draw.pick(kOddTexts);
    }
    const std::string attribute = draw.chance(2) ? " id=\"1\"" : "";
    return open + attribute + ">" + text + "</" + name + ">";
}

std::string Entry(Draw& draw) {
    if (draw.chance(3)) return draw.pick(kOddEntries);
    const char* name = draw.chance(90) ? "danci" : draw.pick(kElementNames);
    std::string entry = std::string("<") + name + ">";
    for (uint32_t field = draw.below(6); field > 0; --field) {
        entry += draw.pick(kLayouts);
        entry += Value(draw, draw.chance(80) ? kFieldNames[draw.below(5)] : draw.pick(kFieldNames));
    }
    entry += draw.pick(kLayouts);
    return entry + "</" + (draw.chance(98) ? name : "other") + ">";
}

std::string Document(Draw& draw) {
    std::string xml = draw.chance(80) ? kDeclarations[draw.below(2)] : draw.pick(kDeclarations);
    const char* root = draw.chance(90) ? "dancibiao" : draw.pick(kElementNames);
    xml += draw.pick(kLayouts) + std::string("<") + root + ">";
    for (uint32_t entry = draw.below(7); entry > 0; --entry) {
        xml += draw.pick(kLayouts);
        xml += Entry(draw);
    }
    xml += draw.pick(kLayouts) + std::string("</") + root + ">";
    xml += draw.chance(90) ? "\r\n" : draw.pick(kTails);
    // Now and then a file cut short, as a write that was interrupted leaves it.
    if (draw.chance(3)) xml.resize(draw.below(static_cast<uint32_t>(xml.size())));
    return xml;
}

TEST(TablesMatchFreshReads, OnGeneratedFiles) {
    Draw draw;
    int plain = 0;
    constexpr int kFiles = 1500;
    for (int file = 0; file < kFiles; ++file) {
        const std::string xml = Document(draw);
        if (ExpectSameAsFreshReads(xml, "generated file " + std::to_string(file) + ":\n" + xml)) {
            ++plain;
        }
        if (HasFailure()) return;
    }
    // Both readers must have had their share, or the comparison proves little.
    EXPECT_GT(plain, kFiles / 5);
    EXPECT_LT(plain, kFiles * 4 / 5);
}

}  // namespace
}  // namespace lexmoor
