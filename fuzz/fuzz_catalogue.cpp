// A catalogue file read as the home window and the next-part search read it:
// every title, and the lesson file of each entry, each held to the same
// lookup made the old way, by parsing the file afresh.
#include <string>

#include "FuzzChecks.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "ReferenceReading.h"
#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor::fuzz {

namespace {

// The titles as the home window's list gets them, then "!" and the error
// that ended the walk, if one did.
std::string Titles(const std::string& appDir) {
    std::string titles;
    XmlDocument doc;
    try {
        ReadCatalogueTitles(doc, appDir, [&](const std::string& title) { titles += title + "|"; });
    } catch (const Error& error) {
        titles += std::string("!") + error.what();
    }
    return titles;
}

// The same, read the old way: the count, then each title in turn.
std::string ReferenceTitles(const std::string& appDir, int32_t count) {
    std::string titles;
    for (int32_t i = 0; i < count; ++i) {
        const std::string title =
            reference::Outcome([&] { return reference::CatalogueTitle(appDir, i); });
        if (title[0] == '!') return titles + title;
        titles += title + "|";
    }
    return titles;
}

}  // namespace

LEXMOOR_FUZZ_TARGET(FuzzCatalogue) {
    WriteDataFile(datafiles::kCatalogue, data, size);
    const std::string& appDir = TempProgramFolder();
    int32_t count = 0;
    try {
        count = reference::CountEntries(appDir, datafiles::kCatalogue);
    } catch (const Error& error) {
        if (Titles(appDir) != std::string("!") + error.what()) {
            Finding("the titles of a catalogue that does not load: '" + Titles(appDir) + "'");
        }
        return 0;
    }
    // Reading every title afresh parses the file once per title.
    const std::string titles = Titles(appDir);
    if (count <= kMaxWalkedChildren && titles != ReferenceTitles(appDir, count)) {
        Finding("titles '" + titles + "', read afresh '" + ReferenceTitles(appDir, count) + "'");
    }
    for (const int32_t i : PositionsToLookUp(count)) {
        const auto lookup = [&appDir](int32_t position) {
            return ReadCatalogueLessonFile(appDir, position);
        };
        ExpectOutOfBounds(i, count, lookup);
        const std::string got = reference::Outcome([&] { return lookup(i); });
        const std::string expected =
            reference::Outcome([&] { return reference::CatalogueLessonFile(appDir, i); });
        if (got != expected) {
            Finding("entry " + std::to_string(i) + ": lookup gave '" + got + "', read afresh '" +
                    expected + "'");
        }
        if (got[0] != '!' && !StaysInProgramFolder(appDir + got)) {
            Finding("the lesson file '" + got + "' lies outside the program folder");
        }
    }
    return 0;
}

}  // namespace lexmoor::fuzz
