#pragma once

#include <QByteArray>
#include <map>
#include <optional>
#include <string>

namespace recordreport {

// What the lesson pack says about the lessons and words a record names, read
// through the program's own lookups. A record outlives edits of the pack:
// whatever is no longer there is simply not found.
class PackLookups {
public:
    explicit PackLookups(std::string appDir);

    // The catalogue's title of a lesson file, or the path itself when the
    // catalogue does not list it.
    std::string lessonTitle(const std::string& lessonFile) const;

    // The word's picture, fitted into a thumbnail as a JPEG, when the lesson
    // still holds that word at that position and its picture decodes.
    std::optional<QByteArray> thumbnail(const std::string& lessonFile, int64_t position,
                                        const std::string& word) const;

private:
    std::string appDir_;
    std::map<std::string, std::string> titles_;
};

}  // namespace recordreport
