// A lesson file read as the trainer reads it: the word count, then the name,
// picture and sound of the entries, each held to the same lookup made the
// old way, by parsing the file afresh.
#include <string>

#include "FuzzChecks.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "ReferenceReading.h"
#include "lessondata/DataFiles.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor::fuzz {

namespace {

using Lookup = std::string (*)(const std::string&, const std::string&, int32_t);

// Pairs a lookup under test with its reference; both take the same arguments, so one routine can
// check every row of the table.
struct WordLookup {
    const char* what;
    Lookup lookup;
    Lookup reference;
    // Set where the value is a file path, which must then also stay inside the program folder.
    bool givesPath;
};

constexpr WordLookup kLookups[] = {
    {"name", ReadWordName, reference::WordName, false},
    {"picture", ReadWordPicture, reference::WordPicture, true},
    {"sound", ReadWordSound, reference::WordSound, true},
};

// Checks one position in three steps: the exact error if it is out of range, agreement with the
// reference, and the location of a path that was found.
void LookUp(const WordLookup& word, int32_t position, int32_t count) {
    const std::string& appDir = TempProgramFolder();
    const std::string lesson = datafiles::kDefaultLesson;
    // Returns at once for a position in range, so valid entries are judged by the comparison below
    // alone.
    ExpectOutOfBounds(position, count, [&](int32_t i) { return word.lookup(appDir, lesson, i); });
    const std::string got =
        reference::Outcome([&] { return word.lookup(appDir, lesson, position); });
    const std::string expected =
        reference::Outcome([&] { return word.reference(appDir, lesson, position); });
    if (got != expected) {
        Finding(std::string(word.what) + " of entry " + std::to_string(position) + ": '" + got +
                "', read afresh '" + expected + "'");
    }
    // A failed outcome holds an error text instead of a path, so it is left out of the folder
    // test.
    if (word.givesPath && !reference::Failed(got) &&
        !StaysInProgramFolder(reference::ValueOf(got))) {
        Finding("the path '" + got + "' lies outside the program folder");
    }
}

}  // namespace

LEXMOOR_FUZZ_TARGET(FuzzLesson) {
    // Must come first: the count and all lookups below read this same file.
    WriteDataFile(datafiles::kDefaultLesson, data, size);
    const std::string& appDir = TempProgramFolder();
    XmlDocument doc;
    const std::string count = reference::Outcome([&] {
        return std::to_string(LoadAndCountEntries(doc, appDir, datafiles::kDefaultLesson));
    });
    const std::string expected = reference::Outcome(
        [&] { return std::to_string(reference::CountEntries(appDir, datafiles::kDefaultLesson)); });
    // Comparing outcomes also demands the same error text when both readings fail.
    if (count != expected) Finding("count '" + count + "', read afresh '" + expected + "'");
    if (reference::Failed(count)) return 0;
    const int32_t entries = std::stoi(reference::ValueOf(count));
    for (const int32_t i : PositionsToLookUp(entries)) {
        // Two entries give the positions -1, 0, 1 and 2, hence twelve calls over the three kinds
        // of lookup.
        for (const WordLookup& word : kLookups) LookUp(word, i, entries);
    }
    return 0;
}

}  // namespace lexmoor::fuzz
