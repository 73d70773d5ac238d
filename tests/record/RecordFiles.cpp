/*
 * Gives tests a scratch folder that lives as long as its object, and direct SQLite access to a
 * database file by path. Rows and RunSql each open a connection of their own and close it before
 * they return or report an SQL error, so no lock outlasts a call. IntegrityOf goes through Rows
 * and joins the lines it gets. SQL that fails surfaces as std::runtime_error carrying the
 * statement and SQLite's message.
 */
#include "RecordFiles.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <stdexcept>

TempFolder::TempFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string;
    // afterwards it holds the real folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "record-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::vector<std::string> Rows(const std::filesystem::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    // Opened as the program's next run opens it: a file left by a killed
    // program may need its log recovered first, which takes write access.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + database.string());
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(sql + ": " + reason);
    }
    std::vector<std::string> rows;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (column) row += '|';
            const auto* text = sqlite3_column_text(statement, column);
            // A row of 1, NULL and 'cat' becomes "1|-|cat".
            row += text ? reinterpret_cast<const char*>(text) : "-";
        }
        rows.push_back(row);
    }
    // Copied before the close, since the message belongs to the connection.
    const std::string reason = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (code != SQLITE_DONE) throw std::runtime_error(sql + ": " + reason);
    return rows;
}

void RunSql(const std::filesystem::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string reason = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (code != SQLITE_OK) throw std::runtime_error(sql + ": " + reason);
}

std::string IntegrityOf(const std::filesystem::path& database) {
    const std::vector<std::string> rows = Rows(database, "PRAGMA integrity_check");
    std::string all;
    for (const std::string& row : rows) all += (all.empty() ? "" : "\n") + row;
    return all;
}
