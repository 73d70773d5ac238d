#pragma once

#include <QByteArray>
#include <string>
#include <vector>

namespace lessonmaker {

// The files and folders a new lesson adds to the program folder. Each file
// appears whole or not at all, and never takes the place of one that exists.
// Unless keep() is called, everything made is taken away again, so a run
// that fails midway leaves the folder as it found it.
class NewFiles {
public:
    explicit NewFiles(std::string appDir) : appDir_(std::move(appDir)) {}
    ~NewFiles();
    NewFiles(const NewFiles&) = delete;
    NewFiles& operator=(const NewFiles&) = delete;

    // `relative` as the data files spell it (backslashes). Fails when it exists.
    void makeFolder(const std::string& relative);
    // Writes the file beside its place and moves it there in one step; fails
    // when a file is there already.
    void write(const std::string& relative, const QByteArray& bytes);
    // A file another writer is about to make, to be taken away with the rest.
    void expect(const std::string& relative);
    void keep() { kept_ = true; }

private:
    std::string native(const std::string& relative) const;

    std::string appDir_;
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
    bool kept_ = false;
};

}  // namespace lessonmaker
