#include "report/ReportPage.h"

#include <sys/stat.h>

#include <QDir>
#include <QSaveFile>
#include <cstdlib>

#include "base/Error.h"
#include "report/Browser.h"
#include "report/HtmlReport.h"
#include "report/RecordLocation.h"
#include "report/ReportText.h"

namespace recordreport {

namespace {

// The record the program uses, located even for a record given: that lays
// the user's folder over the program's, where the lessons a parent added
// are. Only the located record must be one the program would use.
std::string RecordToRead(const std::string& appDir, const std::optional<std::string>& record) {
    try {
        const std::string located =
            RecordPath(appDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        return record ? *record : located;
    } catch (const lexmoor::Error&) {
        if (!record) throw;
        return *record;
    }
}

QString OpenedPagePath() {
    const std::optional<std::string> folder =
        ReportCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    if (!folder)
        throw lexmoor::Error(
            Say(RecordReport::tr("Neither XDG_CACHE_HOME nor HOME names a folder for the page")));
    const QString path = QString::fromStdString(*folder);
    if (!QDir().mkpath(path))
        throw lexmoor::Error(Say(RecordReport::tr("Cannot make the folder %1"), *folder));
    return path + "report.html";
}

}  // namespace

LoadedReport::LoadedReport(const std::string& appDir, const std::optional<std::string>& record,
                           int64_t now, std::size_t wordsToReview)
    : recordPath_(RecordToRead(appDir, record)), pack_(appDir) {
    report_.recordPath = recordPath_;
    report_.now = now;
    report_.facts = ReadRecord(report_.recordPath, now, wordsToReview, pack_.listedTitles());
    report_.pack = &pack_;
}

void WritePageFile(const QString& path, const QByteArray& bytes) {
    // A named pipe or a device would be replaced by a regular file.
    struct stat info {};
    if (stat(path.toLocal8Bit().constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw lexmoor::Error(Say(RecordReport::tr("Cannot write %1: it is no regular file. Give a "
                                                  "regular file or a new name"),
                                 path));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw lexmoor::Error(
            Say(RecordReport::tr("Cannot write %1: %2"), path, file.errorString()));
    }
}

std::string OpenReportPage(const Report& report) {
    const QString page = OpenedPagePath();
    WritePageFile(page, HtmlReport(report, ReadChartJs()));
    OpenInBrowser(page.toStdString());
    return page.toStdString();
}

}  // namespace recordreport
