#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lessonmaker {

// The child's place in the progress file (data\1\start.xml), kept up when a
// tool takes away the lesson or the word it names: the next start must open
// a lesson, not an empty trainer.
class ProgressPlace {
public:
    // Reads the place the program will start at, before the tool changes
    // anything. A progress file that cannot be read is left to the program.
    explicit ProgressPlace(const std::string& appDir);

    // True when the place is in the lesson stored as `lessonFile`, however
    // either path is spelled. Asked before that lesson changes.
    bool isIn(const std::string& lessonFile) const;
    int32_t word() const { return word_; }

    // Moves the place to the first word of the catalogue's first lesson, in
    // word mode, through the data layer's progress writer (one step), and
    // returns the sentence that tells the parent. Fails with an Error when
    // the file cannot be written.
    std::string moveToFirstLesson(const std::string& why) const;

private:
    std::string appDir_;
    std::optional<std::string> lessonFile_;
    std::string leadsTo_;  // where the saved lesson's path leads
    int32_t word_ = 0;
};

}  // namespace lessonmaker
