#pragma once

#include <QByteArray>
#include <map>
#include <optional>
#include <string>

#include "report/LearningRecord.h"

namespace recordreport {

// What the lesson pack says about the lessons and words a record names, read
// through the program's own lookups. A record outlives edits of the pack:
// whatever is no longer there is simply not found.
class PackLookups {
public:
    explicit PackLookups(std::string appDir);

    // The catalogue's titles of the lessons it lists, by lesson file.
    const ListedTitles& listedTitles() const { return titles_; }

    // The word's picture, fitted into a thumbnail as a JPEG, when the lesson
    // still holds that word at that position and its picture decodes.
    std::optional<QByteArray> thumbnail(const std::string& lessonFile, int64_t position,
                                        const std::string& word) const;

private:
    std::string appDir_;
    ListedTitles titles_;
};

}  // namespace recordreport
