#include "lessondata/LessonFile.h"

#include "lessondata/DataFileEntries.h"
#include "lessondata/DataPaths.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {

const EntryFields kWordFields{{"name", "pic", "mp3"}};
enum WordField : std::size_t { kName, kPicture, kSound };

// A value of word entry i, as a fresh read of the lesson file would give it.
std::string WordValue(const std::string& appDir, const std::string& lessonFile, int32_t i,
                      WordField field) {
    return DataFileEntries(DataFilePath(appDir, lessonFile), kWordFields).value(i, field);
}

}  // namespace

std::string ReadWordName(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return WordValue(appDir, lessonFile, i, kName);
}

std::string ReadWordPicture(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return appDir + CheckDataPath(WordValue(appDir, lessonFile, i, kPicture));
}

std::string ReadWordSound(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return appDir + CheckDataPath(WordValue(appDir, lessonFile, i, kSound));
}

int32_t LoadAndCountEntries(XmlDocument& doc, const std::string& appDir,
                            const std::string& relative) {
    doc.clear();
    return DataFileEntries(DataFilePath(appDir, relative), kWordFields).count();
}

void ReadLessonTable(const std::string& nativePath) { DataFileEntries(nativePath, kWordFields); }

}  // namespace lexmoor
