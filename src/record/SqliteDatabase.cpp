#include "record/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace lexmoor::record {

SqliteDatabase::SqliteDatabase(const std::string& path) : path_(path) {
    const int code =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(path_ + ": " + reason);
    }
    // SQLite quietly opens a write-protected file for reading only; every
    // later write would then fail one by one.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(path_ + ": the file cannot be written");
    }
    // Another copy of the program may be writing its event this moment.
    sqlite3_busy_timeout(db_, 1000);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::fail(const char* what) const {
    throw SqliteError(path_ + ": " + what + ": " + sqlite3_errmsg(db_));
}

void SqliteDatabase::check(int code, const char* what) const {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) fail(what);
}

void SqliteDatabase::execute(const char* sql) {
    check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), sql);
}

void SqliteDatabase::rollback() noexcept {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string SqliteDatabase::textOf(const char* sql) {
    SqliteStatement statement(*this, sql);
    return statement.nextRow() ? statement.textColumn(0) : std::string();
}

int64_t SqliteDatabase::integerOf(const char* sql) {
    SqliteStatement statement(*this, sql);
    return statement.nextRow() ? statement.integerColumn(0) : 0;
}

SqliteStatement SqliteDatabase::prepare(const char* sql) { return SqliteStatement(*this, sql); }

int64_t SqliteDatabase::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : db_(&db) {
    db.check(sqlite3_prepare_v2(db.db_, sql, -1, &statement_, nullptr), sql);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
    db_->check(sqlite3_bind_int64(statement_, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    db_->check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT),
               "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    db_->check(sqlite3_bind_null(statement_, index), "bind");
    return *this;
}

void SqliteStatement::run() {
    while (nextRow()) {
    }
    reset();
}

bool SqliteStatement::nextRow() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // The statement must be ready again for the next event even when this
    // one failed.
    const std::string reason = sqlite3_errmsg(db_->db_);
    sqlite3_reset(statement_);
    throw SqliteError(db_->path_ + ": " + reason);
}

int64_t SqliteStatement::integerColumn(int index) const {
    return sqlite3_column_int64(statement_, index);
}

std::string SqliteStatement::textColumn(int index) const {
    const auto* text = sqlite3_column_text(statement_, index);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

}  // namespace lexmoor::record
