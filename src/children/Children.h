#pragma once

// The children of a pack, as lexmoor-child and the parents' window change
// them: each change holds the tools' lock on the data folder (the one the
// lesson maker holds), so that it never meets a lesson being made or another
// change half done, and writes the list in one step.

#include <string>
#include <vector>

#include "lessondata/ChildrenFile.h"
#include "lessons/MakerFolders.h"
#include "packtools/Say.h"

namespace childtools {

// The context of the children's messages (see packtools/Say.h).
struct ChildTools {
    Q_DECLARE_TR_FUNCTIONS(ChildTools)
};

using lessonmaker::Folders;
using packtools::Say;

// The longest name: a name is shown large under its picture.
inline constexpr std::size_t kLongestNameBytes = 60;

std::vector<lexmoor::Child> ListChildren(const Folders& folders);

// Lists a new child pictured as `animal` (empty: the first animal no child
// has yet). The first child listed takes the files that are there as its
// own; every later one gets a folder of its own under data\children\, with
// a place at the first word of the first lesson. Fails with an Error on a
// name taken already, an empty or over-long name, an unknown animal.
lexmoor::Child AddChild(const Folders& folders, const std::string& name,
                        const std::string& animal = {});

// Fails with an Error when no child is called `from`, or `to` is taken.
void RenameChild(const Folders& folders, const std::string& from, const std::string& to);

// What removing the child loses, as a parent reads it: each of its files
// that is there, with what it holds.
std::vector<std::string> WhatRemovingLoses(const Folders& folders, const std::string& name);

// Takes the child out of the list and deletes its files: its record, its
// nickname and its place (the first child's place goes back to the start);
// its review lesson stays in the list for every child. Returns what was
// lost, as WhatRemovingLoses says it. Fails with an Error when no child is
// called so.
std::vector<std::string> RemoveChild(const Folders& folders, const std::string& name);

// The switch 每天自动复习 (see lexmoor::ReadDailyReview), set under the lock.
void SetDailyReview(const Folders& folders, bool on);

}  // namespace childtools
