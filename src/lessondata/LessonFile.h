#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexmoor {

class XmlDocument;

// A lesson file: one entry per word, in teaching order, each with the word's
// name, picture and sound. Each of these sees the file as it is on disk at
// the moment it is called (see DataFileEntries).

// Text of `name` of word entry i of the lesson.
std::string ReadWordName(const std::string& appDir, const std::string& lessonFile, int32_t i);
// The folder the picture is read from (appDir, or a user's folder laid over
// it) followed by the text of `pic` of word entry i (checked path).
std::string ReadWordPicture(const std::string& appDir, const std::string& lessonFile, int32_t i);
// The same for the text of `mp3` of word entry i.
std::string ReadWordSound(const std::string& appDir, const std::string& lessonFile, int32_t i);

// Loads appDir + relative and returns the number of the root's children:
// the words of a lesson. doc is left empty: the entries are kept in their
// table, never as a document.
int32_t LoadAndCountEntries(XmlDocument& doc, const std::string& appDir,
                            const std::string& relative);

// Loads appDir + relative into doc as a whole tree, as the program's XML
// layer reads it, and returns the number of the root's children. For a
// reader that wants each entry's place in the file (the pack checker); the
// program itself reads through the tables.
int32_t LoadEntryTree(XmlDocument& doc, const std::string& appDir, const std::string& relative);

// Reads the lesson file at nativePath (as DataFilePath spells it) into its
// table now, as the first lookup would, and raises what that would raise.
// For reading ahead (see ReadAhead).
void ReadLessonTable(const std::string& nativePath);

// One word of a lesson as its file stores it: paths relative to the program
// folder, with backslashes.
struct LessonWord {
    std::string name;
    std::string picture;
    std::string sound;
};

// Writes a lesson file at appDir + relative in the form the program writes
// its files (GB2312, one element a line), replacing the file atomically.
void WriteLessonFile(const std::string& appDir, const std::string& relative,
                     const std::vector<LessonWord>& words);

}  // namespace lexmoor
