#include "lessondata/LessonFile.h"

#include "lessondata/DataPaths.h"
#include "lessondata/WrittenXml.h"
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

// ---- Writing ----------------------------------------------------------------

void WriteLessonFile(const std::string& appDir, const std::string& relative,
                     const std::vector<LessonWord>& words) {
    using writtenxml::Element;
    std::vector<std::string> lines{writtenxml::kDeclaration, "<lesson>"};
    for (const LessonWord& word : words) {
        lines.push_back("<word>" + Element("name", word.name) + Element("pic", word.picture) +
                        Element("mp3", word.sound) + "</word>");
    }
    lines.push_back("</lesson>");
    writtenxml::ComposeAndSave(lines, appDir, relative.c_str());
}

}  // namespace lexmoor
