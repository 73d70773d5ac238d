#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lessonmaker {

class RealPaths;

struct CatalogueEntry {
    std::string title;
    std::optional<std::string> lessonFile;  // as stored; nothing when it names none
};

// The catalogue as the tools that change it read it: each lesson's title
// and file, and which folders of the data folder they write to each lesson
// uses. A lesson uses a folder when its lesson file, or a word's picture or
// sound, leads into it, however the path is spelled ("data\2\lesson.xml",
// ".\data\2\lesson.xml", "data\3\..\2\lesson.xml", other letter cases) and
// wherever links lead. A folder a lesson uses is never taken for a leftover,
// and never deleted with another lesson.
class CatalogueUse {
public:
    // Reads the catalogue through appDir (with a user's folder laid over it),
    // each lesson and its words. `writeDir` is the folder whose data folder
    // the tools write to (ending in '/'). Fails with an Error when the
    // catalogue cannot be read.
    CatalogueUse(const std::string& appDir, const std::string& writeDir);

    const std::vector<CatalogueEntry>& entries() const { return entries_; }
    // The names of the folders of the data folder that entry i uses.
    const std::set<std::string>& foldersOf(std::size_t entry) const { return folders_.at(entry); }
    // True when any entry but `except` uses data\<folder>.
    bool usedByAnother(const std::string& folder, std::optional<std::size_t> except) const;
    // The folder whose name is `folder` in the data folder, by the real path
    // the lessons' paths are compared on.
    std::string realFolder(const std::string& folder) const { return realDataDir_ + "/" + folder; }

private:
    std::set<std::string> foldersUsedBy(const std::string& appDir, const CatalogueEntry& entry,
                                        RealPaths& realPaths) const;

    std::string writeDir_;
    std::string realDataDir_;
    std::vector<CatalogueEntry> entries_;
    std::vector<std::set<std::string>> folders_;
};

// The real path of the longest part of `path` that exists, and the rest as
// written, with its "." and ".." taken as they read: a path into a folder
// that does not exist (yet) still says which folder it means.
std::string RealPathOfWhatExists(const std::string& path);

// Where a stored lesson path leads, as the program would find the file (a
// real path as above); empty for a path the program refuses.
std::string WhereLessonLeads(const std::string& appDir, const std::string& lessonFile);

// True when the real path of `inside` (as above) lies in the folder whose
// real path is `folder`.
bool LeadsInto(const std::string& inside, const std::string& folder);

}  // namespace lessonmaker
