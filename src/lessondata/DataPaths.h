#pragma once

#include <string>
#include <vector>

#include "base/Error.h"
#include "base/NativePath.h"

namespace lexmoor {

// Paths inside the data files are relative to the program folder and use
// backslashes. The program folder (appDir) ends in the platform separator.
//
// Where a stored path leads: into the user's folder when one is laid over
// appDir and has the entry (DataFolders.h), else into appDir. A path that
// exists as written in neither folder, as in a pack made where letter case
// does not count, leads to the one file that matches it ignoring letter case,
// part by part, looked for in the user's folder first; several such files in
// one folder are an error that names them. Whatever it leads
// to must lie inside those folders, also once symbolic links are followed.

// The error of a stored path that matches several files ignoring letter case.
class LetterCaseError : public Error {
public:
    using Error::Error;
};

// Returns the stored path unchanged, or fails with a clear error when it is
// absolute, carries a drive letter or climbs out of the program folder.
const std::string& CheckDataPath(const std::string& stored);

// A stored path as found: the folder it is read from and the path below it
// with the platform's separators, spelled as the file system spells it.
// When nothing matches, appDir and the path as stored: opening it then fails
// with the file system's reason.
struct FoundDataFile {
    std::string folder;
    std::string relative;
    bool asStored = true;  // found as written, letter case and all
};
FoundDataFile FindDataFile(const std::string& appDir, const std::string& stored);

// The full path the program reads a stored path from, ready for the file
// system.
std::string DataFilePath(const std::string& appDir, const std::string& relative);

// The same, with the relative part as it is stored (backslashes kept) when
// the file was found as written.
std::string DataFileAsStored(const std::string& appDir, const std::string& relative);

// The full path the program writes a stored path to: in the user's folder
// when one is laid over appDir, whose folders are then created on the way.
std::string DataFileWritePath(const std::string& appDir, const std::string& relative);

// The same path, for a reader of a file the program writes: found and
// checked as DataFileWritePath does, but creating no folder.
std::string DataFileWrittenPath(const std::string& appDir, const std::string& relative);

// True when a regular file is found there (a folder is no file).
bool DataFileExists(const std::string& appDir, const std::string& relative);

// For a tool that reads a whole pack once while nothing changes it: from now
// on each folder's real path is resolved once and kept, instead of following
// every link along every path anew (the containment rule stays the same).
// The program never keeps them, so that its lookups follow folders that
// change while it runs. false forgets them and stops keeping.
void KeepFolderRealPaths(bool keep);

// Keeps them for as long as it lives (one scan of a pack), then forgets them.
class FolderRealPathsKept {
public:
    FolderRealPathsKept() { KeepFolderRealPaths(true); }
    ~FolderRealPathsKept() { KeepFolderRealPaths(false); }
    FolderRealPathsKept(const FolderRealPathsKept&) = delete;
    FolderRealPathsKept& operator=(const FolderRealPathsKept&) = delete;
};

}  // namespace lexmoor
