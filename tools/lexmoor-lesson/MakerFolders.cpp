#include "lexmoor-lesson/MakerFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/Error.h"

namespace lessonmaker {

bool MadeByMaker(const std::string& folder) {
    struct stat info {};
    return lstat((folder + "/" + kMadeHereMarker).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

DataFolderLock::DataFolderLock(const std::string& dataDir) {
    fd_ = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        throw lexmoor::Error("Cannot open the folder '" + dataDir + "': " + std::strerror(errno));
    }
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

bool RemoveFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    return !error;
}

std::vector<std::string> SweepLeftovers(const std::string& dataDir,
                                        const std::set<std::string>& listed) {
    std::vector<std::string> swept;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(dataDir.c_str()), closedir);
    if (!dir) return swept;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) names.emplace_back(entry->d_name);
    for (const std::string& name : names) {
        const std::string path = dataDir + "/" + name;
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
        const bool unfinished = name.rfind(kUnfinishedPrefix, 0) == 0;
        const bool unlisted = MadeByMaker(path) &&
                              !listed.count(QString::fromStdString(name).toLower().toStdString());
        if ((unfinished || unlisted) && RemoveFolder(path)) swept.push_back(name);
    }
    return swept;
}

}  // namespace lessonmaker
