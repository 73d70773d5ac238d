#pragma once

#include <QByteArray>
#include <set>
#include <string>
#include <vector>

namespace lexmoor {
struct LessonWord;
}

namespace lessonmaker {

// The lesson file's name in a lesson folder the maker makes: data\<n>\lesson.xml,
// its pictures in pic\ and its sounds in mp3\ beside it.
inline constexpr const char* kLessonFileName = "lesson.xml";
// File names stay short whatever the word: the longest name a file system
// takes (255 bytes) must leave room for the extension and the save's
// temporary suffix.
inline constexpr std::size_t kMaxStemLength = 64;

// A file name for the word that every file system takes, and that is not in
// `taken` yet (it is added): lower-case ASCII letters and digits, other runs
// of characters as one '-', a number after a name taken already.
std::string FileStem(const std::string& word, std::set<std::string>& taken);

// A new lesson folder filled under a hidden name in the data folder, then put
// in its place in one step, so that a lesson folder is either whole or not
// there. Until keep() is called, everything it made is taken away again,
// when the run fails and when it is ended by a signal.
class StagedLesson {
public:
    // Makes the hidden folder (with pic\ and mp3\) and a work folder beside
    // it for the steps between. Fails when it cannot.
    explicit StagedLesson(std::string dataDir);
    ~StagedLesson();
    StagedLesson(const StagedLesson&) = delete;
    StagedLesson& operator=(const StagedLesson&) = delete;

    // The hidden folder's name and native path, and the work folder's path.
    const std::string& name() const { return name_; }
    std::string path(const std::string& inside = {}) const;
    const std::string& workPath() const { return work_; }

    // Writes a new file in the hidden folder (`inside` with '/'), flushed to
    // the disk.
    void write(const std::string& inside, const QByteArray& bytes);
    // Writes the lesson file (kLessonFileName) in the hidden folder through
    // the data layer's writer; `writeDir` is the folder of the data folder.
    void writeLessonFile(const std::string& writeDir,
                         const std::vector<lexmoor::LessonWord>& words);

    // Puts the lesson in its place as data/<folder>; fails when that exists.
    void place(const std::string& folder);
    // Puts the lesson in the place of data/<folder>, a lesson made before,
    // which is taken away.
    void replace(const std::string& folder);
    // The lesson is listed: it stays.
    void keep();

private:
    void takeAway();

    std::string dataDir_;
    std::string name_;
    std::string staged_;  // where the lesson is, while it may be taken away
    std::string work_;
    std::string replaced_;  // the earlier lesson, once swapped out
    bool kept_ = false;
};

}  // namespace lessonmaker
