#pragma once

// The record's one door to SQLite: a connection and its prepared statements.
// Nothing outside src/record/ sees sqlite3.h.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lexmoor::record {

// An SQLite call that failed, with SQLite's own words and the file's path.
class SqliteError : public Error {
public:
    using Error::Error;
};

class SqliteStatement;

class SqliteDatabase {
public:
    // Opens the file for reading and writing, creating it when missing. A
    // file the system lets us read but not write is refused here rather than
    // at the first write.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements that return no rows.
    void execute(const char* sql);
    // Ends an open transaction without its changes; SQLite may have ended it
    // already after a failure, which is no further error.
    void rollback() noexcept;
    // The first column of the first row, as text (empty without a row).
    std::string textOf(const char* sql);
    int64_t integerOf(const char* sql);
    SqliteStatement prepare(const char* sql);
    int64_t lastInsertId() const;

private:
    friend class SqliteStatement;
    [[noreturn]] void fail(const char* what) const;
    void check(int code, const char* what) const;

    std::string path_;
    sqlite3* db_ = nullptr;
};

// A statement prepared once and run many times, each time with new values.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    // Parameters count from 1, as in the SQL's ?1, ?2, ...
    SqliteStatement& bind(int index, int64_t value);
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bindNull(int index);
    // Steps until done, then resets the statement for its next run.
    void run();
    // Steps once; true while a row is there to read with column...().
    bool nextRow();
    int64_t integerColumn(int index) const;
    std::string textColumn(int index) const;
    void reset();

private:
    SqliteDatabase* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace lexmoor::record
