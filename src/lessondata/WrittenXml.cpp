/*
 * Joins UTF-8 lines into one XML text, parses it and saves the parsed document.
 */
#include "lessondata/WrittenXml.h"

#include "lessondata/DataPaths.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor::writtenxml {

// Only text is escaped; name goes into both tags as given.
std::string Element(const char* name, const std::string& text) {
    return std::string("<") + name + ">" + EscapeXmlText(text) + "</" + name + ">";
}

void ComposeAndSave(std::initializer_list<std::string> lines, const std::string& appDir,
                    const char* relative) {
    // The explicit vector selects the other overload; passing lines on unchanged would call this
    // one again without end.
    ComposeAndSave(std::vector<std::string>(lines), appDir, relative);
}

void ComposeAndSave(const std::vector<std::string>& lines, const std::string& appDir,
                    const char* relative) {
    std::string text;
    for (const std::string& line : lines) text += line + kLineEnd;
    XmlDocument doc;
    doc.loadFromText(text);
    doc.saveToFile(DataFileWritePath(appDir, relative));
}

}  // namespace lexmoor::writtenxml
