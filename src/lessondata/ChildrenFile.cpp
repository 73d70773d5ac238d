/*
 * Keeps the list of children and the daily review switch in one file, and remembers in memory
 * which child this run plays as. Saving composes the whole file anew, so each public writer first
 * reads the part it does not change and hands both to Write. PlayAs derives the playing child's
 * files and the other children's review lessons from a list; the queries at the end answer from
 * that state alone, so writing the file does not change their answers until PlayAs runs again.
 */
#include "lessondata/ChildrenFile.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "base/Error.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/WrittenXml.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {

constexpr const char* kChild = "child";
constexpr const char* kName = "name";
constexpr const char* kAnimal = "animal";
constexpr const char* kFolder = "folder";
constexpr const char* kReview = "review";
constexpr const char* kRecordName = "learning.sqlite";
constexpr const char* kDailyReview = "dailyreview";
// Only this exact text switches the daily review on; any other text reads as off.
constexpr const char* kOn = "yes";

// The defaults are the state before PlayAs: the first files, and no lesson hidden.
struct Player {
    ChildFiles files = FirstFiles();
    std::set<std::string> othersReviews;
};

Player& ThePlayer() {
    static Player player;
    return player;
}

bool KnownAnimal(const std::string& animal) {
    return std::find(std::begin(kChildAnimals), std::end(kChildAnimals), animal) !=
           std::end(kChildAnimals);
}

// data\children\<digits>, nothing else: a folder read from the file decides
// where a child's files are written.
bool ChildrenFolder(const std::string& folder) {
    const std::string prefix = std::string(datafiles::kChildrenFolder) + "\\";
    // The prefix alone is refused as well, since all_of accepts an empty range. After the prefix,
    // "12" passes and "1\x" fails at its backslash, so a stored folder cannot lead elsewhere.
    if (folder.size() <= prefix.size() || folder.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(folder.begin() + static_cast<std::ptrdiff_t>(prefix.size()), folder.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

ChildFiles FirstFiles() {
    return {datafiles::kProgress, datafiles::kNickname, datafiles::kLearningRecord};
}

ChildFiles FilesOf(const Child& child) {
    // An empty folder marks the child who took over the files from before children were listed.
    if (child.folder.empty()) return FirstFiles();
    return {child.folder + "\\start.xml", child.folder + "\\name.xml",
            child.folder + "\\" + kRecordName};
}

std::vector<Child> ReadChildrenFile(const std::string& appDir) {
    if (!DataFileExists(appDir, datafiles::kChildren)) return {};
    const std::string path = DataFilePath(appDir, datafiles::kChildren);
    XmlDocument doc;
    doc.loadFromFile(path);
    std::vector<Child> children;
    for (XmlNode entry = doc.root().firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
        // The daily review switch lies among the children and is passed over here.
        if (!entry.isElement() || entry.name() != kChild) continue;
        Child child{entry.childNamed(kName).text(), entry.childNamed(kAnimal).text(),
                    entry.childNamed(kFolder).text(), entry.childNamed(kReview).text()};
        // One bad child fails the whole read rather than being left out: WriteDailyReview saves
        // what this returns, and a shortened list would lose that child from the file.
        if (child.name.empty()) throw Error(path + ": a child without a name");
        if (!KnownAnimal(child.animal))
            throw Error(path + ": " + child.name + "'s animal \"" + child.animal +
                        "\" is none of the program's");
        if (!child.folder.empty() && !ChildrenFolder(child.folder))
            throw Error(path + ": " + child.name + "'s folder \"" + child.folder +
                        "\" is no children's folder");
        children.push_back(std::move(child));
    }
    return children;
}

namespace {

// Only what is written here survives a save, so an element added to the format needs a line here
// and a reader for the writers to carry it over.
void Write(const std::string& appDir, const std::vector<Child>& children, bool dailyReview) {
    using writtenxml::Element;
    std::vector<std::string> lines{writtenxml::kDeclaration, "<children>"};
    // Off is written as no element at all, which ReadDailyReview reads as false.
    if (dailyReview) lines.push_back(Element(kDailyReview, kOn));
    for (const Child& child : children) {
        lines.push_back("<" + std::string(kChild) + ">" + Element(kName, child.name) +
                        Element(kAnimal, child.animal) + Element(kFolder, child.folder) +
                        Element(kReview, child.review) + "</" + kChild + ">");
    }
    lines.push_back("</children>");
    writtenxml::ComposeAndSave(lines, appDir, datafiles::kChildren);
}

}  // namespace

void WriteChildrenFile(const std::string& appDir, const std::vector<Child>& children) {
    // The switch is read before Write starts replacing the file; if that read fails, nothing is
    // written.
    Write(appDir, children, ReadDailyReview(appDir));
}

bool ReadDailyReview(const std::string& appDir) {
    if (!DataFileExists(appDir, datafiles::kChildren)) return false;
    XmlDocument doc;
    doc.loadFromFile(DataFilePath(appDir, datafiles::kChildren));
    for (XmlNode entry = doc.root().firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
        // The first such element decides; a later one is not looked at.
        if (entry.isElement() && entry.name() == kDailyReview) return entry.text() == kOn;
    }
    return false;
}

void WriteDailyReview(const std::string& appDir, bool on) {
    Write(appDir, ReadChildrenFile(appDir), on);
}

void PlayAs(const std::vector<Child>& children, std::size_t index) {
    Player player;
    // at() refuses an index outside the list before the unchecked uses below. As the new state is
    // built aside and moved in last, a failure leaves the former player in place.
    player.files = FilesOf(children.at(index));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Children without a review are left out, or their empty path would make
        // OtherChildrenHaveLessons true. With reviews A, A and B, playing as the first child
        // collects A and B, and the erase below leaves B.
        if (i != index && !children[i].review.empty())
            player.othersReviews.insert(children[i].review);
    }
    // A lesson both children call their review is the player's too.
    player.othersReviews.erase(children[index].review);
    ThePlayer() = std::move(player);
}

// The reference stays valid for the whole run, but what it refers to changes when PlayAs is
// called.
const ChildFiles& PlayingFiles() { return ThePlayer().files; }

// Lets the home window skip reading each entry's lesson path when there is nothing to leave out.
bool OtherChildrenHaveLessons() { return !ThePlayer().othersReviews.empty(); }

bool IsAnotherChildsLesson(const std::string& lessonFile) {
    // Compared byte for byte, so the path must be spelled as the child's review is stored.
    return ThePlayer().othersReviews.count(lessonFile) > 0;
}

}  // namespace lexmoor
