/*
 * Works out where the learning record lies and where the report may keep its cache, from the
 * application folder and environment values the caller passes in.
 */
#include "report/RecordLocation.h"

#include "base/Error.h"
#include "lessondata/DataFolders.h"
#include "lessondata/DataPaths.h"
#include "report/ReportText.h"

namespace recordreport {

namespace {

// Beside data\1\start.xml.
constexpr const char* kRecord = "data\\1\\learning.sqlite";

// An unset (null), empty or relative value counts as not given.
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string RecordPath(const std::string& appDir, const char* xdgDataHome, const char* home) {
    // With no user folder the program writes nowhere else either.
    if (!lexmoor::CanWriteDataFiles(appDir))
        lexmoor::LayUserFolderOver(appDir, lexmoor::UserDataFolder(xdgDataHome, home));
    // Asked only after the user folder has been laid over, since that step may decide which path
    // is written.
    try {
        return lexmoor::DataFileWrittenPath(appDir, kRecord);
    } catch (const lexmoor::Error& e) {
        throw lexmoor::Error(
            Say(RecordReport::tr("The program would not use its learning record: %1"), e.what()));
    }
}

// Names the folder without creating it. A relative xdgCacheHome falls through to home: "/home/a"
// gives "/home/a/.cache/lexmoor/".
std::optional<std::string> ReportCacheFolder(const char* xdgCacheHome, const char* home) {
    if (IsAbsolute(xdgCacheHome)) return std::string(xdgCacheHome) + "/lexmoor/";
    if (IsAbsolute(home)) return std::string(home) + "/.cache/lexmoor/";
    return std::nullopt;
}

}  // namespace recordreport
