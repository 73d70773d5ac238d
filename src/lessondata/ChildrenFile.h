#pragma once

// The children who play on this computer, in data\children.xml of the
// folder the program writes to, and the files each one keeps. With no child
// listed, or one, the program plays as it always did; each child listed has
// its own progress, nickname and learning record. The first child added
// takes the files that were there before children were (data\1\start.xml,
// data\name.xml, data\1\learning.sqlite); every later one gets a folder of
// its own, data\children\<n>\, holding the same three.

#include <cstddef>
#include <string>
#include <vector>

namespace lexmoor {

// The animals a child may be pictured as, in the order the parents' window
// offers them.
inline constexpr const char* kChildAnimals[] = {"cat",  "dog",  "rabbit", "bear", "duck",
                                                "fish", "frog", "lion",   "pig"};

struct Child {
    std::string name;
    std::string animal;  // one of kChildAnimals
    // data\children\<n> as stored, or empty for the files from before
    // children were listed.
    std::string folder;
    // The lesson file of the child's review lesson, as the catalogue stores
    // it; empty before one is made.
    std::string review;
};

// The three files a child's play writes, as relative data paths.
struct ChildFiles {
    std::string progress;
    std::string nickname;
    std::string record;
};

// The files of the program's first days: what a run plays with when no
// child is listed.
ChildFiles FirstFiles();
ChildFiles FilesOf(const Child& child);

// The children listed, in the order they were added. No file is no child.
// Fails with an Error on a file that does not parse or holds a child with no
// name, an unknown animal or a folder that is no children's folder.
std::vector<Child> ReadChildrenFile(const std::string& appDir);
// Replaces the file atomically, in the folder the program writes to; the
// daily review's switch stays as it was.
void WriteChildrenFile(const std::string& appDir, const std::vector<Child>& children);

// The parents' switch 每天自动复习, kept in the same file: at its start the
// program has the playing child's review lesson refreshed when words are
// due. Off without a file. Writing it keeps the children as they are.
bool ReadDailyReview(const std::string& appDir);
void WriteDailyReview(const std::string& appDir, bool on);

// The child this run plays as, children[index]: set once at start-up, when
// the child is known. Until then the run plays with FirstFiles() and sees
// every lesson.
void PlayAs(const std::vector<Child>& children, std::size_t index);
const ChildFiles& PlayingFiles();
// The review lessons of the other children, by lesson file as the catalogue
// stores it: the home list leaves them out.
bool IsAnotherChildsLesson(const std::string& lessonFile);
// False when the home list shows every lesson, as with one child or none.
bool OtherChildrenHaveLessons();

}  // namespace lexmoor
