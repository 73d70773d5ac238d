#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace recordreport {

// The learning record as a reader sees it: the SQLite file opened read-only,
// so that a report can never change or lock out what the program writes.
// Everything SQLite says goes out as a lexmoor::Error naming the file.
class RecordDatabase {
public:
    // One row of a query: its columns in the order the query names them.
    class Row {
    public:
        explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
        int64_t integer(int column) const;
        bool isNull(int column) const;
        std::string text(int column) const;

    private:
        sqlite3_stmt* statement_;
    };
    using Value = std::variant<int64_t, std::string>;

    // Fails when the file cannot be opened or is no SQLite database.
    explicit RecordDatabase(const std::string& path);
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase&) = delete;
    RecordDatabase& operator=(const RecordDatabase&) = delete;

    int64_t userVersion();
    // Runs `sql` with its ?1, ?2, ... bound to `values`, handing each row on.
    void query(const std::string& sql, const std::vector<Value>& values,
               const std::function<void(const Row&)>& row);

private:
    void open(int flags);
    // After a writer was killed mid-write, the log's index must be rebuilt
    // before anyone reads, and a read-only connection may not: true when
    // that is why the last call failed.
    bool needsRecovery() const;
    void reopenForRecovery();
    [[noreturn]] void fail(const std::string& what) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    bool recovered_ = false;
};

}  // namespace recordreport
