/*
 * Loads and saves the nickname at the path PlayingFiles() gives, in a small XML file with one
 * entry under the root.
 */
#include "lessondata/NicknameFile.h"

#include "lessondata/ChildrenFile.h"
#include "lessondata/DataPaths.h"
#include "lessondata/WrittenXml.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {
constexpr const char* kName = "name";
}

std::string ReadNicknameFile(XmlDocument& doc, const std::string& appDir) {
    doc.loadFromFile(DataFilePath(appDir, PlayingFiles().nickname));
    // Goes by position for the entry, so the tags "sss" and "userdd" written below are not checked
    // here.
    return doc.root().child(0).childNamed(kName).text();
}

void WriteNicknameFile(const std::string& appDir, const std::string& nickname) {
    writtenxml::ComposeAndSave(
        {
            writtenxml::kDeclaration,
            "<sss>",
            "<userdd>",
            writtenxml::Element(kName, nickname),
            "</userdd>",
            "</sss>",
        },
        appDir, PlayingFiles().nickname.c_str());
}

}  // namespace lexmoor
