#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

namespace lexmoor {

// What a file is, as far as a kept reading of it cares: any change to its
// bytes through the file system changes one of these. The modification time
// alone would not do: any program may set it back after an edit. The change
// time it cannot set: the kernel stamps it on every write, and on setting
// the modification time too. Private to the lesson data layer.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;

    static FileIdentity Of(const struct stat& info) {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               Same(modified, other.modified) && Same(changed, other.changed);
    }

private:
    static bool Same(const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

}  // namespace lexmoor
