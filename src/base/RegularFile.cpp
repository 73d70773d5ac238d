/*
 * Reads whole files up to a size limit and writes whole buffers, going on after interrupted or
 * partial calls. ReadRegularFile opens the path and leaves the checks and the reading to
 * ReadOpenFile, which examines the very descriptor it then reads, so no other file can take its
 * place in between. On the writing side, WriteToDiskAndClose builds on WriteWhole and hands back
 * an errno, where the readers throw.
 */
#include "base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/Error.h"

namespace lexmoor {

namespace {

// What a file that is no regular file is, for the error text.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

std::string TooLarge(std::size_t maxSize) {
    // Whole MiB, rounded down: a limit of 1,572,864 bytes is given as 1 MiB.
    return "the file is larger than " + std::to_string(maxSize / (1024 * 1024)) + " MiB";
}

}  // namespace

void ReadRegularFile(const std::string& path, std::size_t maxSize, const std::string& what,
                     std::string& bytes) {
    bytes.clear();
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for
    // a writer. It changes nothing for the regular file that is read below.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) throw Error("Cannot open " + what + ": " + std::strerror(errno));
    ReadOpenFile(file.get(), maxSize, what, bytes);
}

void ReadOpenFile(int fd, std::size_t maxSize, const std::string& what, std::string& bytes) {
    bytes.clear();
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        throw Error("Cannot read " + what + ": " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw Error("Cannot open " + what + ": it is " + KindOf(info.st_mode) +
                    ", not a regular file");
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    // A file of exactly maxSize bytes still passes, here and in the loop below.
    if (size > maxSize) throw Error("Cannot read " + what + ": " + TooLarge(maxSize));
    bytes.reserve(size + 1);
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Kept first, since clearing the buffer and building the text may change errno.
            const int error = errno;
            bytes.clear();
            throw Error("Cannot read " + what + ": " + std::strerror(error));
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(got) > maxSize) {
            bytes.clear();
            throw Error("Cannot read " + what + ": " + TooLarge(maxSize));
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

FileDescriptor::~FileDescriptor() {
    // A negative descriptor comes from a failed open, so there is nothing to close.
    if (fd_ >= 0) close(fd_);
}

bool WriteWhole(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only a part: if 6 of 10 bytes went out, the next round offers the last
        // 4.
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

int WriteToDiskAndClose(int fd, const char* data, std::size_t size) {
    // errno is read before close can overwrite it; a failed close counts only when nothing failed
    // earlier.
    int error = WriteWhole(fd, data, size) && fsync(fd) == 0 ? 0 : errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace lexmoor
