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

// What became of a folder that a lexmoor-lesson from before the list of made
// lessons may have made.
struct EarlierLesson {
    std::string folder;  // <n> of data\<n>
    std::string title;   // of the one lesson that uses it, if one does
    std::string whyNot;  // empty when it was taken into the list
};

// Takes the lessons an earlier lexmoor-lesson made, before it kept its list,
// into `made`: once, when the list does not say it was done. Only folders
// data\<n> (n >= 2) of the folder the tools write to are looked at, and one
// is taken only when all of this holds: it holds the earlier maker's marker
// (an earlier review lesson, which it never marked, is known by its title
// "复习" and its copy folder instead); exactly one entry of the catalogue
// uses anything in it, however its paths are spelled, and that entry's
// lesson file is its lesson.xml; and it holds nothing but that lesson's own
// files as the earlier maker laid them out: lesson.xml, the marker, and the
// pictures and sounds the lesson names, in pic\ and mp3\ (for a review
// lesson in <k>\pic and <k>\mp3 of one numbered copy folder). No link, no
// other file or folder, nothing of another file system. A marker alone, or
// a folder a pack filled to look like one, proves nothing.
// Returns each folder that looked like such a lesson and what became of it
// (saying so is the caller's). The list is saved by the run's next write.
std::vector<EarlierLesson> TakeEarlierLessons(const Folders& folders, const CatalogueUse& use,
                                              MadeLessons& made);

// True when the folder at `realFolder` holds (or leads to) the catalogue,
// the progress, the nickname or the learning record file of the program, as
// the program reads them or writes them: no tool ever deletes those.
bool HoldsTheProgramsFiles(const std::string& appDir, const std::string& writeDir,
                           const std::string& realFolder);

}  // namespace lessonmaker
