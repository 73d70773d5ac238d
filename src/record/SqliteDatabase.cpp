#include "record/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>
#include <utility>

namespace lexmoor::record {

namespace {

// Another copy of the program may be writing its event this moment: a short
// wait for its lock is better than a failed event or report.
constexpr int kWriterBusyWaitMs = 1000;
constexpr int kReaderBusyWaitMs = 2000;
// A reader that finds a writer in the middle of changing a file kept with a
// rollback journal (or the journal a killed writer left) tries again for
// this long before it says the record is being written.
constexpr auto kWaitForWriter = std::chrono::seconds(3);
constexpr auto kBetweenTries = std::chrono::milliseconds(200);
// How many of SQLite's steps run between two looks at the clock.
constexpr int kStepsBetweenLooks = 10000;

// A statement named in an error: its first line, which says what it does.
std::string FirstLine(const char* sql) {
    std::string_view text(sql);
    while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.remove_prefix(1);
    return std::string(text.substr(0, text.find('\n')));
}

// The path as an SQLite URI ("file:..."), for opening with parameters.
std::string FileUri(const std::string& path) {
    std::string uri = path.rfind("/", 0) == 0 ? "file://" : "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Whether the file's header says it is kept in WAL mode (its read and write
// versions 2): such a file is changed only through its log.
bool KeptInWalMode(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char header[20] = {};
    return file.read(header, sizeof header) && header[18] == 2 && header[19] == 2;
}

// The codes of a file another connection is writing, or a killed writer
// left half-written with its journal beside it.
bool BeingWritten(int extendedCode) {
    return (extendedCode & 0xFF) == SQLITE_BUSY || (extendedCode & 0xFF) == SQLITE_LOCKED ||
           extendedCode == SQLITE_READONLY_ROLLBACK;
}

// Nothing in a record file runs: no trigger fires, no view is read, no
// function with side effects is called from the schema, no extension loads,
// and the schema cannot be written around SQLite's own checks.
bool OpenDefensively(sqlite3* db) {
    const int settings[][2] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
        {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
    };
    for (const auto& [setting, value] : settings) {
        if (sqlite3_db_config(db, setting, value, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, Opening opening) : path_(path) {
    if (opening == Opening::InMemory) {
        open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, ":memory:");
        return;
    }
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) throw SqliteError(path_ + ": not a regular file");
    if (opening == Opening::ForReading) {
        // A constructor that throws runs no destructor: the connection a
        // reader opened before giving up is closed here.
        try {
            openForReading();
        } catch (...) {
            close();
            throw;
        }
        return;
    }
    // A file whose mode lets nobody write it was made read-only on purpose:
    // it stays as it is even for root, whom the system would let write it.
    if (exists && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw SqliteError(path_ + ": the file is read-only (no write permission for anyone)");
    open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
    // SQLite quietly opens a write-protected file for reading only; every
    // later write would then fail one by one.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        close();
        throw SqliteError(path_ + ": the file cannot be written");
    }
    sqlite3_busy_timeout(db_, kWriterBusyWaitMs);
}

void SqliteDatabase::openForReading() {
    if (!Exists(path_)) throw SqliteError(path_ + ": " + std::strerror(ENOENT));
    if (!Exists(path_ + "-wal") && !Exists(path_ + "-journal") && KeptInWalMode(path_)) {
        readAsItLies_ = FileStamp::Of(path_);
        open(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, FileUri(path_) + "?immutable=1");
        return;
    }
    if (!Exists(path_ + "-wal")) {
        // Kept with a rollback journal, the file itself is changed while it
        // is written: read under its locks, as SQLite's readers do, and not
        // while a journal says a write was left half done. Such a reader
        // leaves no file beside it.
        open(SQLITE_OPEN_READONLY, path_);
        sqlite3_busy_timeout(db_, kReaderBusyWaitMs);
        waitUntilWhole();
        return;
    }
    open(SQLITE_OPEN_READONLY, path_);
    sqlite3_busy_timeout(db_, kReaderBusyWaitMs);
    // The first read of the schema finds out whether the log's index must be
    // rebuilt; any other failure shows again at the reader's first statement.
    if (sqlite3_exec(db_, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr) ==
            SQLITE_OK ||
        sqlite3_extended_errcode(db_) != SQLITE_READONLY_RECOVERY) {
        return;
    }
    close();
    open(SQLITE_OPEN_READWRITE, path_);
    // Closed, the last connection would move the log into the file and
    // delete it: the reader leaves both as they are.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kReaderBusyWaitMs);
    execute("PRAGMA query_only = ON");
}

void SqliteDatabase::waitUntilWhole() {
    const auto giveUp = std::chrono::steady_clock::now() + kWaitForWriter;
    for (;;) {
        const int code =
            sqlite3_exec(db_, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
        // Any other failure shows again at the reader's first statement.
        if (code == SQLITE_OK || !BeingWritten(sqlite3_extended_errcode(db_))) return;
        if (std::chrono::steady_clock::now() >= giveUp) fail("reading the schema");
        std::this_thread::sleep_for(kBetweenTries);
    }
}

void SqliteDatabase::open(int flags, const std::string& name) {
    // A connection is used by one thread at a time (interrupt() is the one
    // call SQLite takes from another without its lock): no lock around every
    // call, which costs a reader a tenth of its time.
    const int code = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        close();
        throw SqliteError(path_ + ": " + reason);
    }
    if (!OpenDefensively(db_)) {
        close();
        throw SqliteError(path_ + ": this SQLite cannot open a file defensively");
    }
}

void SqliteDatabase::close() noexcept {
    const std::lock_guard lock(interrupting_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteDatabase::~SqliteDatabase() { close(); }

void SqliteDatabase::fail(const std::string& what) const {
    const bool late = deadline_ && std::chrono::steady_clock::now() >= *deadline_ &&
                      sqlite3_errcode(db_) == SQLITE_INTERRUPT;
    if (late) {
        const auto seconds = (limit_.count() + 999) / 1000;
        throw SqliteError(path_ + ": stopped after " + std::to_string(seconds) +
                          (seconds == 1 ? " second" : " seconds") +
                          ", far longer than a learning record takes to read");
    }
    if (BeingWritten(sqlite3_extended_errcode(db_))) {
        throw SqliteError(path_ +
                          ": the record is being written (by the program, or by another one "
                          "that stopped half-way); try again when it has finished");
    }
    throw SqliteError(path_ + ": " + what + ": " + sqlite3_errmsg(db_));
}

void SqliteDatabase::check(int code, const std::string& what) const {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) fail(what);
}

void SqliteDatabase::execute(const char* sql) {
    check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), FirstLine(sql));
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

void SqliteDatabase::stopStatementsAfter(std::chrono::milliseconds limit) {
    limit_ = limit;
    deadline_ = std::chrono::steady_clock::now() + limit;
    sqlite3_progress_handler(
        db_, kStepsBetweenLooks,
        [](void* self) -> int {
            const auto& deadline = static_cast<SqliteDatabase*>(self)->deadline_;
            return std::chrono::steady_clock::now() >= *deadline ? 1 : 0;
        },
        this);
}

void SqliteDatabase::interrupt() {
    const std::lock_guard lock(interrupting_);
    if (db_) sqlite3_interrupt(db_);
}

bool SqliteDatabase::changedSinceOpened() const {
    return readAsItLies_ && !(FileStamp::Of(path_) == readAsItLies_);
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : db_(&db) {
    db.check(sqlite3_prepare_v2(db.db_, sql, -1, &statement_, nullptr), FirstLine(sql));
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
    // one failed; the error is read before the reset clears it.
    try {
        db_->fail(FirstLine(sqlite3_sql(statement_)));
    } catch (...) {
        sqlite3_reset(statement_);
        throw;
    }
}

int64_t SqliteStatement::integerColumn(int index) const {
    return sqlite3_column_int64(statement_, index);
}

bool SqliteStatement::isNullColumn(int index) const {
    return sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

std::string SqliteStatement::textColumn(int index) const {
    const auto* text = sqlite3_column_text(statement_, index);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_, index))};
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

}  // namespace lexmoor::record
