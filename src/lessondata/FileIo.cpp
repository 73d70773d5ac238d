#include "lessondata/FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>

#include "base/Error.h"
#include "base/RegularFile.h"

namespace lexmoor {

namespace {

constexpr std::size_t kKeptCapacity = 4 * 1024 * 1024;

// Temporary files are named after the file they replace: "start.xml" is
// written as "start.xml.saving-" followed by this many random characters.
constexpr const char* kTemporaryMark = ".saving-";
constexpr std::size_t kRandomPartLength = 6;
// A temporary file this old belongs to no save that is still running.
constexpr std::time_t kStaleAfterSeconds = 60;

std::string& ThreadBuffer() {
    thread_local std::string buffer;
    return buffer;
}

[[noreturn]] void FailSave(const std::string& path, int error) {
    throw Error("Cannot save file '" + path + "': " + std::strerror(error));
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr char kRandomCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsRandomPart(const char* text) {
    std::size_t length = 0;
    for (; text[length] != '\0'; ++length) {
        if (std::strchr(kRandomCharacters, text[length]) == nullptr) return false;
    }
    return length == kRandomPartLength;
}

std::string RandomPart() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kRandomCharacters - 2);
    std::string part(kRandomPartLength, ' ');
    for (char& c : part) c = kRandomCharacters[pick(generator)];
    return part;
}

// The replacement must be what a direct write into the file would leave: a
// file we may not write (another user's) fails the save as that write would,
// and an existing file keeps its mode. A file marked read-only (no write bit
// for its owner) is refused whoever runs the program: root may write into
// any file, but a parent who marks one read-only means it for root too.
// Returns the mode to give the replacement, or nothing for a new file.
std::optional<mode_t> CheckWhatIsReplaced(const std::string& path) {
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == ENOENT) return std::nullopt;
        FailSave(path, errno);
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if ((info.st_mode & S_IWUSR) == 0) FailSave(path, EACCES);
    return info.st_mode & 07777;
}

// A fresh temporary file beside path, so that nothing left behind by an
// earlier run (a file, a folder, a link) can stand in the way. mkstemp would
// do the same but create it 0600; opened here with 0666, the umask gives it
// the mode a new file would have.
int CreateTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + kTemporaryMark + RandomPart();
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Temporary files of ours that a crash or a kill left behind, once they are
// old enough to belong to no save still running (another copy of the program
// may be saving at this moment). Only regular files are touched.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = NameOf(path) + kTemporaryMark;
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(entries)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0 ||
            !IsRandomPart(name + prefix.size()))
            continue;
        struct stat info {};
        if (fstatat(dirfd(entries), name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && now - info.st_mtime > kStaleAfterSeconds) {
            unlinkat(dirfd(entries), name, 0);
        }
    }
    closedir(entries);
}

}  // namespace

FileBuffer::FileBuffer(const std::string& path, std::size_t maxSize) : bytes_(ThreadBuffer()) {
    ReadRegularFile(path, maxSize, "file '" + path + "'", bytes_);
}

FileBuffer::~FileBuffer() {
    bytes_.clear();
    if (bytes_.capacity() > kKeptCapacity) std::string().swap(bytes_);
}

void ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
    const std::optional<mode_t> keptMode = CheckWhatIsReplaced(path);
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) FailSave(path, errno);
    int error = 0;
    if (keptMode && fchmod(fd, *keptMode) != 0) {
        error = errno;
        close(fd);
    } else {
        error = WriteToDiskAndClose(fd, bytes.data(), bytes.size());
    }
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        FailSave(path, error);
    }
    // Make the rename itself durable.
    SyncFolder(FolderOf(path));
    RemoveStaleTemporaries(path);
}

}  // namespace lexmoor
