#pragma once

#include <QByteArray>
#include <cstddef>
#include <string>

namespace lessonmaker {

// Reading from and deleting in a pack that others may change while a tool
// works on it: nothing is reached through a link it did not mean to follow.

// Deletes the folder at `path` and everything in it. Only the last part of
// the path is the folder deleted (the folders on the way are the tool's own,
// such as the data folder); below it nothing is followed: a link is taken
// away itself and where it leads stays as it is, and a folder swapped for a
// link meanwhile is not entered. True when it is gone.
bool RemoveFolder(const std::string& path);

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
