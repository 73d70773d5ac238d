#pragma once

// The one door to SQLite in the whole house: a connection and its prepared
// statements, for the program's writer and for the readers of the record
// (the report, the review lesson). Nothing outside src/record/ sees sqlite3.h.
//
// Every connection is opened defensively: a record file is data, and nothing
// in it may run. Triggers and views are switched off, the schema is not
// trusted with functions that have side effects, extensions cannot be loaded,
// and the schema itself cannot be written to.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/Error.h"
#include "base/FileStamp.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lexmoor::record {

// An SQLite call that failed, or a file that is no record of ours, with
// SQLite's own words and the file's path.
class SqliteError : public Error {
public:
    using Error::Error;
};

class SqliteStatement;

enum class Opening {
    // Reading and writing, creating the file when missing. A file the system
    // lets us read but not write is refused here rather than at the first
    // write, and so is one whose mode lets nobody write it, even for root.
    ForWriting,
    // Reading only, leaving no new file beside it (see the constructor).
    ForReading,
    // An empty database in memory.
    InMemory,
};

class SqliteDatabase {
public:
    // Anything at path that is not a regular file (a named pipe, a device,
    // a folder) is refused before SQLite opens it: a named pipe would stall
    // the first read.
    //
    // ForReading: while nobody has the file open for writing, a file kept in
    // WAL mode has no log beside it, and an ordinary read-only connection
    // would leave an empty log and its index there. Such a file is then read
    // as it lies on the disk, taking no lock; changedSinceOpened() tells
    // whether a writer changed the file meanwhile. With a log beside it, the
    // file is read through the log (and SQLite's index of it, the -shm file,
    // which a reader may make or update); when a killed writer left the
    // index to be rebuilt, which a read-only connection may not do, the file
    // is opened once more for writing with every write refused, which
    // rebuilds the index and changes no data. A file kept with a rollback
    // journal, which a writer changes in place, is read under SQLite's locks:
    // while a writer holds it, or a killed writer's journal lies beside it,
    // the reader tries again for a few seconds, then fails saying the record
    // is being written. It never reads a write half done.
    SqliteDatabase(const std::string& path, Opening opening);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::string& path() const { return path_; }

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

    // From now on, a statement still running `limit` from now is stopped and
    // fails with an error that says so: a reader never hangs on a file made
    // to keep it busy.
    void stopStatementsAfter(std::chrono::milliseconds limit);
    // Stops the statement running now, from any thread; it fails.
    void interrupt();
    // For a file read as it lies on the disk: whether it changed since it was
    // opened, so that what was read may be a mixture. Always false otherwise.
    bool changedSinceOpened() const;

private:
    friend class SqliteStatement;
    void open(int flags, const std::string& name);
    void openForReading();
    void waitUntilWhole();
    void close() noexcept;
    [[noreturn]] void fail(const std::string& what) const;
    void check(int code, const std::string& what) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    mutable std::mutex interrupting_;  // db_ may not close while it is interrupted
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    std::chrono::milliseconds limit_{0};
    std::optional<FileStamp> readAsItLies_;  // the file's stamp when so opened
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
    bool isNullColumn(int index) const;
    std::string textColumn(int index) const;
    void reset();

private:
    SqliteDatabase* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace lexmoor::record
