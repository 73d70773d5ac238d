// A catalogue file read as the home window and the next-part search read it:
// every title, and the lesson file of each entry, each held to the same
// lookup made the old way, by parsing the file afresh.
#include <string>

#include "FuzzChecks.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "ReferenceReading.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"

namespace lexmoor::fuzz {

LEXMOOR_FUZZ_TARGET(FuzzCatalogue) {
    WriteDataFile(datafiles::kCatalogue, data, size);
    const std::string& appDir = TempProgramFolder();
    const std::string titles = reference::ListedTitles(appDir, false);
    const std::string count = reference::Outcome(
        [&] { return std::to_string(reference::CountEntries(appDir, datafiles::kCatalogue)); });
    if (reference::Failed(count)) {
        if (titles != count) Finding("titles '" + titles + "' of a catalogue that fails '" + count);
        return 0;
    }
    const int32_t entries = std::stoi(reference::ValueOf(count));
    // Reading every title afresh parses the file once per title.
    if (entries <= kMaxWalkedChildren) {
        const std::string expected = reference::ListedTitles(appDir, true);
        if (titles != expected) Finding("titles '" + titles + "', read afresh '" + expected + "'");
    }
    for (const int32_t i : PositionsToLookUp(entries)) {
        const auto lookup = [&appDir](int32_t position) {
            return ReadCatalogueLessonFile(appDir, position);
        };
        ExpectOutOfBounds(i, entries, lookup);
        const std::string got = reference::Outcome([&] { return lookup(i); });
        const std::string expected =
            reference::Outcome([&] { return reference::CatalogueLessonFile(appDir, i); });
        if (got != expected) {
            Finding("entry " + std::to_string(i) + ": lookup gave '" + got + "', read afresh '" +
                    expected + "'");
        }
        if (!reference::Failed(got) && !StaysInProgramFolder(appDir + reference::ValueOf(got))) {
            Finding("the lesson file '" + got + "' lies outside the program folder");
        }
    }
    return 0;
}

}  // namespace lexmoor::fuzz
