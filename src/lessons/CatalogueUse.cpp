/*
 * Finds out which folders of the data folder each catalogue lesson leads into, so that a tool can
 * tell whether another lesson still uses a folder. The constructor does the reading: titles first,
 * then each entry's lesson file and the folders its paths lead to; the queries afterwards look
 * only at what it stored. Paths become real paths before they are compared, so spellings and links
 * that meet in one place count as one folder. entries_ and folders_ share one index and must grow
 * together.
 */
#include "lessons/CatalogueUse.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <exception>
#include <map>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "lessons/MakerText.h"

namespace lessonmaker {

namespace {

// Empty parts are dropped, so "/a//b/" gives "a" and "b", and an empty path gives none.
std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Empty when realpath fails, as it does for a path that does not exist; the caller then tries a
// shorter prefix.
std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

}  // namespace

std::string RealPathOfWhatExists(const std::string& path) {
    const std::vector<std::string> parts = Parts(path);
    std::size_t existing = parts.size();
    std::string real;
    // Drops one part at a time from the end until the rest resolves. With only /w/data present,
    // "/w/data/9/../2" fails until "/w/data" is left; the loop below then adds 9, removes it for
    // "..", and adds 2, giving "/w/data/2".
    for (; existing > 0; --existing) {
        std::string prefix;
        for (std::size_t i = 0; i < existing; ++i) prefix += "/" + parts[i];
        real = RealPath(prefix);
        if (!real.empty()) break;
    }
    std::vector<std::string> resolved = Parts(real);
    for (std::size_t i = existing; i < parts.size(); ++i) {
        if (parts[i] == "..") {
            if (!resolved.empty()) resolved.pop_back();
        } else if (parts[i] != ".") {
            resolved.push_back(parts[i]);
        }
    }
    std::string joined;
    for (const std::string& part : resolved) joined += "/" + part;
    return joined.empty() ? "/" : joined;
}

namespace {

// The first part of `path` below `dataDir` (both real paths).
std::optional<std::string> FolderBelow(const std::string& dataDir, const std::string& path) {
    // The slash is part of the comparison, so "/w/data2/x" is not taken for something below
    // "/w/data", and the data folder itself gives nothing.
    if (path.compare(0, dataDir.size() + 1, dataDir + "/") != 0) return std::nullopt;
    const std::string rest = path.substr(dataDir.size() + 1);
    return rest.substr(0, rest.find('/'));
}

}  // namespace

std::string WhereLessonLeads(const std::string& appDir, const std::string& lessonFile) {
    try {
        const lexmoor::FoundDataFile found = lexmoor::FindDataFile(appDir, lessonFile);
        return RealPathOfWhatExists(found.folder + found.relative);
    } catch (const std::exception&) {
        return {};
    }
}

// Real paths of many files in few folders: a file that is no link lies where
// its folder really is, so each folder is resolved once.
class RealPaths {
public:
    std::string of(const std::string& path) {
        struct stat info {};
        const std::size_t slash = path.rfind('/');
        // lstat looks at the entry itself, where stat would follow a link and hide it. Links and
        // paths that are not there need the full resolution.
        if (slash == std::string::npos || lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
            return RealPathOfWhatExists(path);
        const std::string folder = path.substr(0, slash);
        auto found = folders_.find(folder);
        if (found == folders_.end())
            found = folders_.emplace(folder, RealPathOfWhatExists(folder)).first;
        return found->second + path.substr(slash);
    }

private:
    // Keyed by the folder as spelled and not refreshed, so an object should live no longer than
    // one scan.
    std::map<std::string, std::string> folders_;
};

bool LeadsInto(const std::string& inside, const std::string& folder) {
    const std::string real = RealPathOfWhatExists(inside);
    return real == folder || real.compare(0, folder.size() + 1, folder + "/") == 0;
}

CatalogueUse::CatalogueUse(const std::string& appDir, const std::string& writeDir)
    : writeDir_(writeDir), realDataDir_(RealPathOfWhatExists(writeDir + "data")) {
    try {
        lexmoor::XmlDocument doc;
        // The titles fix the number and order of entries. A failure part way throws out of the
        // constructor, so no shortened catalogue is used to judge a folder unused.
        lexmoor::ReadCatalogueTitles(doc, appDir, [this](const std::string& title) {
            entries_.push_back({title, std::nullopt});
        });
    } catch (const std::exception& e) {
        throw lexmoor::Error(Say(
            LessonMaker::tr("The catalogue cannot be read, so no lesson can be changed in it: %1"),
            e.what()));
    }
    // The data layer's lookups resolve each folder once while a scan runs.
    const lexmoor::FolderRealPathsKept kept;
    RealPaths realPaths;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        try {
            entries_[i].lessonFile =
                lexmoor::ReadCatalogueLessonFile(appDir, static_cast<int32_t>(i));
        } catch (const std::exception&) {
            // An entry that names no lesson uses no folder.
        }
        // Added for an entry without a lesson too, as an empty set, so folders_[i] stays the set
        // of entries_[i].
        folders_.push_back(foldersUsedBy(appDir, entries_[i], realPaths));
    }
}

std::set<std::string> CatalogueUse::foldersUsedBy(const std::string& appDir,
                                                  const CatalogueEntry& entry,
                                                  RealPaths& realPaths) const {
    std::set<std::string> folders;
    if (!entry.lessonFile) return folders;
    const auto add = [&](const std::string& path) {
        if (const std::optional<std::string> folder = FolderBelow(realDataDir_, realPaths.of(path)))
            folders.insert(*folder);
    };
    try {
        // Where the program finds it, and (for a file that is in neither
        // folder) where it would be written.
        const lexmoor::FoundDataFile found = lexmoor::FindDataFile(appDir, *entry.lessonFile);
        add(found.folder + found.relative);
        // Both places are added before the lesson is loaded, so they still count when loading
        // throws.
        add(writeDir_ + lexmoor::NativePath(*entry.lessonFile));
        lexmoor::XmlDocument doc;
        const int32_t words = lexmoor::LoadAndCountEntries(doc, appDir, *entry.lessonFile);
        for (int32_t i = 0; i < words; ++i) {
            for (const auto lookup : {lexmoor::ReadWordPicture, lexmoor::ReadWordSound}) {
                // Caught for each lookup, so a refused picture does not hide the same word's sound
                // or the words after it.
                try {
                    add(lexmoor::NativePath(lookup(appDir, *entry.lessonFile, i)));
                } catch (const std::exception&) {
                    // A path the program refuses leads nowhere.
                }
            }
        }
    } catch (const std::exception&) {
        // A lesson the program cannot open uses what its path names, if any.
    }
    return folders;
}

bool CatalogueUse::usedByAnother(const std::string& folder,
                                 std::optional<std::size_t> except) const {
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        // An empty `except` differs from every index, so then all entries are asked.
        if (i != except && folders_[i].count(folder)) return true;
    }
    return false;
}

}  // namespace lessonmaker
