#pragma once

#include <string>
#include <vector>

#include "base/NativePath.h"

namespace lexmoor {

// Paths inside the data files are relative to the program folder and use
// backslashes. The program folder (appDir) ends in the platform separator.

// Returns the stored path unchanged, or fails with a clear error when it is
// absolute, carries a drive letter or climbs out of the program folder.
const std::string& CheckDataPath(const std::string& stored);

// Fails, with the error CheckDataPath gives a path that climbs out, unless
// the file that opening appDir + stored would reach lies inside one of the
// folders `roots` (each ending in the platform separator): the stored path's
// spelling is checked, then its real path, so that a symbolic link (a file's
// or a folder's) cannot lead outside them either. Parts of the path that do
// not exist yet (a file about to be written) are taken as spelled.
void CheckDataFile(const std::string& appDir, const std::string& stored,
                   const std::vector<std::string>& roots);

// appDir + the checked relative path, ready for the file system. It must
// lead into appDir itself.
std::string DataFilePath(const std::string& appDir, const std::string& relative);

// appDir + the relative path as it is stored (backslashes kept), checked as
// DataFilePath checks it.
std::string DataFileAsStored(const std::string& appDir, const std::string& relative);

// True when a regular file exists there (a folder is no file); fails as
// DataFilePath does for a path that leads outside appDir.
bool DataFileExists(const std::string& appDir, const std::string& relative);

}  // namespace lexmoor
