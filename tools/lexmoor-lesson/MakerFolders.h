#pragma once

#include <set>
#include <string>
#include <vector>

namespace lessonmaker {

// The folders the maker makes under a data folder, and how it knows them
// again: every lesson folder it makes holds a marker file, and a folder it
// is still filling has a hidden name of its own. Lessons without the marker
// came with the program (or were made by hand) and are never deleted.

// The marker's name inside a lesson folder the maker made.
inline constexpr const char* kMadeHereMarker = ".made-by-lexmoor-lesson";
// The start of the name of a folder the maker is still filling.
inline constexpr const char* kUnfinishedPrefix = ".lexmoor-lesson-";

// True when the folder (a native path) is a lesson folder the maker made.
bool MadeByMaker(const std::string& folder);

// The maker's hold on a data folder, so that two runs never sweep or fill it
// at once; a second run waits for the first.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::string& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_ = -1;
};

// Takes away what an earlier run left behind when it was killed: folders it
// was still filling, and lesson folders it made that `listed` (the folder
// names the catalogue's lessons are in, lower-case) does not name. Returns
// the names taken away. Needs the DataFolderLock.
std::vector<std::string> SweepLeftovers(const std::string& dataDir,
                                        const std::set<std::string>& listed);

// Deletes a folder and all in it; true when it is gone.
bool RemoveFolder(const std::string& path);

}  // namespace lessonmaker
