#pragma once

#include <string>

#include "base/NativePath.h"

namespace lexmoor {

// Paths inside the data files are relative to the program folder and use
// backslashes. The program folder (appDir) ends in the platform separator.

// Returns the stored path unchanged, or fails with a clear error when it is
// absolute, carries a drive letter or climbs out of the program folder.
const std::string& CheckDataPath(const std::string& stored);

// appDir + the checked relative path, ready for the file system. With a
// user's folder laid over appDir (DataFolders.h), the folder the file is read
// from.
std::string DataFilePath(const std::string& appDir, const std::string& relative);

// The same for writing: with a user's folder laid over appDir, the path in the
// user's folder, whose folders are created on the way.
std::string DataFileWritePath(const std::string& appDir, const std::string& relative);

// True when a regular file exists there (a folder is no file).
bool DataFileExists(const std::string& appDir, const std::string& relative);

}  // namespace lexmoor
