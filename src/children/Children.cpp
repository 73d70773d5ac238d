/*
 * Keeps the list of a pack's children together with the files that belong to each. A change builds
 * a ChildrenChange, which takes the lock and reads the list, then edits that copy in memory and
 * saves it; a name that fails its checks throws before the save and leaves the list as it was. A
 * child with an empty folder owns the files that lie in the pack from before, and the others have
 * a numbered folder each. The list is read and written through appDir, while the children's files
 * are checked and deleted under writeDir.
 */
#include "children/Children.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/ProgressFile.h"
#include "lessondata/XmlDocument.h"
#include "lessons/ReviewLesson.h"

namespace childtools {

namespace {

namespace fs = std::filesystem;
using lexmoor::Child;
using lexmoor::Error;

// Beside a record SQLite keeps these while a program has it open.
constexpr const char* kRecordCompanions[] = {"", "-wal", "-shm"};
// The first child listed gets no numbered folder, so the numbers begin with the second.
constexpr int kFirstChildFolder = 2;

// The tools' lock on the data folder, made where it is missing (the
// user's, at the first change).
class ChildrenChange {
public:
    // Members are initialised in the order they are declared, and that order matters: the folder
    // must exist before the lock is taken in it, and the lock must be held before the list is
    // read. A list read earlier could overwrite another tool's change when saved.
    explicit ChildrenChange(const Folders& folders)
        : made_(MakeDataFolder(folders)),
          lock_(folders.dataDir()),
          children_(lexmoor::ReadChildrenFile(folders.appDir)) {}

    std::vector<Child>& children() { return children_; }
    void save(const Folders& folders) const {
        lexmoor::WriteChildrenFile(folders.appDir, children_);
    }

private:
    // The return value only lets this call stand in the initialiser list; it is true whether or
    // not the folder could be made.
    static bool MakeDataFolder(const Folders& folders) {
        std::error_code error;
        fs::create_directories(folders.dataDir(), error);
        return true;
    }

    bool made_;
    lessonmaker::DataFolderLock lock_;
    std::vector<Child> children_;
};

// Names are compared byte for byte, so "Ann" and "ann" are two children. Gives end() when there is
// no match.
std::vector<Child>::iterator Find(std::vector<Child>& children, const std::string& name) {
    return std::find_if(children.begin(), children.end(),
                        [&name](const Child& child) { return child.name == name; });
}

void CheckName(const std::string& name) {
    if (name.empty()) throw Error(Say(ChildTools::tr("A child needs a name")));
    // The limit counts bytes, not characters: in UTF-8, 60 bytes hold 20 Chinese characters of
    // three bytes each, and exactly 60 still passes.
    if (name.size() > kLongestNameBytes)
        throw Error(Say(ChildTools::tr("The name %1 is too long: %2 bytes at most"), name,
                        kLongestNameBytes));
    // The bytes must be read as unsigned: as signed char, those of a multi-byte character would be
    // negative and pass for control characters.
    for (const unsigned char c : name) {
        if (c < 0x20 || c == 0x7f)
            throw Error(Say(ChildTools::tr("A name holds no control character")));
    }
}

void CheckFree(std::vector<Child>& children, const std::string& name) {
    if (Find(children, name) != children.end())
        throw Error(
            Say(ChildTools::tr("A child called %1 is listed already; give another name"), name));
}

// The iterator points into the caller's own list, so it holds only until that list grows or loses
// an entry.
std::vector<Child>::iterator Listed(std::vector<Child>& children, const std::string& name) {
    const auto found = Find(children, name);
    if (found == children.end()) {
        std::string names;
        for (const Child& child : children) names += (names.empty() ? "" : ", ") + child.name;
        if (names.empty())
            throw Error(Say(ChildTools::tr("No child is called %1: no child is listed"), name));
        throw Error(Say(ChildTools::tr("No child is called %1; the children are %2"), name, names));
    }
    return found;
}

std::string FreeAnimal(const std::vector<Child>& children) {
    for (const char* animal : lexmoor::kChildAnimals) {
        if (std::none_of(children.begin(), children.end(),
                         [animal](const Child& child) { return child.animal == animal; }))
            return animal;
    }
    // With every animal taken, the number of children picks one again: nine children and nine
    // animals give 9 % 9 = 0, the first.
    return lexmoor::kChildAnimals[children.size() % std::size(lexmoor::kChildAnimals)];
}

// data\children\<n> for the first n that no child lists and no folder holds:
// a folder number is never given to a second child while its files remain.
std::string FreeFolder(const Folders& folders, const std::vector<Child>& children) {
    std::set<std::string> listed;
    for (const Child& child : children) listed.insert(child.folder);
    // Both tests are needed: a listed child's folder may be missing from the disk, and a removed
    // child's may still be there. With 2 and 4 listed and a leftover folder 3, the answer is 5.
    for (int n = kFirstChildFolder;; ++n) {
        const std::string folder =
            std::string(lexmoor::datafiles::kChildrenFolder) + "\\" + std::to_string(n);
        std::error_code error;
        if (!listed.count(folder) &&
            !fs::exists(folders.writeDir + lexmoor::NativePath(folder), error))
            return folder;
    }
}

std::string Written(const Folders& folders, const std::string& relative) {
    return folders.writeDir + lexmoor::NativePath(relative);
}

// A folder of that name counts as absent, and the error code keeps a failed look from throwing.
bool Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The review lesson made before children were listed, by its lesson file:
// the first entry of the catalogue titled so. Empty when there is none.
std::string ReviewOfBefore(const Folders& folders) {
    try {
        lexmoor::XmlDocument doc;
        std::vector<std::string> titles;
        lexmoor::ReadCatalogueTitles(
            doc, folders.appDir, [&titles](const std::string& title) { titles.push_back(title); });
        // A title's position among those read serves as the index of its catalogue entry, so the
        // third title asks for entry 2.
        for (std::size_t i = 0; i < titles.size(); ++i) {
            if (titles[i] == lessonmaker::kReviewTitle)
                return lexmoor::ReadCatalogueLessonFile(folders.appDir, static_cast<int32_t>(i));
        }
    } catch (const std::exception&) {
        // No catalogue to read: no review lesson either.
    }
    return {};
}

}  // namespace

std::vector<Child> ListChildren(const Folders& folders) {
    return lexmoor::ReadChildrenFile(folders.appDir);
}

// The list is saved last, so a failure on the way leaves no child listed without its folder and
// place. A folder left behind by such a failure only uses up a number, since FreeFolder passes
// over it.
Child AddChild(const Folders& folders, const std::string& name, const std::string& animal) {
    CheckName(name);
    ChildrenChange change(folders);
    std::vector<Child>& children = change.children();
    CheckFree(children, name);
    Child child{name, animal.empty() ? FreeAnimal(children) : animal, {}, {}};
    // Tested after the default is filled in and before the child's folder is made, so an unknown
    // animal leaves no folder behind.
    if (std::find(std::begin(lexmoor::kChildAnimals), std::end(lexmoor::kChildAnimals),
                  child.animal) == std::end(lexmoor::kChildAnimals))
        throw Error(Say(ChildTools::tr("No animal is called %1"), child.animal));
    if (!children.empty()) {
        // The review lesson from before is the first child's own from now
        // on: the second child's home list does not show it.
        Child& first = children.front();
        // The front child may have a numbered folder once the original first child has been
        // removed, and then the old review lesson is not its own. A review already set is kept.
        // `first` refers into the list, so the save below writes the change too.
        if (first.folder.empty() && first.review.empty()) first.review = ReviewOfBefore(folders);
        child.folder = FreeFolder(folders, children);
        std::error_code made;
        fs::create_directories(Written(folders, child.folder), made);
        // The error code decides, not the return value, which is also false when the folder exists
        // already.
        if (made)
            throw Error(Say(ChildTools::tr("Cannot make the folder %1: %2"),
                            Written(folders, child.folder), made.message()));
        // The program opens a place at start-up: a new child's is the first
        // word of the first lesson.
        lexmoor::WriteProgressFile(folders.appDir, lexmoor::datafiles::kDefaultLesson, 0,
                                   lexmoor::datafiles::kWordMode, lexmoor::FilesOf(child).progress);
    }
    children.push_back(child);
    change.save(folders);
    return child;
}

void RenameChild(const Folders& folders, const std::string& from, const std::string& to) {
    CheckName(to);
    ChildrenChange change(folders);
    std::vector<Child>& children = change.children();
    const auto child = Listed(children, from);
    // This comes after Listed, so an unknown name still fails, and before CheckFree, which would
    // find the child itself and call the name taken.
    if (from == to) return;
    CheckFree(children, to);
    child->name = to;
    change.save(folders);
}

// Takes no lock, so RemoveChild can call it while holding its own.
std::vector<std::string> WhatRemovingLoses(const Folders& folders, const std::string& name) {
    std::vector<Child> children = ListChildren(folders);
    const lexmoor::ChildFiles files = lexmoor::FilesOf(*Listed(children, name));
    std::vector<std::string> lost;
    if (Exists(Written(folders, files.record)))
        lost.push_back(Say(ChildTools::tr("the learning record (%1): every day played and every "
                                          "answer, for the report and the review lesson"),
                           Written(folders, files.record)));
    if (Exists(Written(folders, files.nickname)))
        lost.push_back(Say(ChildTools::tr("the nickname (%1)"), Written(folders, files.nickname)));
    if (Exists(Written(folders, files.progress)))
        lost.push_back(
            Say(ChildTools::tr("the place in the lessons (%1)"), Written(folders, files.progress)));
    return lost;
}

std::vector<std::string> RemoveChild(const Folders& folders, const std::string& name) {
    ChildrenChange change(folders);
    std::vector<Child>& children = change.children();
    const auto found = Listed(children, name);
    // A copy, because erasing the entry ends the iterator's life while the child's folder is still
    // needed below.
    const Child child = *found;
    // Must run before the save and the deletions: it reads the list from disk again and reports
    // only files that still exist.
    std::vector<std::string> lost = WhatRemovingLoses(folders, name);
    children.erase(found);
    // Out of the list first: a child half removed is one no longer listed.
    change.save(folders);
    const lexmoor::ChildFiles files = lexmoor::FilesOf(child);
    std::error_code error;
    // The empty first suffix stands for the record itself. A companion that does not exist is no
    // error.
    for (const char* companion : kRecordCompanions)
        fs::remove(Written(folders, files.record) + companion, error);
    fs::remove(Written(folders, files.nickname), error);
    // A child without a folder has its place set back to the start instead of deleted; where there
    // was no place, none is written.
    if (child.folder.empty()) {
        if (Exists(Written(folders, files.progress)))
            lexmoor::WriteProgressFile(folders.appDir, lexmoor::datafiles::kDefaultLesson, 0,
                                       lexmoor::datafiles::kWordMode, files.progress);
    } else {
        fs::remove(Written(folders, files.progress), error);
        // fs::remove takes away a folder only when it is empty. One that still holds something
        // stays, and FreeFolder keeps its number out of use.
        fs::remove(Written(folders, child.folder), error);  // once empty
    }
    return lost;
}

void SetDailyReview(const Folders& folders, bool on) {
    // Built for its lock alone; the list is not saved. It needs a name, since an unnamed temporary
    // would release the lock before the write.
    ChildrenChange change(folders);
    lexmoor::WriteDailyReview(folders.appDir, on);
}

}  // namespace childtools
