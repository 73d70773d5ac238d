#pragma once

#include <functional>
#include <string>

namespace lexmoor::testing {

// A fresh program folder for one test, removed again with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in '/', as the program's appDir.
    const std::string& appDir() const { return dir_; }

    // Writes bytes to appDir + relative ('/'-separated), creating folders.
    std::string write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    void makeFolder(const std::string& relative) const;
    // Names of the entries of a folder, sorted.
    std::string listing(const std::string& relative) const;

private:
    std::string dir_;
};

// The text of the data layer's error the action raises, or "no error".
std::string ErrorOf(const std::function<void()>& action);

}  // namespace lexmoor::testing
