#include "lessondata/DataPaths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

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

Error PathError(const std::string& stored, const std::string& why) {
    return Error("The data path '" + stored + "' " + why);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// ---- Letter case ------------------------------------------------------------

std::vector<std::string> PartsOf(const std::string& stored) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= stored.size()) {
        std::size_t end = start;
        while (end < stored.size() && !IsSeparator(stored[end])) ++end;
        if (end > start) parts.emplace_back(stored, start, end - start);
        start = end + 1;
    }
    return parts;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Names in `folder` that spell `part` ignoring letter case.
std::vector<std::string> NamesLike(const std::string& folder, const std::string& part) {
    if (part == "." || part == "..") return {part};
    std::vector<std::string> names;
    const std::unique_ptr<DIR, decltype(&closedir)> dir(opendir(folder.c_str()), &closedir);
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get())) {
        if (SameIgnoringCase(entry->d_name, part)) names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Enough to name in an error; a folder with more is a folder of mistakes.
constexpr std::size_t kMaxNamedMatches = 8;

// Collects in `found` the paths below root (joined with '/') that spell
// parts[next..] after `done` ignoring letter case. With lastMayBeMissing, a
// last part that matches nothing is taken as written (a file to be made).
void MatchIgnoringCase(const std::string& root, const std::vector<std::string>& parts,
                       std::size_t next, const std::string& done, bool lastMayBeMissing,
                       std::vector<std::string>& found) {
    if (found.size() >= kMaxNamedMatches) return;
    if (next == parts.size()) {
        found.push_back(done);
        return;
    }
    const std::string prefix = done.empty() ? done : done + '/';
    std::vector<std::string> names = NamesLike(root + done, parts[next]);
    if (names.empty() && lastMayBeMissing && next + 1 == parts.size()) names = {parts[next]};
    for (const std::string& name : names) {
        MatchIgnoringCase(root, parts, next + 1, prefix + name, lastMayBeMissing, found);
    }
}

// The path below `folder` for the stored one, letter case aside; empty when
// nothing matches.
std::string FindIgnoringCase(const std::string& folder, const std::string& stored,
                             bool lastMayBeMissing) {
    std::vector<std::string> found;
    MatchIgnoringCase(folder, PartsOf(stored), 0, {}, lastMayBeMissing, found);
    if (found.size() > 1) {
        std::string names;
        for (const std::string& path : found) names += (names.empty() ? "" : ", ") + path;
        throw LetterCaseError(
            "The data path '" + stored +
            "' matches several files whose names differ only in letter case: " + names);
    }
    return found.empty() ? std::string() : found.front();
}

// ---- Symbolic links ---------------------------------------------------------

// The real path of what opening `path` reaches: every symbolic link of the
// part that exists is followed; the rest, which does not exist yet, is added
// as spelled. Empty when the path cannot be resolved at all (a link loop, a
// folder that may not be searched): opening it fails the same way.
std::string ResolveRealPath(const std::string& path) {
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

// The folders' real paths, for a run that keeps them (KeepFolderRealPaths).
struct KeptFolders {
    std::mutex lock;
    bool on = false;
    std::unordered_map<std::string, std::string> realPaths;
};

KeptFolders& TheKeptFolders() {
    static KeptFolders kept;
    return kept;
}

// The real path of an existing folder, kept when the run keeps them.
std::string RealFolderPath(const std::string& folder) {
    KeptFolders& kept = TheKeptFolders();
    {
        const std::lock_guard<std::mutex> guard(kept.lock);
        if (!kept.on) return ResolveRealPath(folder);
        const auto found = kept.realPaths.find(folder);
        if (found != kept.realPaths.end()) return found->second;
    }
    struct stat info {};
    // Only an existing folder is kept; anything else is resolved afresh.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ResolveRealPath(folder);
    std::string real = ResolveRealPath(folder);
    if (real.empty()) return real;
    const std::lock_guard<std::mutex> guard(kept.lock);
    kept.realPaths.emplace(folder, real);
    return real;
}

bool KeepingFolders() {
    KeptFolders& kept = TheKeptFolders();
    const std::lock_guard<std::mutex> guard(kept.lock);
    return kept.on;
}

// realpath(3) reads every link along the way, part by part: a pack of many
// files in a few folders resolves the same folders over and over. The kept
// folder's real path and one lstat of the last part give the same answer.
std::string RealPathOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (!KeepingFolders() || slash == std::string::npos || slash == 0) {
        return ResolveRealPath(path);
    }
    const std::string name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return ResolveRealPath(path);
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return ResolveRealPath(path);
    const std::string realFolder = RealFolderPath(path.substr(0, slash));
    if (realFolder.empty()) return ResolveRealPath(path);
    return realFolder == "/" ? realFolder + name : realFolder + '/' + name;
}

bool LiesInside(const std::string& real, const std::string& root) {
    const std::string realRoot = RealFolderPath(root);
    if (realRoot.empty()) return false;
    if (real == realRoot) return true;
    const std::string folder = realRoot.back() == '/' ? realRoot : realRoot + '/';
    return real.compare(0, folder.size(), folder) == 0;
}

// Fails, as a path that climbs out does, unless `path` leads inside one of
// the folders the program may read.
void CheckInside(const std::string& appDir, const std::string& stored, const std::string& path) {
    const std::string real = RealPathOf(path);
    // Unresolvable: the open that follows fails with the file system's reason.
    if (real.empty()) return;
    for (const std::string& root : ReadFolders(appDir)) {
        if (LiesInside(real, root)) return;
    }
    throw PathError(stored, "leaves the program folder");
}

// Backslashes again, as the data files spell paths.
std::string Stored(std::string native) {
    std::replace(native.begin(), native.end(), '/', '\\');
    return native;
}

// The path below `folder` that a file the program writes takes, checked as a
// written path is.
std::string WrittenPathIn(const std::string& folder, const std::string& appDir,
                          const std::string& relative) {
    std::string below = NativePath(relative);
    if (!Exists(folder + below)) {
        const std::string found = FindIgnoringCase(folder, relative, true);
        if (!found.empty()) below = found;
    }
    CheckInside(appDir, relative, folder + below);
    return folder + below;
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

FoundDataFile FindDataFile(const std::string& appDir, const std::string& stored) {
    CheckDataPath(stored);
    const std::string native = NativePath(stored);
    const std::vector<std::string> folders = ReadFolders(appDir);
    // Any entry shadows the shipped file, so that a broken one of the user's
    // is reported instead of being passed over in silence. The spelling as
    // stored wins in either folder over a guess at what was meant: only when
    // neither has it are other letter cases looked for, the user's first.
    for (const std::string& folder : folders) {
        if (Exists(folder + native)) return {folder, native, true};
    }
    for (const std::string& folder : folders) {
        const std::string found = FindIgnoringCase(folder, stored, false);
        if (!found.empty()) return {folder, found, false};
    }
    return {appDir, native, true};
}

std::string DataFilePath(const std::string& appDir, const std::string& relative) {
    const FoundDataFile found = FindDataFile(appDir, relative);
    const std::string path = found.folder + found.relative;
    CheckInside(appDir, relative, path);
    return path;
}

std::string DataFileAsStored(const std::string& appDir, const std::string& relative) {
    const FoundDataFile found = FindDataFile(appDir, relative);
    CheckInside(appDir, relative, found.folder + found.relative);
    return found.folder + (found.asStored ? relative : Stored(found.relative));
}

std::string DataFileWritePath(const std::string& appDir, const std::string& relative) {
    return WrittenPathIn(WriteFolder(appDir, relative), appDir, relative);
}

std::string DataFileWrittenPath(const std::string& appDir, const std::string& relative) {
    CheckDataPath(relative);
    // The first folder read is the one written to: the user's when laid over.
    return WrittenPathIn(ReadFolders(appDir).front(), appDir, relative);
}

void KeepFolderRealPaths(bool keep) {
    KeptFolders& kept = TheKeptFolders();
    const std::lock_guard<std::mutex> guard(kept.lock);
    kept.on = keep;
    kept.realPaths.clear();
}

bool DataFileExists(const std::string& appDir, const std::string& relative) {
    struct stat info {};
    return stat(DataFilePath(appDir, relative).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace lexmoor
