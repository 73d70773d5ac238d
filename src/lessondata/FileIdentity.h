#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

namespace lexmoor {

// What a file is, as far as a kept reading of it cares: any change to its
// bytes through the file system changes one of these. Private to the lesson
// data layer.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;

    static FileIdentity Of(const struct stat& info) {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    }

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

}  // namespace lexmoor
