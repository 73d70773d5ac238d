/*
 * Guards a data folder and tidies it before a writing command works in it. The caller takes the
 * DataFolderLock, then calls FinishEarlierRuns, which sweeps hidden folders first and then settles
 * the lessons still marked as changing. A marked lesson's folder goes only when no catalogue
 * lesson uses it and HoldsTheProgramsFiles finds none of the program's own files there.
 */
#include "lexmoor-lesson/MakerFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lexmoor-lesson/CatalogueUse.h"
#include "lexmoor-lesson/MadeLessons.h"
#include "lexmoor-lesson/MakerProgress.h"
#include "lexmoor-lesson/MakerText.h"
#include "lexmoor-lesson/PackFiles.h"

namespace lessonmaker {

namespace {

// The pause between two tries at the lock, so a cancel is noticed about 50 ms late at most.
constexpr std::chrono::milliseconds kLookForCancel{50};

// The files that are the program's own, not a lesson's.
constexpr const char* kProgramsFiles[] = {
    lexmoor::datafiles::kCatalogue, lexmoor::datafiles::kProgress, lexmoor::datafiles::kNickname,
    "data\\1\\learning.sqlite"};

}  // namespace

// The data folder must exist already, as it is opened here and the lock is taken on that
// descriptor.
DataFolderLock::DataFolderLock(const std::string& dataDir, const CancelFlag* cancel) {
    fd_ = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        throw lexmoor::Error(
            Say(LessonMaker::tr("Cannot open the folder '%1': %2"), dataDir, std::strerror(errno)));
    }
    if (!cancel) {
        // A signal can interrupt the blocking wait, which then starts again.
        while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
        return;
    }
    // Waiting for another run, a window must still be able to stop.
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (cancel->cancelled()) {
            // The destructor does not run when a constructor throws, so the descriptor is closed
            // here.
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
        // The names are gathered first, so that nothing is deleted while readdir still walks the
        // folder. A folder that cannot be opened gives no names.
        std::vector<std::string> hidden;
        while (const dirent* entry = dir ? readdir(dir.get()) : nullptr) {
            const std::string name = entry->d_name;
            if (name.rfind(kUnfinishedPrefix, 0) == 0) hidden.push_back(name);
        }
        for (const std::string& name : hidden) {
            struct stat info {};
            // lstat does not follow links, so a symbolic link with a hidden name is no folder here
            // and stays.
            if (lstat((dataDir + "/" + name).c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
                use.usedByAnother(name, std::nullopt))
                continue;
            if (RemoveFolder(dataDir + "/" + name)) swept.push_back(name);
        }
    }
    bool changed = false;
    // Walks a copy, because remove() below takes lessons out of the list itself.
    for (const MadeLessons::Lesson& lesson : std::vector(made.lessons())) {
        if (!lesson.changing) continue;
        changed = true;
        if (use.usedByAnother(lesson.folder, std::nullopt)) {
            made.setChanging(lesson.folder, false);
            continue;
        }
        struct stat info {};
        const std::string folder = dataDir + "/" + lesson.folder;
        if (lstat(folder.c_str(), &info) == 0) {
            // A folder that must stay or cannot be removed keeps its lesson marked, so the next
            // run tries again.
            if (HoldsTheProgramsFiles(folders.appDir, folders.writeDir,
                                      use.realFolder(lesson.folder)) ||
                !RemoveFolder(folder))
                continue;
            swept.push_back(lesson.folder);
        }
        made.remove(lesson.folder);
    }
    // If the run is killed before this write, the marks are still on disk: the next run finds the
    // folder gone and just drops the lesson.
    if (changed) made.write();
    return swept;
}

bool HoldsTheProgramsFiles(const std::string& appDir, const std::string& writeDir,
                           const std::string& realFolder) {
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
