#pragma once

#include <cstdint>
#include <string>

namespace lexmoor {

class XmlDocument;

// Every lookup loads its file from disk afresh.

// Text of `name` of word entry i of the lesson.
std::string GetWordName(const std::string& appDir, const std::string& lessonFile, int32_t i);
// appDir followed by the text of `pic` of word entry i, checked: it must lead
// into appDir, also through symbolic links.
std::string GetWordPicture(const std::string& appDir, const std::string& lessonFile, int32_t i);
// appDir followed by the text of `mp3` of word entry i, checked as the picture.
std::string GetWordSound(const std::string& appDir, const std::string& lessonFile, int32_t i);
// Text of `xmling` of catalogue entry i (checked path, relative to appDir).
std::string GetCatalogueLessonFile(const std::string& appDir, int32_t i);

// Loads appDir + relative into doc and returns the number of the root's children.
int32_t LoadAndCountEntries(XmlDocument& doc, const std::string& appDir,
                            const std::string& relative);

}  // namespace lexmoor
