/*
 * Looks lessons up in the catalogue's table and edits the catalogue as a whole XML document. The
 * readers go through DataFileEntries, asking for a value by entry number and field; inserting and
 * removing load the document, change children of its root and save it. Entry numbers count from 0
 * and shift with every insertion or removal, so one read earlier must not be used after an edit.
 */
#include "lessondata/CatalogueFile.h"

#include <algorithm>
#include <limits>

#include "base/Error.h"
#include "lessondata/DataFileEntries.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {

constexpr const char* kTitleElement = "title";
constexpr const char* kLessonElement = "xmling";
// The order of the names is the numbering of CatalogueField below: 0 is the title, 1 the lesson
// path. Change both together.
const EntryFields kCatalogueFields{{kTitleElement, kLessonElement}};
enum CatalogueField : std::size_t { kTitle, kLesson };

DataFileEntries Catalogue(const std::string& appDir) {
    return DataFileEntries(DataFilePath(appDir, datafiles::kCatalogue), kCatalogueFields);
}

}  // namespace

void ReadCatalogueTitles(XmlDocument& doc, const std::string& appDir,
                         const std::function<void(const std::string& title)>& add) {
    doc.clear();
    const DataFileEntries catalogue = Catalogue(appDir);
    const int32_t entries = catalogue.count();
    // Every entry must reach `add`, untitled ones too: the home window numbers the entries by
    // counting these calls.
    for (int32_t i = 0; i < entries; ++i) add(catalogue.value(i, kTitle));
}

std::string ReadCatalogueLessonFile(const std::string& appDir, int32_t i) {
    std::string lessonFile = Catalogue(appDir).value(i, kLesson);
    CheckDataPath(lessonFile);
    return lessonFile;
}

std::optional<std::string> ReadLessonAfter(XmlDocument& doc, const std::string& appDir,
                                           const std::string& current) {
    doc.clear();
    const DataFileEntries catalogue = Catalogue(appDir);
    const int32_t entries = catalogue.count();
    // The last entry has no successor and is never compared: of three entries only 0 and 1 are
    // tried. An empty catalogue gives the bound -1, so the loop does not run. A lesson listed
    // twice leads on from its first place.
    for (int32_t i = 0; i < entries - 1; ++i) {
        if (catalogue.value(i, kLesson) == current) return catalogue.value(i + 1, kLesson);
    }
    return std::nullopt;
}

std::optional<std::string> ReadLessonTitle(const std::string& appDir,
                                           const std::string& lessonFile) {
    const DataFileEntries catalogue = Catalogue(appDir);
    const int32_t entries = catalogue.count();
    for (int32_t i = 0; i < entries; ++i) {
        if (catalogue.value(i, kLesson) == lessonFile) return catalogue.value(i, kTitle);
    }
    return std::nullopt;
}

void ReadCatalogueTable(const std::string& nativePath) {
    DataFileEntries(nativePath, kCatalogueFields);
}

// ---- Adding a lesson --------------------------------------------------------

void AppendCatalogueEntry(const std::string& appDir, const std::string& title,
                          const std::string& lessonFile) {
    // A position beyond any count puts the entry last and starts the search for a name at the last
    // child.
    InsertCatalogueEntry(appDir, std::numeric_limits<int32_t>::max(), title, lessonFile);
}

void InsertCatalogueEntry(const std::string& appDir, int32_t position, const std::string& title,
                          const std::string& lessonFile) {
    // Checked before anything is loaded, so a refused path leaves the catalogue as it was.
    CheckDataPath(lessonFile);
    XmlDocument doc;
    doc.loadFromFile(DataFilePath(appDir, datafiles::kCatalogue));
    XmlNode catalogue = doc.root();
    const int32_t entries = catalogue.childCount();
    // Named as the last entry before it, or the first after it.
    std::string entryName = "ke";
    // Position 2 of 5 looks at child 1, then 0; a position past the end starts at child 4.
    // Children that are not elements have no entry name to lend and are passed over.
    for (int32_t i = std::min(position, entries) - 1; i >= 0; --i) {
        if (catalogue.child(i).isElement()) {
            entryName = catalogue.child(i).name();
            break;
        }
    }
    // Reached with "ke" when nothing before the position gave a name, as at position 0, where the
    // loop above starts at -1. It stops at the first other name found.
    for (int32_t i = std::max(position, 0); entryName == "ke" && i < entries; ++i) {
        if (catalogue.child(i).isElement()) entryName = catalogue.child(i).name();
    }
    XmlNode entry = catalogue.insertElement(position, entryName);
    entry.appendElement(kTitleElement, title);
    entry.appendElement(kLessonElement, lessonFile);
    doc.saveToFile(DataFileWritePath(appDir, datafiles::kCatalogue));
}

std::vector<CatalogueFileEntry> ReadCatalogueFileEntries(const std::string& nativePath) {
    // Made outside the try, so a catalogue that cannot be loaded raises, while a failing entry
    // only ends the list.
    const DataFileEntries catalogue(nativePath, kCatalogueFields);
    std::vector<CatalogueFileEntry> entries;
    try {
        for (int32_t i = 0; i < catalogue.count(); ++i) {
            CatalogueFileEntry entry{catalogue.value(i, kTitle), catalogue.value(i, kLesson)};
            CheckDataPath(entry.lessonFile);
            entries.push_back(std::move(entry));
        }
    } catch (const Error&) {
        // The list ends at the first entry that fails, as the home window's does.
    }
    return entries;
}

void RemoveCatalogueEntries(const std::string& appDir, const std::vector<int32_t>& entries) {
    XmlDocument doc;
    doc.loadFromFile(DataFilePath(appDir, datafiles::kCatalogue));
    XmlNode catalogue = doc.root();
    std::vector<int32_t> positions = entries;
    // From the last, so that each position still counts as it was read.
    std::sort(positions.rbegin(), positions.rend());
    // A position given twice must count once: after entry 3 is removed, the former entry 4 stands
    // at 3 and would go too. {1, 3, 3} becomes 3, 1.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (const int32_t position : positions) catalogue.removeChild(position);
    doc.saveToFile(DataFileWritePath(appDir, datafiles::kCatalogue));
}

}  // namespace lexmoor
