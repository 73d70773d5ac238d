#include "lessondata/LessonFile.h"

#include "lessondata/DataPaths.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {

// Text of the value element `name` of entry i of a freshly loaded file.
std::string EntryValue(const std::string& appDir, const std::string& relative, int32_t i,
                       const char* name) {
    XmlDocument doc;
    doc.loadFromFile(DataFilePath(appDir, relative));
    return doc.root().child(i).childNamed(name).text();
}

}  // namespace

std::string ReadWordName(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return EntryValue(appDir, lessonFile, i, "name");
}

std::string ReadWordPicture(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return DataFileAsStored(appDir, EntryValue(appDir, lessonFile, i, "pic"));
}

std::string ReadWordSound(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return DataFileAsStored(appDir, EntryValue(appDir, lessonFile, i, "mp3"));
}

int32_t LoadAndCountEntries(XmlDocument& doc, const std::string& appDir,
                            const std::string& relative) {
    doc.loadFromFile(DataFilePath(appDir, relative));
    return doc.root().childCount();
}

}  // namespace lexmoor
