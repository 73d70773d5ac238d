#include "lessondata/DataPaths.h"

#include <sys/stat.h>

#include <algorithm>

#include "base/Error.h"
#include "lessondata/DataFolders.h"

namespace lexmoor {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True when the path's ".." parts lead above the folder it starts from.
bool ClimbsOut(const std::string& path) {
    int depth = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::string_view part(path.data() + start, end - start);
        if (part == "..") {
            if (--depth < 0) return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

const std::string& CheckDataPath(const std::string& stored) {
    const auto fail = [&stored](const char* why) {
        return Error("The data path '" + stored + "' " + why);
    };
    if (stored.find('\0') != std::string::npos) throw fail("contains a null character");
    if (!stored.empty() && IsSeparator(stored[0])) throw fail("is absolute");
    if (stored.size() >= 2 && IsLetter(stored[0]) && stored[1] == ':') {
        throw fail("names a drive");
    }
    if (ClimbsOut(stored)) throw fail("leaves the program folder");
    return stored;
}

std::string DataFilePath(const std::string& appDir, const std::string& relative) {
    return ReadFolder(appDir, relative) + NativePath(relative);
}

std::string DataFileWritePath(const std::string& appDir, const std::string& relative) {
    return WriteFolder(appDir, relative) + NativePath(relative);
}

bool DataFileExists(const std::string& appDir, const std::string& relative) {
    struct stat info {};
    return stat(DataFilePath(appDir, relative).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace lexmoor
