/*
 * Reads and writes lesson files. The word readers and LoadAndCountEntries go through
 * DataFileEntries with one shared list of fields, while LoadEntryTree loads a full XmlDocument.
 * WriteLessonFile uses the same element names, so what it writes can be found again by the
 * readers.
 */
#include "lessondata/LessonFile.h"

#include "lessondata/DataFileEntries.h"
#include "lessondata/DataPaths.h"
#include "lessondata/WrittenXml.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {

constexpr const char* kNameElement = "name";
constexpr const char* kPictureElement = "pic";
constexpr const char* kSoundElement = "mp3";
const EntryFields kWordFields{{kNameElement, kPictureElement, kSoundElement}};
// Each value is an index into kWordFields, so both must keep the same order: kSound is 2, the
// place of "mp3".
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
    return DataFileAsStored(appDir, WordValue(appDir, lessonFile, i, kPicture));
}

std::string ReadWordSound(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return DataFileAsStored(appDir, WordValue(appDir, lessonFile, i, kSound));
}

int32_t LoadAndCountEntries(XmlDocument& doc, const std::string& appDir,
                            const std::string& relative) {
    // Cleared first, so doc is empty even when reading the entries raises an Error.
    doc.clear();
    return DataFileEntries(DataFilePath(appDir, relative), kWordFields).count();
}

int32_t LoadEntryTree(XmlDocument& doc, const std::string& appDir, const std::string& relative) {
    doc.loadFromFile(DataFilePath(appDir, relative));
    return doc.root().childCount();
}

// The temporary is dropped at once; constructing it is what does the reading. It passes the same
// fields as the lookups do.
void ReadLessonTable(const std::string& nativePath) { DataFileEntries(nativePath, kWordFields); }

// ---- Writing ----------------------------------------------------------------

void WriteLessonFile(const std::string& appDir, const std::string& relative,
                     const std::vector<LessonWord>& words) {
    using writtenxml::Element;
    std::vector<std::string> lines{writtenxml::kDeclaration, "<lesson>"};
    for (const LessonWord& word : words) {
        // A word's three elements share one line, so two words make five lines in all with the
        // declaration and the root's tags. An empty list still gives a root, with no entries.
        lines.push_back("<word>" + Element(kNameElement, word.name) +
                        Element(kPictureElement, word.picture) +
                        Element(kSoundElement, word.sound) + "</word>");
    }
    lines.push_back("</lesson>");
    writtenxml::ComposeAndSave(lines, appDir, relative.c_str());
}

}  // namespace lexmoor
