#pragma once

#include <string>
#include <vector>

namespace lexmoor {

// The folders the data files live in. Normally that is the program folder
// (appDir) alone. An installed program cannot write its own folder, so then a
// folder of the user's own is laid over it: a relative path is read from the
// user's folder when an entry of that name is there and from the program
// folder otherwise (a name that only differs in letter case counts only
// when neither folder has the name as written, see DataPaths.h), and
// everything the program writes goes to the user's folder. That keeps one progress per user and
// lets a parent add lessons without touching the installed files. Folders end in '/'.

// True when the real user can replace every file the program writes in
// appDir (the progress and the nickname file), judged by access(2): root may
// write anywhere except on a read-only file system.
bool CanWriteDataFiles(const std::string& appDir);

// The user's data folder: $XDG_DATA_HOME/lexmoor/, or $HOME/.local/share/
// lexmoor/ when XDG_DATA_HOME is unset, empty or relative (relative ones are
// invalid). Empty when neither gives an absolute path. Takes the two
// variables' values (null when unset).
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// Lays userFolder over appDir for the rest of the run. An empty userFolder
// takes the overlay away again. Set once at start-up, before any file is read.
void LayUserFolderOver(const std::string& appDir, const std::string& userFolder);

// The folders a relative path is looked for in, in order: the user's folder
// laid over appDir, if any, then appDir.
std::vector<std::string> ReadFolders(const std::string& appDir);

// The folder that the relative path is read from: the user's folder laid over
// appDir when the path names an entry there, else appDir (see FindDataFile).
// Fails as CheckDataPath does on a path that would leave either folder.
std::string ReadFolder(const std::string& appDir, const std::string& relative);

// The folder that the relative path is written to: the user's folder laid
// over appDir, with the folders on the way to the file created (mode 0700),
// else appDir. Fails as CheckDataPath does, and when a folder cannot be made.
std::string WriteFolder(const std::string& appDir, const std::string& relative);

}  // namespace lexmoor
