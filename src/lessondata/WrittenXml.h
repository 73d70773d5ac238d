#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// How the program writes its small XML files: GB2312, one element a line,
// each line ended as on Windows. Private to the lesson data layer.
namespace lexmoor::writtenxml {

inline constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";
inline constexpr const char* kLineEnd = "\r\n";

// <name>text</name>, the text escaped for XML.
std::string Element(const char* name, const std::string& text);

// Composes the lines, parses them with the reading rules and saves the
// document to appDir + relative, replacing the file atomically. Parsing first
// means a value that would spoil the file (bad UTF-8, a control character)
// fails before anything is written.
void ComposeAndSave(std::initializer_list<std::string> lines, const std::string& appDir,
                    const char* relative);
// The same for a file of many entries.
void ComposeAndSave(const std::vector<std::string>& lines, const std::string& appDir,
                    const char* relative);

}  // namespace lexmoor::writtenxml
