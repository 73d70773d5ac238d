#include "lessondata/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/Error.h"

namespace lexmoor {

namespace {

constexpr std::size_t kKeptCapacity = 4 * 1024 * 1024;

std::string& ThreadBuffer() {
    thread_local std::string buffer;
    return buffer;
}

[[noreturn]] void FailSave(const std::string& path, int error) {
    throw Error("Cannot save file '" + path + "': " + std::strerror(error));
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileBuffer::FileBuffer(const std::string& path, std::size_t maxSize) : bytes_(ThreadBuffer()) {
    const std::string what = "file '" + path + "'";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Error("Cannot open " + what + ": " + std::strerror(errno));
    bytes_.clear();
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes_.reserve(std::min(static_cast<std::size_t>(info.st_size), maxSize) + 1);
    }
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            throw Error("Cannot read " + what + ": " + std::strerror(error));
        }
        if (got == 0) break;
        if (bytes_.size() + static_cast<std::size_t>(got) > maxSize) {
            close(fd);
            bytes_.clear();
            throw Error("Cannot read " + what + ": the file is larger than " +
                        std::to_string(maxSize / (1024 * 1024)) + " MiB");
        }
        bytes_.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
}

FileBuffer::~FileBuffer() {
    bytes_.clear();
    if (bytes_.capacity() > kKeptCapacity) std::string().swap(bytes_);
}

void ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
    // A fixed name: the program runs once at a time, and a temporary file left
    // by a crash is simply overwritten by the next save.
    const std::string temporary = path + ".saving";
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) FailSave(path, errno);
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    int error = errno;
    const bool closed = close(fd) == 0;
    if (written && !closed) error = errno;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        if (written && closed) error = errno;
        unlink(temporary.c_str());
        FailSave(path, error);
    }
    // Make the rename itself durable.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

}  // namespace lexmoor
