#pragma once

#include <QByteArray>
#include <string>

namespace lessonmaker {

// A new lesson folder filled under a hidden name in the data folder, then put
// in its place in one step, so that a lesson folder is either whole or not
// there. Until keep() is called, everything it made is taken away again,
// when the run fails and when it is ended by a signal.
class StagedLesson {
public:
    // Makes the hidden folder (with the maker's marker, pic\ and mp3\) and a
    // work folder beside it for the steps between. Fails when it cannot.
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
