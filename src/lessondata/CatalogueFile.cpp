#include "lessondata/CatalogueFile.h"

#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {
constexpr const char* kTitle = "title";
constexpr const char* kLesson = "xmling";
}  // namespace

void ReadCatalogueTitles(XmlDocument& doc, const std::string& appDir,
                         const std::function<void(const std::string& title)>& add) {
    const int32_t entries = LoadAndCountEntries(doc, appDir, datafiles::kCatalogue);
    const XmlNode catalogue = doc.root();
    for (int32_t i = 0; i < entries; ++i) add(catalogue.child(i).childNamed(kTitle).text());
}

std::string ReadCatalogueLessonFile(const std::string& appDir, int32_t i) {
    XmlDocument doc;
    doc.loadFromFile(DataFilePath(appDir, datafiles::kCatalogue));
    std::string lessonFile = doc.root().child(i).childNamed(kLesson).text();
    CheckDataPath(lessonFile);
    return lessonFile;
}

std::optional<std::string> ReadLessonAfter(XmlDocument& doc, const std::string& appDir,
                                           const std::string& current) {
    const int32_t entries = LoadAndCountEntries(doc, appDir, datafiles::kCatalogue);
    const XmlNode catalogue = doc.root();
    for (int32_t i = 0; i < entries - 1; ++i) {
        if (catalogue.child(i).childNamed(kLesson).text() == current) {
            return catalogue.child(i + 1).childNamed(kLesson).text();
        }
    }
    return std::nullopt;
}

// ---- Adding a lesson --------------------------------------------------------

void AppendCatalogueEntry(const std::string& appDir, const std::string& title,
                          const std::string& lessonFile) {
    CheckDataPath(lessonFile);
    XmlDocument doc;
    const int32_t entries = LoadAndCountEntries(doc, appDir, datafiles::kCatalogue);
    XmlNode catalogue = doc.root();
    std::string entryName = "ke";
    for (int32_t i = entries - 1; i >= 0; --i) {
        if (catalogue.child(i).isElement()) {
            entryName = catalogue.child(i).name();
            break;
        }
    }
    XmlNode entry = catalogue.appendElement(entryName);
    entry.appendElement(kTitle, title);
    entry.appendElement(kLesson, lessonFile);
    doc.saveToFile(DataFilePath(appDir, datafiles::kCatalogue));
}

}  // namespace lexmoor
