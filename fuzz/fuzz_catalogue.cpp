// A catalogue file read as the home window and the next-part search read it:
// the count, every title, and the lesson file of each entry.
#include <algorithm>
#include <string>

#include "FuzzChecks.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor::fuzz {

namespace {

// The lesson file of entry `position` from the document already loaded, the
// way the lookup reads it from disk; "!" followed by the error text on failure.
std::string ValueFromDocument(const XmlDocument& doc, int32_t position) {
    try {
        return CheckDataPath(doc.root().child(position).childNamed("xmling").text());
    } catch (const Error& error) {
        return std::string("!") + error.what();
    }
}

}  // namespace

LEXMOOR_FUZZ_TARGET(FuzzCatalogue) {
    WriteDataFile(datafiles::kCatalogue, data, size);
    const std::string& appDir = TempProgramFolder();
    XmlDocument doc;
    int32_t count = 0;
    try {
        count = LoadAndCountEntries(doc, appDir, datafiles::kCatalogue);
    } catch (const Error&) {
        return 0;
    }
    for (int32_t i = 0; i < std::min(count, kMaxWalkedChildren); ++i) {
        try {
            doc.root().child(i).childNamed("title").text();
        } catch (const Error&) {
        }
    }
    for (const int32_t i : PositionsToLookUp(count)) {
        const auto lookup = [&appDir](int32_t position) {
            return ReadCatalogueLessonFile(appDir, position);
        };
        ExpectOutOfBounds(i, count, lookup);
        if (i < 0 || i >= count) continue;
        std::string fromDisk;
        try {
            fromDisk = lookup(i);
            if (!StaysInProgramFolder(appDir + fromDisk)) {
                Finding("the lesson file '" + fromDisk + "' lies outside the program folder");
            }
        } catch (const Error& error) {
            fromDisk = std::string("!") + error.what();
        }
        // The lookup parses the same file again: it must see the same thing.
        const std::string fromDocument = ValueFromDocument(doc, i);
        if (fromDisk != fromDocument) {
            Finding("entry " + std::to_string(i) + ": lookup gave '" + fromDisk +
                    "', the loaded document '" + fromDocument + "'");
        }
    }
    return 0;
}

}  // namespace lexmoor::fuzz
