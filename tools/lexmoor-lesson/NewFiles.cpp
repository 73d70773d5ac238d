#include "lexmoor-lesson/NewFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/Error.h"
#include "base/NativePath.h"
#include "base/RegularFile.h"
#include "lessondata/DataPaths.h"

namespace lessonmaker {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw lexmoor::Error("Cannot " + what + " '" + path + "': " + std::strerror(error));
}

// Moves `from` to `to` unless `to` exists, in one step where the file system
// can. One that cannot (FAT on a memory stick) gets a look first: the folder
// is one this run has just made.
bool MoveUnlessExists(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

}  // namespace

NewFiles::~NewFiles() {
    if (kept_) return;
    for (auto file = files_.rbegin(); file != files_.rend(); ++file) unlink(file->c_str());
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
        rmdir(folder->c_str());
}

std::string NewFiles::native(const std::string& relative) const {
    // Where the program reads from: into the user's folder when one is laid over.
    return lexmoor::DataFileWritePath(appDir_, relative);
}

void NewFiles::makeFolder(const std::string& relative) {
    const std::string path = native(relative);
    // The user's folder and its data folder are made at the first lesson
    // written there, as the program makes them at its first start; they stay.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (mkdir(path.c_str(), 0777) != 0) Fail("make the folder", path, errno);
    folders_.push_back(path);
}

void NewFiles::write(const std::string& relative, const QByteArray& bytes) {
    const std::string path = native(relative);
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) Fail("write", path, errno);
    fchmod(fd, 0644);
    int error =
        lexmoor::WriteToDiskAndClose(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (error == 0 && !MoveUnlessExists(temporary, path)) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        Fail("write", path, error);
    }
    files_.push_back(path);
    lexmoor::SyncFolder(FolderOf(path));
}

void NewFiles::expect(const std::string& relative) { files_.push_back(native(relative)); }

}  // namespace lessonmaker
