/*
 * Fills a new lesson folder under a hidden temporary name inside the data folder and moves it to
 * its final name once it is complete. The constructor makes that folder and a work folder, the
 * write methods fill the first, and place() or replace() moves it. After place() the lesson is
 * still due for removal until keep(), while replace() marks it kept itself. What must be taken
 * away is recorded twice, in the members for the destructor and in signalcleanup for a run ended
 * by a signal, so both records change together under a Step.
 */
#include "lessons/StagedLesson.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Error.h"
#include "base/RegularFile.h"
#include "lessondata/LessonFile.h"
#include "lessons/MakerFolders.h"
#include "lessons/MakerText.h"
#include "lessons/PackFiles.h"
#include "lessons/SignalCleanup.h"

namespace lessonmaker {

namespace {

// `what` a pattern of tr() with the path for its %1.
[[noreturn]] void Fail(const QString& what, const std::string& path, int error) {
    throw lexmoor::Error(Say(LessonMaker::tr("%1: %2"), Say(what, path), std::strerror(error)));
}

std::string MakeHidden(const std::string& dataDir) {
    std::string path = dataDir + "/" + kUnfinishedPrefix + "XXXXXX";
    // Made and named for taking away in one step: a signal between the two
    // would leave the folder behind.
    const auto step = signalcleanup::Step();
    // mkdtemp writes the real name over the six X in place, so `path` is right to register and
    // return. The folder gets mode 0700.
    if (!mkdtemp(path.data()))
        Fail(LessonMaker::tr("Cannot make a folder in '%1'"), dataDir, errno);
    signalcleanup::Add(path);
    return path;
}

}  // namespace

std::string FileStem(const std::string& word, std::set<std::string>& taken) {
    std::string stem;
    for (const char c : word) {
        // The limit covers the stem only; a number added below comes on top of it.
        if (stem.size() >= kMaxStemLength) break;
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            stem += c;
        } else if (c >= 'A' && c <= 'Z') {
            stem += static_cast<char>(c - 'A' + 'a');
        } else if (!stem.empty() && stem.back() != '-') {
            stem += '-';
        }
    }
    while (!stem.empty() && stem.back() == '-') stem.pop_back();
    // A word without one ASCII letter or digit leaves nothing to name a file by.
    if (stem.empty()) stem = "word";
    std::string unique = stem;
    // insert() tests and records in one go: its second value is false while the name is taken.
    // "Ice Cream!" gives "ice-cream", and the next word with that stem gives "ice-cream-2".
    for (int n = 2; !taken.insert(unique).second; ++n) unique = stem + "-" + std::to_string(n);
    return unique;
}

StagedLesson::StagedLesson(std::string dataDir) : dataDir_(std::move(dataDir)) {
    staged_ = MakeHidden(dataDir_);
    name_ = staged_.substr(staged_.rfind('/') + 1);
    try {
        work_ = MakeHidden(dataDir_);
        for (const char* folder : {"pic", "mp3"}) {
            // The program folder's own modes: readable by the child's account.
            if (mkdir(path(folder).c_str(), 0755) != 0)
                Fail(LessonMaker::tr("Cannot make the folder '%1'"), path(folder), errno);
        }
        // mkdtemp left the folder open to its owner alone, so the mode is widened to match pic and
        // mp3.
        chmod(staged_.c_str(), 0755);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so what was made so
        // far is taken away here. A work_ that was not made is still empty and gets skipped.
        takeAway();
        throw;
    }
}

StagedLesson::~StagedLesson() { takeAway(); }

void StagedLesson::takeAway() {
    const auto step = signalcleanup::Step();
    // Once kept_ is set, staged_ drops out of this list, so the lesson stays while the work folder
    // and a swapped-out earlier lesson go.
    for (const std::string& path : {work_, kept_ ? replaced_ : staged_, replaced_}) {
        if (path.empty()) continue;
        RemoveFolder(path);
        signalcleanup::Forget(path);
    }
}

std::string StagedLesson::path(const std::string& inside) const {
    return inside.empty() ? staged_ : staged_ + "/" + inside;
}

void StagedLesson::write(const std::string& inside, const QByteArray& bytes) {
    const std::string target = path(inside);
    // O_EXCL makes a second write to the same name fail instead of overwriting the first.
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) Fail(LessonMaker::tr("Cannot write '%1'"), target, errno);
    const int error =
        lexmoor::WriteToDiskAndClose(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (error != 0) Fail(LessonMaker::tr("Cannot write '%1'"), target, error);
}

void StagedLesson::writeLessonFile(const std::string& writeDir,
                                   const std::vector<lexmoor::LessonWord>& words) {
    // Uses the hidden name, which name_ keeps after a move, so this belongs before place() or
    // replace().
    lexmoor::WriteLessonFile(writeDir, "data\\" + name_ + "\\" + kLessonFileName, words);
}

void StagedLesson::place(const std::string& folder) {
    const std::string target = dataDir_ + "/" + folder;
    // The folder is flushed before the move, so that a crash does not leave the final name on a
    // folder whose entries were not stored yet.
    lexmoor::SyncFolder(staged_);
    const auto step = signalcleanup::Step();
    if (renameat2(AT_FDCWD, staged_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        int error = errno;
        // A file system without the one-step move (FAT): the folder is free
        // when nothing is there, and the data folder is ours while we hold
        // its lock.
        if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
            struct stat info {};
            // lstat does not follow links, so a dangling link also counts as taken.
            if (lstat(target.c_str(), &info) == 0) {
                error = EEXIST;
            } else {
                error = rename(staged_.c_str(), target.c_str()) == 0 ? 0 : errno;
            }
        }
        if (error != 0) Fail(LessonMaker::tr("Cannot make the folder '%1'"), target, error);
    }
    // The lesson is in place but not kept yet, so its registration moves on to the new name.
    signalcleanup::Forget(staged_);
    staged_ = target;
    signalcleanup::Add(staged_);
    lexmoor::SyncFolder(dataDir_);
}

void StagedLesson::replace(const std::string& folder) {
    const std::string target = dataDir_ + "/" + folder;
    lexmoor::SyncFolder(staged_);
    const auto step = signalcleanup::Step();
    if (renameat2(AT_FDCWD, staged_.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        // The earlier lesson now has the hidden name; the new one is whole in
        // its place, which the catalogue already names.
        replaced_ = staged_;
        staged_ = target;
        signalcleanup::Forget(replaced_);
        signalcleanup::Add(replaced_);
        // From here the destructor removes the earlier lesson, not the new one.
        kept_ = true;
        lexmoor::SyncFolder(dataDir_);
        return;
    }
    // Without the one-step swap the earlier lesson is moved aside first.
    const std::string aside =
        dataDir_ + "/" + kUnfinishedPrefix + "old-" + name_.substr(name_.size() - 6);
    // The name aside ends in the six characters mkdtemp chose for this run. Until the second
    // rename succeeds, nothing stands under the target name.
    if (rename(target.c_str(), aside.c_str()) != 0)
        Fail(LessonMaker::tr("Cannot replace the folder '%1'"), target, errno);
    replaced_ = aside;
    signalcleanup::Add(replaced_);
    if (rename(staged_.c_str(), target.c_str()) != 0) {
        // Saved first, because the rename back may overwrite errno.
        const int error = errno;
        rename(aside.c_str(), target.c_str());
        signalcleanup::Forget(replaced_);
        // Cleared whether or not the move back worked, so the destructor does not delete the
        // earlier lesson.
        replaced_.clear();
        Fail(LessonMaker::tr("Cannot replace the folder '%1'"), target, error);
    }
    signalcleanup::Forget(staged_);
    staged_ = target;
    kept_ = true;
    lexmoor::SyncFolder(dataDir_);
}

void StagedLesson::keep() {
    // The work folder stays registered and still goes with the destructor.
    const auto step = signalcleanup::Step();
    signalcleanup::Forget(staged_);
    kept_ = true;
}

}  // namespace lessonmaker
