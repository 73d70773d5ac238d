#include "base/FileStamp.h"

#include <sys/stat.h>

namespace lexmoor {

namespace {

bool Same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// File times come from a clock that ticks far more coarsely than
// nanoseconds; two seconds covers every file system's tick.
constexpr time_t kRecentSeconds = 2;

}  // namespace

std::optional<FileStamp> FileStamp::Of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return Of(info);
}

FileStamp FileStamp::Of(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool FileStamp::isRecent() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Every change moves the change time, a modification time set back too.
    const time_t limit = now.tv_sec - kRecentSeconds;
    return changed.tv_sec > limit || (changed.tv_sec == limit && changed.tv_nsec >= now.tv_nsec);
}

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           Same(modified, other.modified) && Same(changed, other.changed);
}

}  // namespace lexmoor
