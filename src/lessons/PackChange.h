#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "lessons/CatalogueUse.h"
#include "lessons/MadeLessons.h"
#include "lessons/MakerFolders.h"
#include "lessons/ProgressPlace.h"

namespace lessonmaker {

class StagedLesson;

// A lesson's folder and whether a tool may take it away with the lesson.
struct LessonFolder {
    std::optional<std::string> own;  // <n> of data\<n>, when it is the maker's to delete
    std::string whyNot;              // else why not, to follow the lesson's title
};

// Where a new or remade lesson goes.
struct LessonPlace {
    std::string folder;      // <n> of data\<n>
    std::string lessonFile;  // as the catalogue stores it
    // The entry of the lesson of that title made before, whose folder it takes.
    std::optional<std::size_t> replacedEntry;
};

// One run of a command that changes the pack (new, remove, review), from the
// moment it holds the data folder's lock: every earlier run has finished, and
// the catalogue, the lessons the maker made and the child's place are read as
// they stand, with no other run changing them until this one ends.
class PackChange {
public:
    // Makes the data folder where it is missing (the user's, at the first
    // lesson), takes the lock, finishes what earlier runs left and takes in
    // the lessons an earlier lexmoor-lesson made (TakeEarlierLessons; both
    // told on `out`), and reads the rest. What it took in is saved with the
    // run's first change. Fails with an Error when it cannot, and with
    // Cancelled when `cancel` is set while it waits for the lock.
    PackChange(const Folders& folders, std::ostream& out, const CancelFlag* cancel = nullptr);
    ~PackChange();
    // The same for a run that only looks (a dry run): no lock, nothing
    // finished, nothing made or saved; earlier lessons are taken in as the
    // run that writes will take them.
    static std::unique_ptr<PackChange> Look(const Folders& folders);

    const Folders& folders() const { return folders_; }
    const CatalogueUse& catalogue() const { return *catalogue_; }
    MadeLessons& made() { return made_; }
    const ProgressPlace& place() const { return *place_; }

    // The first entry of the catalogue with this title.
    std::optional<std::size_t> entryTitled(const std::string& title) const;

    // The folder of entry i, as far as it is the maker's to delete or
    // replace: the maker made it for this lesson (its list holds the folder
    // with the entry's title and lesson file), no entry but those in
    // `goingToo` uses it, and it holds none of the program's own files.
    LessonFolder folderOf(std::size_t entry, const std::set<std::size_t>& goingToo = {}) const;

    // A folder number for a new lesson that was never used before: neither
    // by a lesson made here, nor on disk in either folder, nor in a path of
    // the catalogue.
    std::string newFolder() const;

    // A new lesson's place: a new folder, listed last.
    LessonPlace newPlace() const;
    // The place of entry i's lesson, whose own folder (folderOf) is `folder`.
    LessonPlace replacing(std::size_t entry, const std::string& folder) const;

    // Puts a whole staged lesson in its place: in the folder of the lesson
    // made before, which is swapped out and deleted, or in a new folder,
    // listed in the made lessons first and in the catalogue last; the list
    // keeps `madeFrom`, the folder it was made from (empty for none). When
    // the child's place is in the lesson replaced, past its new `words`, the
    // place moves to the first lesson (told on `out`).
    void commit(StagedLesson& staged, const std::string& title, const LessonPlace& place,
                int32_t words, const std::string& madeFrom, std::ostream& out);

    // Takes these entries out of the catalogue, and deletes the folders of
    // those whose folder is the maker's (folderOf); the others' files stay,
    // and the list of made lessons keeps them as left out, to be put back.
    // The child's place, if in one of them, moves to the first lesson. Tells
    // `out` what happened to each.
    void remove(const std::set<std::size_t>& entries, std::ostream& out);

    // Puts the lessons taken out of the list with their files kept back in
    // it, each at the place it had: those remove left out here and, with a
    // user's folder laid over the program folder, those of the program
    // folder's own catalogue that the list lacks (taken out before it kept
    // them). A lesson listed already, or whose file is gone, is not put back.
    // Returns the titles put back, in the catalogue's order.
    std::vector<std::string> putBackLeftOut();

private:
    explicit PackChange(const Folders& folders);
    // The folder a remade lesson was made from kept in the list, which is
    // written with the earlier lessons taken in by this run, if any.
    void KeepMadeFrom(const std::string& folder, const std::string& madeFrom);

    Folders folders_;
    std::unique_ptr<DataFolderLock> lock_;
    std::unique_ptr<CatalogueUse> catalogue_;
    MadeLessons made_;
    std::unique_ptr<ProgressPlace> place_;
};

// Titles as the home window shows them: the same once trimmed.
bool SameTitle(const std::string& a, const std::string& b);

// True when the maker made `made` for this entry of the catalogue: the list
// holds its title and a lesson file that leads where the entry's does, and
// it is not being changed. MadeFor: the first such lesson, or null.
bool IsMadeFor(const MadeLessons::Lesson& made, const std::string& appDir,
               const CatalogueEntry& entry);
const MadeLessons::Lesson* MadeFor(const MadeLessons& made, const std::string& appDir,
                                   const CatalogueEntry& entry);

}  // namespace lessonmaker
