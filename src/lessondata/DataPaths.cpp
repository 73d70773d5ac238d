#include "lessondata/DataPaths.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/Error.h"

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

Error PathError(const std::string& stored, const char* why) {
    return Error("The data path '" + stored + "' " + why);
}

// The real path of what opening `path` reaches: every symbolic link of the
// part that exists is followed; the rest, which does not exist yet, is added
// as spelled. Empty when the path cannot be resolved at all (a link loop, a
// folder that may not be searched): opening it fails the same way.
std::string RealPathOf(const std::string& path) {
    // Not normalised first: "link/.." is where the link leads, then up.
    std::filesystem::path existing(path);
    std::filesystem::path rest;
    for (;;) {
        const std::unique_ptr<char, decltype(&std::free)> real(realpath(existing.c_str(), nullptr),
                                                               &std::free);
        if (real) return (std::filesystem::path(real.get()) / rest).lexically_normal().string();
        if (errno != ENOENT && errno != ENOTDIR) return {};
        // A link whose target is missing is no way out: opening it fails,
        // and a save replaces the link itself.
        if (!existing.has_relative_path()) return {};
        rest = existing.filename() / rest;
        existing = existing.parent_path();
    }
}

bool LiesInside(const std::string& real, const std::string& root) {
    const std::string realRoot = RealPathOf(root);
    if (realRoot.empty()) return false;
    if (real == realRoot) return true;
    const std::string folder = realRoot.back() == '/' ? realRoot : realRoot + '/';
    return real.compare(0, folder.size(), folder) == 0;
}

}  // namespace

const std::string& CheckDataPath(const std::string& stored) {
    if (stored.find('\0') != std::string::npos)
        throw PathError(stored, "contains a null character");
    if (!stored.empty() && IsSeparator(stored[0])) throw PathError(stored, "is absolute");
    if (stored.size() >= 2 && IsLetter(stored[0]) && stored[1] == ':') {
        throw PathError(stored, "names a drive");
    }
    if (ClimbsOut(stored)) throw PathError(stored, "leaves the program folder");
    return stored;
}

void CheckDataFile(const std::string& appDir, const std::string& stored,
                   const std::vector<std::string>& roots) {
    CheckDataPath(stored);
    const std::string real = RealPathOf(appDir + NativePath(stored));
    // Unresolvable: the open that follows fails with the file system's reason.
    if (real.empty()) return;
    for (const std::string& root : roots) {
        if (LiesInside(real, root)) return;
    }
    throw PathError(stored, "leaves the program folder");
}

std::string DataFilePath(const std::string& appDir, const std::string& relative) {
    CheckDataFile(appDir, relative, {appDir});
    return appDir + NativePath(relative);
}

std::string DataFileAsStored(const std::string& appDir, const std::string& relative) {
    CheckDataFile(appDir, relative, {appDir});
    return appDir + relative;
}

bool DataFileExists(const std::string& appDir, const std::string& relative) {
    struct stat info {};
    return stat(DataFilePath(appDir, relative).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace lexmoor
