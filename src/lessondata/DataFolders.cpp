#include "lessondata/DataFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"

namespace lexmoor {

namespace {

struct Overlay {
    std::string programFolder;
    std::string userFolder;
};

Overlay& TheOverlay() {
    static Overlay overlay;
    return overlay;
}

// The user's folder when one is laid over appDir, else null.
const std::string* UserFolderOver(const std::string& appDir) {
    const Overlay& overlay = TheOverlay();
    if (overlay.userFolder.empty() || overlay.programFolder != appDir) return nullptr;
    return &overlay.userFolder;
}

std::string WithSlash(const std::string& folder) {
    return folder.back() == '/' ? folder : folder + '/';
}

// The folder part of a native relative path, without its last '/'; empty for
// a bare file name.
std::string FolderPart(const std::string& nativeRelative) {
    const std::size_t slash = nativeRelative.rfind('/');
    return slash == std::string::npos ? std::string() : nativeRelative.substr(0, slash);
}

// mkdir -p: every missing folder along path, private to the user as the
// XDG base directory rules ask for the folders they create.
void MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            throw Error("Cannot create the folder '" + folder + "': " + std::strerror(errno));
        }
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw Error("Cannot create the folder '" + path + "': a file is in the way");
    }
}

}  // namespace

bool CanWriteDataFiles(const std::string& appDir) {
    for (const char* written : {datafiles::kProgress, datafiles::kNickname}) {
        const std::string folder = appDir + FolderPart(NativePath(written));
        // Replacing a file means creating one beside it and renaming it over.
        if (access(folder.c_str(), W_OK | X_OK) != 0) return false;
    }
    return true;
}

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return WithSlash(xdgDataHome) + "lexmoor/";
    }
    if (home != nullptr && home[0] == '/') return WithSlash(home) + ".local/share/lexmoor/";
    return {};
}

void LayUserFolderOver(const std::string& appDir, const std::string& userFolder) {
    TheOverlay() = {appDir, userFolder.empty() ? userFolder : WithSlash(userFolder)};
}

std::vector<std::string> ReadFolders(const std::string& appDir) {
    const std::string* user = UserFolderOver(appDir);
    if (user == nullptr) return {appDir};
    return {*user, appDir};
}

std::string ReadFolder(const std::string& appDir, const std::string& relative) {
    return FindDataFile(appDir, relative).folder;
}

std::string WriteFolder(const std::string& appDir, const std::string& relative) {
    CheckDataPath(relative);
    const std::string* user = UserFolderOver(appDir);
    if (user == nullptr) return appDir;
    MakeFolders(*user + FolderPart(NativePath(relative)));
    return *user;
}

}  // namespace lexmoor
