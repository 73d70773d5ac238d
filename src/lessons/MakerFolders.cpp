/*
 * Guards the data folder while lessons are written into it, and decides which of its folders may
 * be deleted or counted as made by the maker. A writing run first holds the DataFolderLock, then
 * lets FinishEarlierRuns settle what a killed run left, then lets TakeEarlierLessons look once for
 * older lessons. These two share the catalogue's use of folders, which they only read, and the
 * list of made lessons, which they change. TakeEarlierLessons leaves its changes unsaved, while
 * FinishEarlierRuns writes its own.
 */
#include "lessons/MakerFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "lessons/CatalogueUse.h"
#include "lessons/MadeLessons.h"
#include "lessons/MakerProgress.h"
#include "lessons/MakerText.h"
#include "lessons/PackChange.h"
#include "lessons/PackFiles.h"
#include "lessons/ReviewLesson.h"
#include "lessons/StagedLesson.h"
#include "packtools/Terminal.h"

namespace lessonmaker {

namespace {

// A waiting run looks at its cancel flag once per interval, so a cancel is noticed up to about 50
// ms late.
constexpr std::chrono::milliseconds kLookForCancel{50};

// The files that are the program's own, not a lesson's.
constexpr const char* kProgramsFiles[] = {
    lexmoor::datafiles::kCatalogue, lexmoor::datafiles::kProgress, lexmoor::datafiles::kNickname,
    "data\\1\\learning.sqlite"};

// The mark an earlier lexmoor-lesson left in each lesson folder `new` made.
constexpr const char* kEarlierMarker = ".made-by-lexmoor-lesson";
// The deepest an earlier lesson's files lie: <k>/pic/<file> of a review lesson.
constexpr int kEarlierDepth = 3;

using DirCloser = std::unique_ptr<DIR, int (*)(DIR*)>;

// The test for empty text is needed because std::all_of is true of an empty range. Only ASCII
// digits count, whatever the locale.
bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A folder name the maker gives: a number from kFirstFolderNumber on, as
// std::to_string spells it.
bool IsMadeFolderName(const std::string& name) {
    // The order matters: std::stoi is reached only with one to nine digits, so it can neither
    // throw nor overflow (999999999 fits a 32-bit int). A leading zero is refused because
    // std::to_string never writes one: "12" may pass, "012" may not.
    return AllDigits(name) && name.size() <= 9 && name[0] != '0' &&
           std::stoi(name) >= kFirstFolderNumber;
}

// The maker's folder names in the data folder, lowest number first.
std::vector<std::string> MadeFolderNames(const std::string& dataDir) {
    // A data folder that cannot be opened gives an empty list, not an error.
    std::vector<std::string> names;
    const DirCloser dir(opendir(dataDir.c_str()), closedir);
    while (const dirent* entry = dir ? readdir(dir.get()) : nullptr) {
        if (IsMadeFolderName(entry->d_name)) names.emplace_back(entry->d_name);
    }
    // Without leading zeros a shorter name is a smaller number, so comparing sizes first puts "9"
    // before "10"; plain text order would put "10" first.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return names;
}

// What a folder holds, by paths relative to it ('/' between parts).
struct FolderTree {
    std::set<std::string> files;
    std::set<std::string> folders;
    // Nothing but files and folders, all on the folder's own file system,
    // none deeper than an earlier lesson's.
    bool plain = true;
};

// Walks the folder open as `fd` (taken over) without following a link.
void Walk(int fd, dev_t device, const std::string& prefix, int depth, FolderTree& tree) {
    const DirCloser dir(fdopendir(fd), closedir);
    // fdopendir owns the descriptor only when it succeeds, after which closedir closes it. On
    // failure it is still ours to close.
    if (!dir) {
        close(fd);
        tree.plain = false;
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    for (const std::string& name : names) {
        struct stat info {};
        // The entry is looked at through the open folder, not by a path, and a link is seen as a
        // link and refused. Counting starts at 1 for the lesson's folder: in 12/pic/cat.png, "12"
        // is met at depth 1, "pic" at 2 and the file at 3. A folder met at depth 3 would lead
        // deeper than an earlier lesson went, so it ends the walk.
        if (fstatat(dirfd(dir.get()), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            info.st_dev != device || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) ||
            (S_ISDIR(info.st_mode) && depth >= kEarlierDepth)) {
            tree.plain = false;
            return;
        }
        if (S_ISREG(info.st_mode)) {
            tree.files.insert(prefix + name);
            continue;
        }
        tree.folders.insert(prefix + name);
        // O_NOFOLLOW is needed although the entry was just seen to be a folder: if a link took its
        // place in between, the open fails and the tree counts as not plain.
        const int inside =
            openat(dirfd(dir.get()), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inside < 0) {
            tree.plain = false;
            return;
        }
        // The inner walk takes over `inside` and closes it. Once `plain` is false the walk breaks
        // off with its sets incomplete, so a caller must look at `plain` before using them.
        Walk(inside, device, prefix + name + "/", depth + 1, tree);
        if (!tree.plain) return;
    }
}

// The pictures and sounds a lesson names, by their paths relative to its
// folder (`real`, a real path), found as the program finds them; nothing
// when the lesson cannot be read, has no word, or names a file elsewhere.
struct LessonFiles {
    std::vector<std::string> pictures;
    std::vector<std::string> sounds;
};
std::optional<LessonFiles> FilesInFolder(const std::string& appDir, const std::string& lessonFile,
                                         const std::string& real) {
    LessonFiles files;
    // Turns a stored path into one relative to the lesson's folder. The "/" after `real` is part
    // of the comparison, so a folder ending in data/12 does not take in data/123/pic/cat.png.
    const auto below = [&real](const std::string& stored, std::vector<std::string>& into) {
        const std::string path = RealPathOfWhatExists(lexmoor::NativePath(stored));
        if (path.compare(0, real.size() + 1, real + "/") != 0) return false;
        into.push_back(path.substr(real.size() + 1));
        return true;
    };
    try {
        lexmoor::XmlDocument doc;
        const int32_t words = lexmoor::LoadAndCountEntries(doc, appDir, lessonFile);
        // A lesson without words names no files, so nothing in it could show where its files were
        // put.
        if (words <= 0) return std::nullopt;
        for (int32_t i = 0; i < words; ++i) {
            if (!below(lexmoor::ReadWordPicture(appDir, lessonFile, i), files.pictures) ||
                !below(lexmoor::ReadWordSound(appDir, lessonFile, i), files.sounds))
                return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return files;
}

// Where the earlier tools put a lesson's files: "" when the pictures are all
// in pic/ and the sounds in mp3/ beside the lesson file, as `new` made them;
// "<k>/" when they are all in <k>/pic/ and <k>/mp3/ of one numbered copy
// folder, as review made them; nothing when they lie otherwise.
std::optional<std::string> EarlierLayout(const LessonFiles& files) {
    std::optional<std::string> base;
    // Finds the part of the path before pic or mp3 and demands that it be the same for all files.
    // For "12/pic/cat.png" the folder is "12/pic", and cutting "/pic" off leaves "12", kept as
    // "12/". For "pic/cat.png" the folder is the kind itself and the part stays empty.
    // "a/12/pic/cat.png" leaves "a/12", which is not all digits, and is refused. The size test
    // comes first so that the subtractions after it cannot wrap below zero.
    const auto fits = [&base](const std::string& path, const std::string& kind) {
        const std::size_t name = path.rfind('/');
        const std::string folder = path.substr(0, name == std::string::npos ? 0 : name);
        std::string copies;
        if (folder != kind) {
            if (folder.size() <= kind.size() + 1 ||
                folder.compare(folder.size() - kind.size() - 1, std::string::npos, "/" + kind) != 0)
                return false;
            copies = folder.substr(0, folder.size() - kind.size() - 1);
            if (!AllDigits(copies)) return false;
            copies += "/";
        }
        // The first file sets the base and each later one must agree, so sounds in 13/mp3 do not
        // go with pictures in 12/pic.
        if (base && *base != copies) return false;
        base = copies;
        return true;
    };
    for (const std::string& picture : files.pictures) {
        if (!fits(picture, "pic")) return std::nullopt;
    }
    for (const std::string& sound : files.sounds) {
        if (!fits(sound, "mp3")) return std::nullopt;
    }
    return base;
}

// Why data\<name>, which looks like a lesson an earlier lexmoor-lesson made,
// is not taken for one (empty when it is); `entry` is the one entry that uses
// it. See TakeEarlierLessons.
std::string WhyNotEarlier(const Folders& folders, const CatalogueUse& use, const std::string& name,
                          std::size_t entry, bool marked) {
    // Gives the first reason that applies, from what the lesson says of itself to what its folder
    // really holds. The later steps rest on the earlier ones: the allowed names come from the
    // lesson's own words and layout.
    const std::string path = folders.dataDir() + "/" + name;
    const std::string real = use.realFolder(name);
    const CatalogueEntry& lesson = use.entries()[entry];
    if (!lesson.lessonFile ||
        WhereLessonLeads(folders.appDir, *lesson.lessonFile) != real + "/" + kLessonFileName)
        return Say(LessonMaker::tr("its lesson's file is not its %1"), kLessonFileName);
    const std::optional<LessonFiles> files =
        FilesInFolder(folders.appDir, *lesson.lessonFile, real);
    if (!files)
        return Say(
            LessonMaker::tr("its lesson cannot be read, or names a picture or sound "
                            "outside it"));
    const std::optional<std::string> copies = EarlierLayout(*files);
    // Pictures directly in pic/ are accepted only with the marker, and a numbered copy folder only
    // for the review title. Neither layout is proof by itself.
    if (!copies || (copies->empty() && !marked) ||
        (!copies->empty() && !SameTitle(lesson.title, kReviewTitle)))
        return Say(
            LessonMaker::tr("its pictures and sounds are not where the earlier "
                            "lexmoor-lesson put them"));

    struct stat data {};
    if (stat(folders.dataDir().c_str(), &data) != 0)
        return Say(LessonMaker::tr("the data folder cannot be read"));
    FolderTree tree;
    // O_NOFOLLOW makes the open fail when data\<n> is itself a link. Comparing its device with
    // that of the data folder finds another file system mounted there.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || info.st_dev != data.st_dev) {
        if (fd >= 0) close(fd);
        return Say(
            LessonMaker::tr("it is no folder of its own: a link, a file, or a folder of "
                            "another disk"));
    }
    // Walk closes `fd`, so it must not be used or closed after this.
    Walk(fd, info.st_dev, "", 1, tree);
    if (!tree.plain)
        return Say(
            LessonMaker::tr("it holds a link, or something that is no plain file or "
                            "folder"));

    // The complete list of files the folder may hold, spelled relative to it as Walk spells them.
    // One file more, such as a note the user put there, keeps the lesson from being taken, since a
    // lesson counted as made can later be deleted with its whole folder.
    std::set<std::string> own(files->pictures.begin(), files->pictures.end());
    own.insert(files->sounds.begin(), files->sounds.end());
    own.insert(kLessonFileName);
    if (marked) own.insert(kEarlierMarker);
    for (const std::string& file : tree.files) {
        if (!own.count(file))
            return Say(LessonMaker::tr("it holds %1, which is none of its lesson's"),
                       packtools::TerminalText(file));
    }
    // With copies "12/" the allowed folders are "12/pic", "12/mp3" and "12"; with copies empty
    // they are "pic" and "mp3".
    std::set<std::string> ownFolders = {*copies + "pic", *copies + "mp3"};
    if (!copies->empty()) ownFolders.insert(copies->substr(0, copies->size() - 1));
    for (const std::string& folder : tree.folders) {
        if (!ownFolders.count(folder))
            return Say(LessonMaker::tr("it holds the folder %1, which is none of its lesson's"),
                       packtools::TerminalText(folder));
    }
    if (HoldsTheProgramsFiles(folders.appDir, folders.writeDir, real))
        return Say(LessonMaker::tr("it holds the program's own files"));
    return {};
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& dataDir, const CancelFlag* cancel) {
    // The lock belongs to this open descriptor, and the system drops it when the process ends, so
    // a killed run leaves no stale lock. O_CLOEXEC keeps programs started by exec from inheriting
    // it and holding it on.
    fd_ = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        throw lexmoor::Error(
            Say(LessonMaker::tr("Cannot open the folder '%1': %2"), dataDir, std::strerror(errno)));
    }
    if (!cancel) {
        // A signal can interrupt the wait; the call is then simply made again.
        while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
        return;
    }
    // Waiting for another run, a window must still be able to stop.
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (cancel->cancelled()) {
            // The destructor does not run for an object whose constructor throws, so the
            // descriptor is closed here.
            close(fd_);
            throw Cancelled();
        }
        std::this_thread::sleep_for(kLookForCancel);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

std::vector<std::string> FinishEarlierRuns(const Folders& folders, const CatalogueUse& use,
                                           MadeLessons& made) {
    const std::string dataDir = folders.dataDir();
    std::vector<std::string> swept;
    {
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(dataDir.c_str()), closedir);
        // The names are gathered before any folder goes, because whether readdir still shows
        // entries changed during a reading is not defined.
        std::vector<std::string> hidden;
        while (const dirent* entry = dir ? readdir(dir.get()) : nullptr) {
            const std::string name = entry->d_name;
            if (name.rfind(kUnfinishedPrefix, 0) == 0) hidden.push_back(name);
        }
        for (const std::string& name : hidden) {
            struct stat info {};
            // Only a real folder is swept; a link or file with such a name stays, and so does a
            // folder that a catalogue entry uses. The prefix also covers the "removed-" folders
            // that PackChange::remove leaves when it cannot delete everything.
            if (lstat((dataDir + "/" + name).c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
                use.usedByAnother(name, std::nullopt))
                continue;
            if (RemoveFolder(dataDir + "/" + name)) swept.push_back(name);
        }
    }
    bool changed = false;
    // Walks a copy, since setChanging and remove change the list during the loop.
    for (const MadeLessons::Lesson& lesson : std::vector(made.lessons())) {
        if (!lesson.changing) continue;
        changed = true;
        // The earlier run ended after the catalogue had the lesson but before its mark was
        // cleared, or before the lesson was taken out. Either way the lesson is listed, so it
        // stays and only the mark goes.
        if (use.usedByAnother(lesson.folder, std::nullopt)) {
            made.setChanging(lesson.folder, false);
            continue;
        }
        struct stat info {};
        const std::string folder = dataDir + "/" + lesson.folder;
        if (lstat(folder.c_str(), &info) == 0) {
            // When the folder may not or cannot be removed, its record stays marked as changing,
            // so the next run tries again. A folder already gone skips this and only loses its
            // record.
            if (HoldsTheProgramsFiles(folders.appDir, folders.writeDir,
                                      use.realFolder(lesson.folder)) ||
                !RemoveFolder(folder))
                continue;
            swept.push_back(lesson.folder);
        }
        made.remove(lesson.folder);
    }
    // Written once, after the deletions. A run killed before this leaves the old marks, and the
    // next one finds the folders missing and drops their records.
    if (changed) made.write();
    return swept;
}

std::vector<EarlierLesson> TakeEarlierLessons(const Folders& folders, const CatalogueUse& use,
                                              MadeLessons& made) {
    if (made.earlierLessonsTaken()) return {};
    std::vector<EarlierLesson> looked;
    std::vector<MadeLessons::Lesson> taken;
    for (const std::string& name : MadeFolderNames(folders.dataDir())) {
        if (made.inFolder(name)) continue;
        std::vector<std::size_t> users;
        for (std::size_t i = 0; i < use.entries().size(); ++i) {
            if (use.foldersOf(i).count(name)) users.push_back(i);
        }
        struct stat info {};
        // lstat together with S_ISREG means that a link named like the marker is no marker.
        const bool marked =
            lstat((folders.dataDir() + "/" + name + "/" + kEarlierMarker).c_str(), &info) == 0 &&
            S_ISREG(info.st_mode);
        // An unmarked folder is considered only when exactly one entry uses it, because its title
        // is the only sign of a review lesson.
        const bool review =
            users.size() == 1 && SameTitle(use.entries()[users[0]].title, kReviewTitle);
        // Only what an earlier run could have made is looked at, and told.
        if (!marked && !review) continue;
        EarlierLesson earlier{name, {}, {}};
        if (users.empty()) {
            earlier.whyNot = Say(LessonMaker::tr("no lesson of the list uses it"));
        } else if (users.size() > 1) {
            earlier.whyNot = Say(LessonMaker::tr("%1 lessons of the list use it"), users.size());
        } else {
            earlier.title = use.entries()[users[0]].title;
            earlier.whyNot = WhyNotEarlier(folders, use, name, users[0], marked);
            // The lesson file may be dereferenced here: WhyNotEarlier gives a reason whenever the
            // entry has none. The record starts as not changing and without a source.
            if (earlier.whyNot.empty())
                taken.push_back(
                    {name, earlier.title, *use.entries()[users[0]].lessonFile, false, {}});
        }
        looked.push_back(earlier);
    }
    // Called even when nothing was taken, so the list learns of the look itself and not only of
    // its finds.
    made.takeEarlierLessons(taken);
    return looked;
}

bool HoldsTheProgramsFiles(const std::string& appDir, const std::string& writeDir,
                           const std::string& realFolder) {
    // Each file is looked for twice: where the tools would write it and where the program finds
    // it. The two can differ when the write folder is not the program folder, and a match in
    // either is enough.
    for (const char* file : kProgramsFiles) {
        const std::string written = writeDir + lexmoor::NativePath(file);
        if (LeadsInto(written, realFolder)) return true;
        try {
            const lexmoor::FoundDataFile found = lexmoor::FindDataFile(appDir, file);
            if (LeadsInto(found.folder + found.relative, realFolder)) return true;
        } catch (const std::exception&) {
            // A path of ours is never refused.
        }
    }
    return false;
}

}  // namespace lessonmaker
