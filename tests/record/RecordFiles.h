#pragma once

// What the record's tests share: a folder of their own, the rows of a query
// as text, raw SQL, and the check SQLite makes of a whole file. The one place
// outside src/record/ that speaks to SQLite itself: a record is looked at and
// tampered with as from outside the program.

#include <filesystem>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path(const std::string& name = {}) const { return root_ / name; }

private:
    std::filesystem::path root_;
};

// Each row of the query as its columns joined by '|', NULL as "-". The
// file must exist; the query should change nothing.
std::vector<std::string> Rows(const std::filesystem::path& database, const std::string& sql);

// Runs SQL on the file straight through SQLite, as anyone holding the file
// could: for planting what the program and its tools must refuse.
void RunSql(const std::filesystem::path& database, const std::string& sql);

// PRAGMA integrity_check's answer: "ok" for a whole file.
std::string IntegrityOf(const std::filesystem::path& database);
