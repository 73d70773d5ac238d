#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexmoor {

class XmlDocument;

// A lesson file: one entry per word, in teaching order, each with the word's
// name, picture and sound. Each of these reads the file from disk afresh.

// Text of `name` of word entry i of the lesson.
std::string ReadWordName(const std::string& appDir, const std::string& lessonFile, int32_t i);
// The folder the picture is read from (appDir, or a user's folder laid over
// it) followed by the text of `pic` of word entry i (checked path).
std::string ReadWordPicture(const std::string& appDir, const std::string& lessonFile, int32_t i);
// The same for the text of `mp3` of word entry i.
std::string ReadWordSound(const std::string& appDir, const std::string& lessonFile, int32_t i);

// Loads appDir + relative into doc and returns the number of the root's
// children: the words of a lesson, the entries of a catalogue.
int32_t LoadAndCountEntries(XmlDocument& doc, const std::string& appDir,
                            const std::string& relative);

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
