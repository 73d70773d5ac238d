#pragma once

#include <QByteArray>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace lessonmaker {

// Reading from and deleting in a pack that others may change while a tool
// works on it: nothing is reached through a link it did not mean to follow.

// Deletes the folder at `path` and everything in it. Only the last part of
// the path is the folder deleted (the folders on the way are the tool's own,
// such as the data folder); below it nothing is followed: a link is taken
// away itself and where it leads stays as it is, and a folder swapped for a
// link meanwhile is not entered. True when it is gone.
bool RemoveFolder(const std::string& path);

// What a folder holds, by paths relative to it ('/' between parts): every
// entry that is no folder (a link is one, never followed), and every folder
// below it, each sorted. Empty when the folder cannot be read.
struct FolderContents {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};
FolderContents ListFolder(const std::string& path);

// `files` (paths relative to a folder) with every folder on their way: the
// entries of a folder that are the tools' own. A link or a file standing
// where one of those folders was is the tools' to delete too (the link
// itself, never where it leads).
std::set<std::string> WithTheirFolders(const std::set<std::string>& files);

// Deletes, of the folder at `path`, the entries of WithTheirFolders(`files`)
// (paths relative to it) and then every folder that is left empty, the
// folder itself too.
// Nothing below is followed. Returns the files that stay (none of `files`,
// or one that could not be deleted), as ListFolder gives them.
std::vector<std::string> RemoveFilesIn(const std::string& path, const std::set<std::string>& files);

// The bytes of a file of the pack at `nativePath`, as a lookup of the data
// layer gave it (and checked it). Read from one descriptor, opened without
// following a link at its end, and only when that descriptor is a regular
// file, the very file the path named when it was looked at, and lies inside
// the folders the program reads for `appDir`: a file swapped for a link, or a
// folder on its way swapped for one, meanwhile, is refused with an Error
// naming `nativePath`, never read.
QByteArray ReadPackFile(const std::string& appDir, const std::string& nativePath,
                        std::size_t maxSize);

}  // namespace lessonmaker
