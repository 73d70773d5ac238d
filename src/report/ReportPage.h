#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "report/PackLookups.h"
#include "report/Report.h"

namespace recordreport {

// The learning record of a program folder read for a report, with the
// lesson pack that names its lessons and pictures. The command line and the
// parents' window read it the same way.
class LoadedReport {
public:
    // Reads the record the program keeps for `appDir` (found as the program
    // finds it, which lays the user's folder over appDir), or the record at
    // `record` when one is given (then read with appDir's lessons). `now` in
    // ms. Fails with an Error on a record the program would not use or that
    // is no record.
    LoadedReport(const std::string& appDir, const std::optional<std::string>& record, int64_t now,
                 std::size_t wordsToReview);
    LoadedReport(const LoadedReport&) = delete;
    LoadedReport& operator=(const LoadedReport&) = delete;

    const Report& report() const { return report_; }

private:
    // In this order: finding the record lays the user's folder over appDir,
    // whose lessons the pack's lookups then see.
    std::string recordPath_;
    PackLookups pack_;
    Report report_;
};

// Writes the page to `path`: only a regular file or a new name, replacing it
// in one step. Fails with an Error.
void WritePageFile(const QString& path, const QByteArray& bytes);

// Writes the report's page where --open puts it ($XDG_CACHE_HOME/lexmoor or
// ~/.cache/lexmoor, report.html) and hands it to the browser (see
// OpenInBrowser). Returns the page's path. Fails with an Error when the page
// cannot be written or the browser cannot be started.
std::string OpenReportPage(const Report& report);

}  // namespace recordreport
