/*
 * Works from open descriptors instead of repeated path lookups, so a name swapped midway does not
 * redirect a later step. Deletion opens the parent folder, then recurses with calls relative to
 * each opened folder. Reading looks at the path, opens it, compares the two results and asks the
 * kernel where the descriptor lies before taking any bytes. Deletion reports failure as false,
 * while reading throws.
 */
#include "lessons/PackFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Error.h"
#include "base/RegularFile.h"
#include "lessondata/DataFolders.h"
#include "lessons/MakerText.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;

// Deletes the entry `name` of the folder open as `parentFd`: a folder with
// everything in it, anything else (a link too) itself.
bool RemoveEntry(int parentFd, const char* name) {
    // O_NOFOLLOW together with O_DIRECTORY makes a link fail here like a plain file, so the
    // recursion enters real folders only.
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        // No folder, or a link: the name alone goes.
        if (errno != ENOTDIR && errno != ELOOP) return false;
        return unlinkat(parentFd, name, 0) == 0 || errno == ENOENT;
    }
    // From here the DIR owns fd and closes it on return; fd itself stays usable for the calls
    // below.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
    if (!dir) {
        // A failed fdopendir leaves the descriptor with the caller.
        close(fd);
        return false;
    }
    // Names are gathered before anything is deleted, because removing entries during readdir may
    // make it skip some.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    bool whole = true;
    // The call stands left of && so that one failure does not stop the remaining entries from
    // being deleted.
    for (const std::string& inside : names) whole = RemoveEntry(fd, inside.c_str()) && whole;
    return (unlinkat(parentFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && whole;
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// Where the open file really is, as the kernel knows it.
std::string PathOfDescriptor(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// Both sides are resolved paths. The added slash keeps a root /a/data from matching /a/database/x;
// a root that does not resolve is skipped.
bool InsideFolderRead(const std::string& appDir, const std::string& path) {
    for (const std::string& folder : lexmoor::ReadFolders(appDir)) {
        const std::string root = RealPath(folder);
        if (!root.empty() && path.compare(0, root.size() + 1, root + "/") == 0) return true;
    }
    return false;
}

}  // namespace

bool RemoveFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const lexmoor::FileDescriptor parentFd(
        open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // With no parent there is no folder to delete, which counts as success.
    if (parentFd.get() < 0) return errno == ENOENT;
    return RemoveEntry(parentFd.get(), name.c_str());
}

QByteArray ReadPackFile(const std::string& appDir, const std::string& nativePath,
                        std::size_t maxSize) {
    const std::string what = "'" + nativePath + "'";
    const auto refuse = [&what](const std::string& why) {
        throw Error(Say(LessonMaker::tr("Cannot open %1: %2"), what, why));
    };
    struct stat looked {};
    if (lstat(nativePath.c_str(), &looked) != 0) refuse(std::strerror(errno));
    if (S_ISLNK(looked.st_mode))
        refuse(Say(LessonMaker::tr("it was changed into a link since it was looked up")));
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the file's place.
    const lexmoor::FileDescriptor file(
        open(nativePath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) refuse(std::strerror(errno));
    struct stat opened {};
    // Device and inode together identify a file, so a different one put under the same name after
    // lstat is refused.
    if (fstat(file.get(), &opened) != 0 || opened.st_dev != looked.st_dev ||
        opened.st_ino != looked.st_ino) {
        refuse(Say(LessonMaker::tr("it was changed while it was opened")));
    }
    // A folder on the way may have been swapped for a link: where the
    // descriptor really is decides.
    const std::string where = PathOfDescriptor(file.get());
    if (where.empty())
        refuse(Say(LessonMaker::tr("where it lies cannot be told (is /proc mounted?)")));
    if (!InsideFolderRead(appDir, where))
        refuse(Say(LessonMaker::tr("it lies outside the program folder")));
    std::string bytes;
    // Reads the descriptor checked above; opening the path again would make those checks
    // worthless.
    lexmoor::ReadOpenFile(file.get(), maxSize, what, bytes);
    return QByteArray::fromStdString(bytes);
}

}  // namespace lessonmaker
