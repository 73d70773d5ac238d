/*
 * Composes the progress and nickname files as UTF-8 lines, parses them into an XmlDocument and
 * saves that document, so what reaches the disk is the parsed tree written out again. Text values
 * are escaped before they are wrapped in tags. Both writers share this path and differ only in
 * their elements, defaults and target.
 */
#include "lessondata/Writers.h"

#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {

constexpr const char* kLineEnd = "\r\n";
// loadFromText decodes as UTF-8 whatever this names, and saving writes its own declaration and
// converts to GB2312, so the lines composed here stay UTF-8.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

// Expects text already escaped: a raw & or < would fail the parse or change the tree.
std::string Element(const char* name, const std::string& text) {
    return std::string("<") + name + ">" + text + "</" + name + ">";
}

std::string ComposeLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + kLineEnd;
    return text;
}

// Parsing the composed text first means a value that would spoil the file
// (bad UTF-8, a control character) fails before anything is written.
void ParseAndSave(const std::string& text, const std::string& appDir, const char* relative) {
    XmlDocument doc;
    doc.loadFromText(text);
    doc.saveToFile(DataFileWritePath(appDir, relative));
}

}  // namespace

void WriteProgressFile(const std::string& appDir, std::string& lessonFile, int32_t wordIndex,
                       std::string& trainerMode) {
    // The defaults go into the caller's own strings before parsing, so they stay even when the
    // write fails.
    if (lessonFile.empty()) lessonFile = datafiles::kDefaultLesson;
    if (trainerMode.empty()) trainerMode = datafiles::kWordMode;
    const std::string text = ComposeLines({
        kDeclaration,
        "<tarnvel>",
        "<list>",
        Element("xmling", EscapeXmlText(lessonFile)),
        Element("wordnum", std::to_string(wordIndex)),
        Element("moshi", EscapeXmlText(trainerMode)),
        "</list>",
        "</tarnvel>",
    });
    ParseAndSave(text, appDir, datafiles::kProgress);
}

void WriteNicknameFile(const std::string& appDir, const std::string& nickname) {
    const std::string text = ComposeLines({
        kDeclaration,
        "<sss>",
        "<userdd>",
        Element("name", EscapeXmlText(nickname)),
        "</userdd>",
        "</sss>",
    });
    ParseAndSave(text, appDir, datafiles::kNickname);
}

}  // namespace lexmoor
