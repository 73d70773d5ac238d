#pragma once

#include <cstdint>
#include <string>

#include "lessondata/XmlDocument.h"

namespace lexmoor {

// The progress file, appDir + "data\1\start.xml": the lesson, word and mode
// to resume.

// Reads it the way the trainer takes its values: the file is loaded into doc
// and its first entry taken at once; each value is read only when asked for,
// so a value that fails leaves the ones asked for before it in hand.
class ProgressReader {
public:
    ProgressReader(XmlDocument& doc, const std::string& appDir);

    std::string mode() const;
    // Fails with "'%s' is not a valid integer value" unless it is one.
    int32_t wordIndex() const;
    std::string lessonFile() const;

private:
    XmlNode saved_;
};

// Writes it, replacing the file atomically: the playing child's, or the one
// at `relative` (a data path).
void WriteProgressFile(const std::string& appDir, const std::string& lessonFile, int32_t wordIndex,
                       const std::string& trainerMode);
void WriteProgressFile(const std::string& appDir, const std::string& lessonFile, int32_t wordIndex,
                       const std::string& trainerMode, const std::string& relative);

}  // namespace lexmoor
