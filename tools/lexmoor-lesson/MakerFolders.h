#pragma once

#include <string>
#include <vector>

namespace lessonmaker {

class CancelFlag;
class CatalogueUse;
class MadeLessons;

// Where the tools find the lessons and where they write new ones.
struct Folders {
    std::string appDir;    // the program folder the catalogue is read through, ending in '/'
    std::string writeDir;  // the folder whose data/ the maker writes to, ending in '/'
    std::string dataDir() const { return writeDir + "data"; }
};

// The folders the maker makes under a data folder, and how it finishes what
// an earlier run left: a folder it is still filling has a hidden name of its
// own, and a lesson it was making or taking away is marked so in its list
// of made lessons (MadeLessons). Lessons it did not make, and folders any
// lesson of the catalogue uses, are never deleted.

// The start of the name of a folder the maker is still filling.
inline constexpr const char* kUnfinishedPrefix = ".lexmoor-lesson-";

// The maker's hold on a data folder, so that two runs (of any writing
// command) never sweep, fill or list into it at once; a second run waits for
// the first, or (with a `cancel` flag) until it is cancelled, then fails with
// Cancelled.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::string& dataDir, const CancelFlag* cancel = nullptr);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_ = -1;
};

// Finishes what earlier runs left when they were killed: takes away hidden
// folders they were filling, and the folders of made lessons they were
// making or taking away that no lesson of the catalogue uses (a lesson the
// catalogue lists after all is kept, as made). Returns the names taken away
// (saying so is the caller's). Needs the DataFolderLock.
std::vector<std::string> FinishEarlierRuns(const Folders& folders, const CatalogueUse& use,
                                           MadeLessons& made);

// True when the folder at `realFolder` holds (or leads to) the catalogue,
// the progress, the nickname or the learning record file of the program, as
// the program reads them or writes them: no tool ever deletes those.
bool HoldsTheProgramsFiles(const std::string& appDir, const std::string& writeDir,
                           const std::string& realFolder);

}  // namespace lessonmaker
