/*
 * Makes a uniquely named folder in the system's temporary directory, resolves every relative path
 * a test passes against it, and deletes the whole tree on destruction. A separate helper turns a
 * thrown Error into its text so that tests can compare messages.
 */
#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "base/Error.h"

namespace fs = std::filesystem;

namespace lexmoor::testing {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "lessondata-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern + "/";
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Undo any permission change a test made so that everything can go.
    for (auto it = fs::recursive_directory_iterator(dir_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // A folder gets its rights back before the next increment descends into it.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(dir_, ignored);
}

std::string TempFolder::write(const std::string& relative, const std::string& bytes) const {
    const fs::path path = fs::path(dir_) / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string TempFolder::read(const std::string& relative) const {
    std::ifstream in(fs::path(dir_) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TempFolder::exists(const std::string& relative) const {
    return fs::exists(fs::path(dir_) / relative);
}

void TempFolder::makeFolder(const std::string& relative) const {
    fs::create_directories(fs::path(dir_) / relative);
}

std::string TempFolder::listing(const std::string& relative) const {
    // Directory iteration has no fixed order; the set supplies it.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(dir_) / relative)) {
        names.insert(entry.path().filename().string());
    }
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// Exceptions other than Error pass through to the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace lexmoor::testing
