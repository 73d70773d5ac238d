/*
 * Saves and restores the point where a child stopped, as one entry of three values inside a root
 * element. Reader and writer share the element names below and, by default, the path from
 * PlayingFiles(), so what one writes the other finds.
 */
#include "lessondata/ProgressFile.h"

#include "lessondata/ChildrenFile.h"
#include "lessondata/DataPaths.h"
#include "lessondata/Text.h"
#include "lessondata/WrittenXml.h"

namespace lexmoor {

namespace {
// Renaming one of these changes both directions at once, and progress files already on disk would
// no longer match.
constexpr const char* kLesson = "xmling";
constexpr const char* kWord = "wordnum";
constexpr const char* kMode = "moshi";
}  // namespace

ProgressReader::ProgressReader(XmlDocument& doc, const std::string& appDir) {
    doc.loadFromFile(DataFilePath(appDir, PlayingFiles().progress));
    // The root's and the entry's names are not looked at.
    saved_ = doc.root().child(0);
}

std::string ProgressReader::mode() const { return saved_.childNamed(kMode).text(); }

int32_t ProgressReader::wordIndex() const { return StrToInt(saved_.childNamed(kWord).text()); }

std::string ProgressReader::lessonFile() const { return saved_.childNamed(kLesson).text(); }

void WriteProgressFile(const std::string& appDir, const std::string& lessonFile, int32_t wordIndex,
                       const std::string& trainerMode) {
    WriteProgressFile(appDir, lessonFile, wordIndex, trainerMode, PlayingFiles().progress);
}

void WriteProgressFile(const std::string& appDir, const std::string& lessonFile, int32_t wordIndex,
                       const std::string& trainerMode, const std::string& relative) {
    using writtenxml::Element;
    // The nesting matters more than the outer names: the reader takes the root's first child, here
    // list, and looks up the three values in it. A wordIndex of 7 is stored as the text "7", which
    // wordIndex() converts back.
    writtenxml::ComposeAndSave(
        {
            writtenxml::kDeclaration,
            "<tarnvel>",
            "<list>",
            Element(kLesson, lessonFile),
            Element(kWord, std::to_string(wordIndex)),
            Element(kMode, trainerMode),
            "</list>",
            "</tarnvel>",
        },
        appDir, relative.c_str());
}

}  // namespace lexmoor
