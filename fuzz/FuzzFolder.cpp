/*
 * Makes one temporary folder per process, on first use, and writes each input into it under the
 * path the data layer derives from the relative name.
 */
#include "FuzzFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FuzzChecks.h"
#include "lessondata/DataPaths.h"

namespace lexmoor::fuzz {

namespace {

namespace fs = std::filesystem;

std::string TempBase() {
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

class Folder {
public:
    Folder() {
        std::string pattern = TempBase() + "/lexmoor-fuzz-XXXXXX";
        // mkdtemp fills in the X's in place, so it needs a writable, null-terminated copy of the
        // pattern.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = std::string(buffer.data()) + "/";
        // Opening an output stream creates no directories, so data/1 has to exist before a file is
        // written into it.
        fs::create_directories(path_ + "data/1");
    }
    ~Folder() {
        // With an error_code, a failed removal is not thrown out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const std::string& TempProgramFolder() {
    // Built by the first call; an abort, as in Finding, skips the destructor and leaves the folder
    // on disk.
    static const Folder folder;
    return folder.path();
}

void WriteDataFile(const char* relative, const uint8_t* data, std::size_t size) {
    const std::string path = DataFilePath(TempProgramFolder(), relative);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Finding("cannot write the fuzz input to " + path);
}

}  // namespace lexmoor::fuzz
