#pragma once

#include <cstdint>
#include <string>

namespace lexmoor {

class XmlDocument;

// A lesson file: one entry per word, in teaching order, each with the word's
// name, picture and sound. Each of these sees the file as it is on disk at
// the moment it is called (see DataFileEntries).

// Text of `name` of word entry i of the lesson.
std::string ReadWordName(const std::string& appDir, const std::string& lessonFile, int32_t i);
// appDir followed by the text of `pic` of word entry i (checked path).
std::string ReadWordPicture(const std::string& appDir, const std::string& lessonFile, int32_t i);
// appDir followed by the text of `mp3` of word entry i (checked path).
std::string ReadWordSound(const std::string& appDir, const std::string& lessonFile, int32_t i);

// Loads appDir + relative and returns the number of the root's children:
// the words of a lesson. doc is left empty: the entries are kept in their
// table, never as a document.
int32_t LoadAndCountEntries(XmlDocument& doc, const std::string& appDir,
                            const std::string& relative);

// Reads the lesson file at nativePath (as DataFilePath spells it) into its
// table now, as the first lookup would, and raises what that would raise.
// For reading ahead (see ReadAhead).
void ReadLessonTable(const std::string& nativePath);

}  // namespace lexmoor
