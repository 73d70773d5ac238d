#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

namespace lexmoor {

// What tells one state of a file from another without reading it: device,
// inode, size, and the modification and change times to the nanosecond. A
// program can set the modification time back, but not the change time; the
// kernel moves it on every write, and on setting the modification time too.
// The kept readings of lessons and the pictures shown both rest on it.
struct FileStamp {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;

    // The file's stamp as stat sees it (links followed), or nothing when it
    // cannot be looked at.
    static std::optional<FileStamp> Of(const std::string& path);
    // The stamp in what stat or fstat told.
    static FileStamp Of(const struct stat& info);

    // A file changed this recently may change again within the same tick of
    // the file system's clock, leaving the stamp as it was: such a stamp
    // proves nothing yet.
    bool isRecent() const;

    bool operator==(const FileStamp& other) const;
};

}  // namespace lexmoor
