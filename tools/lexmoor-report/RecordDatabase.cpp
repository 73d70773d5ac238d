/*
 * Runs SQL with bound values on one SQLite connection and hands each result row to a callback,
 * turning SQLite's errors into exceptions. The constructor opens the file; after that the reads,
 * the version number included, go through query(). When a first prepare or step fails because the
 * log needs recovery, query() swaps the connection for one that may rebuild it and starts over, at
 * most once per object. A Row is only a view of the running statement, so it must not be kept
 * after the callback returns.
 */
#include "lexmoor-report/RecordDatabase.h"

#include <sqlite3.h>

#include "base/Error.h"

namespace recordreport {

namespace {

// The program may be writing while a report runs: a short wait for its lock
// is better than a failed report.
constexpr int kBusyWaitMs = 2000;

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

}  // namespace

RecordDatabase::RecordDatabase(const std::string& path) : path_(path) {
    open(SQLITE_OPEN_READONLY);
}

void RecordDatabase::open(int flags) {
    // NOMUTEX leaves the connection without a lock of its own: one thread at a time may use this
    // object.
    const int opened = sqlite3_open_v2(path_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite normally hands back a handle even on failure, so the message is read before the
        // close. A throwing constructor runs no destructor, which is why the handle is released
        // here.
        const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
        sqlite3_close(db_);
        db_ = nullptr;
        throw lexmoor::Error("Cannot open the learning record " + path_ + ": " + why);
    }
    sqlite3_busy_timeout(db_, kBusyWaitMs);
}

bool RecordDatabase::needsRecovery() const {
    // The extended code is needed, as the plain one says only "read-only". It describes the latest
    // failed call, so ask before using db_ again.
    return !recovered_ && sqlite3_extended_errcode(db_) == SQLITE_READONLY_RECOVERY;
}

// Opened for writing (never creating) with every write refused, the
// connection may rebuild the index, which changes no data.
void RecordDatabase::reopenForRecovery() {
    // sqlite3_close refuses while a statement is alive, so callers finalize theirs first. Clearing
    // db_ keeps the destructor from closing the old handle again if open() throws.
    sqlite3_close(db_);
    db_ = nullptr;
    recovered_ = true;
    open(SQLITE_OPEN_READWRITE);
    if (sqlite3_exec(db_, "PRAGMA query_only = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("making the connection read-only");
}

RecordDatabase::~RecordDatabase() { sqlite3_close(db_); }

void RecordDatabase::fail(const std::string& what) const {
    throw lexmoor::Error("Cannot read the learning record " + path_ + " (" + what +
                         "): " + sqlite3_errmsg(db_));
}

int64_t RecordDatabase::userVersion() {
    int64_t version = 0;
    query("PRAGMA user_version", {}, [&version](const Row& row) { version = row.integer(0); });
    return version;
}

void RecordDatabase::query(const std::string& sql, const std::vector<Value>& values,
                           const std::function<void(const Row&)>& row) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        if (!needsRecovery()) fail("query");
        reopenForRecovery();
        return query(sql, values, row);
    }
    std::unique_ptr<sqlite3_stmt, StatementCloser> statement(raw);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite counts parameters from 1: values[0] goes to ?1.
        const int index = static_cast<int>(i) + 1;
        const int bound =
            std::holds_alternative<int64_t>(values[i])
                ? sqlite3_bind_int64(raw, index, std::get<int64_t>(values[i]))
                : sqlite3_bind_text(raw, index, std::get<std::string>(values[i]).c_str(), -1,
                                    SQLITE_TRANSIENT);
        if (bound != SQLITE_OK) fail("binding a value");
    }
    for (bool first = true;; first = false) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) return;
        // Only the first step may restart the query: once a row has been handed on, a second run
        // would deliver it twice.
        if (step != SQLITE_ROW && first && needsRecovery()) {
            statement.reset();
            reopenForRecovery();
            return query(sql, values, row);
        }
        if (step != SQLITE_ROW) fail("reading rows");
        row(Row(raw));
    }
}

int64_t RecordDatabase::Row::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

bool RecordDatabase::Row::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::string RecordDatabase::Row::text(int column) const {
    // Ask for the text before its length: the first call converts the column to UTF-8, and the
    // byte count is then that of the converted text. NULL gives an empty string; isNull() tells
    // the two apart.
    const auto* bytes = sqlite3_column_text(statement_, column);
    if (!bytes) return {};
    return {reinterpret_cast<const char*>(bytes),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

}  // namespace recordreport
