#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace packtools {

// The program folder a tool works on, ending in '/', as the data layer takes
// its appDir: the folder given on the command line, or else the folder the
// tool's executable stands in. Nothing when it is not a folder.
std::optional<std::string> PackFolder(const std::optional<std::string>& given);

// Where a tool reads and writes, decided once at its start.
struct PackFolders {
    std::string programFolder;  // the data layer's appDir, ending in '/'
    std::string userFolder;     // laid over programFolder; empty when none is
    std::string writeRefusal;   // why nothing may be written; empty when writing is fine

    // Where made lessons go: the user's folder when one is laid over.
    const std::string& writeFolder() const {
        return userFolder.empty() ? programFolder : userFolder;
    }
};

// What the choice depends on beyond the folders themselves.
struct FolderSettings {
    const char* xdgDataHome = nullptr;  // the variables' values, null when unset
    const char* home = nullptr;
    // The files dpkg has installed for the program's package; asked only
    // when the program folder itself would be written. Empty for a tool
    // that only reads, which then gets no refusal.
    std::function<std::vector<std::string>()> packageFiles = InstalledPackageFiles;

    // dpkg-query -L lexmoor: nothing when the package is not installed or
    // there is no dpkg.
    static std::vector<std::string> InstalledPackageFiles();
};
FolderSettings SettingsOfThisProcess();

// The folders the tools use, which are those the program uses: with a folder
// given, that folder as it is; without, the tool's own folder with the user's
// folder laid over it wherever the program lays it (see DataFolders.h). The
// overlay is laid for the data layer's lookups for the rest of the run.
// Writing is refused into a folder that belongs to the installed package,
// even for root, so that the package's files stay as dpkg put them. Nothing
// when the given folder is not a folder.
std::optional<PackFolders> OpenPackFolders(const std::optional<std::string>& given,
                                           const FolderSettings& settings);

// True when `folder`'s catalogue is one of the package's files.
bool BelongsToPackage(const std::string& folder, const std::vector<std::string>& packageFiles);

}  // namespace packtools
