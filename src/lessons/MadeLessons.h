#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lessonmaker {

// The shipped pack, the catalogue and the progress live in data\1; made
// lessons get the folders after it.
inline constexpr int kFirstFolderNumber = 2;

// The lessons lexmoor-lesson made in a folder, listed in made-lessons.json
// beside the folder's data\: this list, not anything in a lesson's own
// folder, is how a tool knows a folder is its own to delete. A pack copied
// into data\ can bring any file into a lesson folder; it does not reach the
// list the tools keep in the user's own folder. The list also keeps the
// highest folder number ever used, so that a number is never given twice: the
// learning record knows a lesson by its path, and a new lesson in a removed
// lesson's folder would inherit its history. Lessons an earlier
// lexmoor-lesson made, before it kept the list, are taken into it once, by
// the first run that writes (TakeEarlierLessons in MakerFolders); the list
// remembers that this was done.
class MadeLessons {
public:
    inline static constexpr const char* kFileName = "made-lessons.json";

    struct Lesson {
        std::string folder;      // <n> of data\<n>
        std::string title;       // as the catalogue lists it
        std::string lessonFile;  // as the catalogue stores it
        // Set while a run makes or takes away the lesson: a run ended there
        // leaves it set, and the next run finishes the job (MakerFolders).
        bool changing = false;
        // The folder of pictures it was made from, to make it again from
        // (empty for the review lesson, and for lessons listed before).
        std::string madeFrom;
    };

    // A lesson remove took out of the catalogue and whose files stayed (it
    // came with the program or a pack): it can be put back in the list.
    struct LeftOut {
        std::string title;
        std::string lessonFile;  // as the catalogue stored it
        int32_t position = 0;    // its entry's place in the catalogue then
    };

    // The list of `folder` (the folder the tools write to, ending in '/');
    // empty when there is none yet. Fails with an Error when the file cannot
    // be read or is not the list.
    static MadeLessons Read(const std::string& folder);

    // Saves it, replacing the file in one step.
    void write();
    // Puts the file back as it was when this list was read or last written:
    // those bytes again, or no file when there was none. For a run that
    // fails after writing, on a copy taken before.
    void putBack() const;

    const std::vector<Lesson>& lessons() const { return lessons_; }
    // In the order they were taken out.
    const std::vector<LeftOut>& leftOut() const { return leftOut_; }
    // The lesson made in data\<folder>, if one was.
    const Lesson* inFolder(const std::string& folder) const;
    // The next folder number after every one used; never less than `first`.
    int nextFolderNumber(int first) const;

    // Adds (or replaces) the lesson of its folder, and counts its number as used.
    void add(const Lesson& lesson);
    void setChanging(const std::string& folder, bool changing);
    void setMadeFrom(const std::string& folder, const std::string& madeFrom);
    void remove(const std::string& folder);
    void addLeftOut(const LeftOut& lesson);
    void clearLeftOut() { leftOut_.clear(); }

    // True once the earlier maker's lessons were looked for (and those found
    // taken in), whether or not that has been saved yet.
    bool earlierLessonsTaken() const { return earlierTaken_; }
    // Adds the lessons an earlier lexmoor-lesson made, and remembers that
    // they were looked for. Kept until the next write(): a run saves them
    // with the first change it writes, and a run that writes nothing leaves
    // them to the next.
    void takeEarlierLessons(const std::vector<Lesson>& lessons);
    // True while taken-in lessons are not saved yet.
    bool earlierLessonsUnsaved() const { return earlierUnsaved_; }

private:
    explicit MadeLessons(std::string path) : path_(std::move(path)) {}

    std::string path_;
    std::optional<std::string> onDisk_;  // the file as read or last written
    int highestFolder_ = 0;
    bool earlierTaken_ = false;
    bool earlierUnsaved_ = false;
    std::vector<Lesson> lessons_;
    std::vector<LeftOut> leftOut_;
};

}  // namespace lessonmaker
