#include "report/RecordLocation.h"

#include "base/Error.h"
#include "lessondata/DataFolders.h"
#include "lessondata/DataPaths.h"
#include "report/ReportText.h"

namespace recordreport {

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

void LayUserFolder(const std::string& appDir, const char* xdgDataHome, const char* home) {
    // With no user folder the program writes nowhere else either.
    if (!lexmoor::CanWriteDataFiles(appDir))
        lexmoor::LayUserFolderOver(appDir, lexmoor::UserDataFolder(xdgDataHome, home));
}

}  // namespace

std::string RecordPath(const std::string& appDir, const char* xdgDataHome, const char* home,
                       const std::string& relative) {
    LayUserFolder(appDir, xdgDataHome, home);
    try {
        return lexmoor::DataFileWrittenPath(appDir, relative);
    } catch (const lexmoor::Error& e) {
        throw lexmoor::Error(
            Say(RecordReport::tr("The program would not use its learning record: %1"), e.what()));
    }
}

ChosenChild ChildOf(const std::string& appDir, const std::optional<std::string>& name,
                    const char* xdgDataHome, const char* home) {
    LayUserFolder(appDir, xdgDataHome, home);
    const std::vector<lexmoor::Child> children = lexmoor::ReadChildrenFile(appDir);
    if (!name) {
        if (children.empty()) return {{}, lexmoor::FirstFiles()};
        return {children.front().name, lexmoor::FilesOf(children.front())};
    }
    std::string names;
    for (const lexmoor::Child& child : children) {
        if (child.name == *name) return {child.name, lexmoor::FilesOf(child)};
        names += (names.empty() ? "" : ", ") + child.name;
    }
    if (names.empty())
        throw lexmoor::Error(Say(RecordReport::tr("No child is called %1: no child is listed "
                                                  "(lexmoor-child add NAME lists one)"),
                                 *name));
    throw lexmoor::Error(
        Say(RecordReport::tr("No child is called %1; the children are %2"), *name, names));
}

std::optional<std::string> ReportCacheFolder(const char* xdgCacheHome, const char* home) {
    if (IsAbsolute(xdgCacheHome)) return std::string(xdgCacheHome) + "/lexmoor/";
    if (IsAbsolute(home)) return std::string(home) + "/.cache/lexmoor/";
    return std::nullopt;
}

}  // namespace recordreport
