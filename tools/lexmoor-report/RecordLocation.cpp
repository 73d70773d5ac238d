/*
 * Chooses the folders for the learning record and the report page from the program folder and the
 * values of environment variables. Both results are put together by plain joining, so appDir and
 * the user folder must end in '/'.
 */
#include "lexmoor-report/RecordLocation.h"

#include "lessondata/DataFolders.h"

namespace recordreport {

namespace {

// Beside data\1\start.xml.
constexpr const char* kRecordBelowDataFolder = "data/1/learning.sqlite";

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string RecordPath(const std::string& appDir, const char* xdgDataHome, const char* home) {
    if (lexmoor::CanWriteDataFiles(appDir)) return appDir + kRecordBelowDataFolder;
    const std::string userFolder = lexmoor::UserDataFolder(xdgDataHome, home);
    lexmoor::LayUserFolderOver(appDir, userFolder);
    // With no user folder the program writes nowhere else either.
    return (userFolder.empty() ? appDir : userFolder) + kRecordBelowDataFolder;
}

std::optional<std::string> ReportCacheFolder(const char* xdgCacheHome, const char* home) {
    // A relative or empty value counts as unset: "cache" with home "/home/ann" gives
    // "/home/ann/.cache/lexmoor/".
    if (IsAbsolute(xdgCacheHome)) return std::string(xdgCacheHome) + "/lexmoor/";
    if (IsAbsolute(home)) return std::string(home) + "/.cache/lexmoor/";
    return std::nullopt;
}

}  // namespace recordreport
