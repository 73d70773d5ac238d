#include "RecordBuilder.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

namespace lexmoor::testing {

namespace {

constexpr const char* kSchema = R"(
PRAGMA journal_mode = WAL;
CREATE TABLE runs (
  id INTEGER PRIMARY KEY, started_at INTEGER NOT NULL, ended_at INTEGER, ended_by TEXT);
CREATE TABLE words_shown (
  id INTEGER PRIMARY KEY, run_id INTEGER NOT NULL REFERENCES runs(id), at INTEGER NOT NULL,
  lesson TEXT NOT NULL, position INTEGER NOT NULL, word TEXT NOT NULL, how TEXT NOT NULL);
CREATE INDEX words_shown_at ON words_shown(at);
CREATE TABLE quiz_questions (
  id INTEGER PRIMARY KEY, run_id INTEGER NOT NULL REFERENCES runs(id),
  asked_at INTEGER NOT NULL, lesson TEXT NOT NULL, position INTEGER NOT NULL,
  word TEXT NOT NULL, first_right INTEGER);
CREATE INDEX quiz_questions_asked_at ON quiz_questions(asked_at);
CREATE TABLE quiz_answers (
  id INTEGER PRIMARY KEY, question_id INTEGER NOT NULL REFERENCES quiz_questions(id),
  at INTEGER NOT NULL, position INTEGER NOT NULL, word TEXT NOT NULL, right INTEGER NOT NULL);
)";

struct Statement {
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(raw); }
    Statement& bind(int i, int64_t value) {
        sqlite3_bind_int64(raw, i, value);
        return *this;
    }
    Statement& bind(int i, const std::string& value) {
        sqlite3_bind_text(raw, i, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    void step(sqlite3* db) {
        if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    }
    sqlite3_stmt* raw = nullptr;
};

}  // namespace

RecordBuilder::RecordBuilder(const std::string& path, int version) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open " + path);
    exec(kSchema);
    exec("PRAGMA user_version = " + std::to_string(version));
}

RecordBuilder::RecordBuilder(const std::string& path, Existing) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open " + path);
}

RecordBuilder::~RecordBuilder() { sqlite3_close(db_); }

void RecordBuilder::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error(why);
    }
}

void RecordBuilder::begin() { exec("BEGIN"); }
void RecordBuilder::commit() { exec("COMMIT"); }

int64_t RecordBuilder::run(int64_t startedAt, std::optional<int64_t> endedAt) {
    Statement insert(db_, "INSERT INTO runs (started_at, ended_at, ended_by) VALUES (?1, ?2, ?3)");
    insert.bind(1, startedAt);
    if (endedAt) insert.bind(2, *endedAt).bind(3, std::string("exit"));
    insert.step(db_);
    return sqlite3_last_insert_rowid(db_);
}

void RecordBuilder::shown(int64_t run, int64_t at, const std::string& lesson, int64_t position,
                          const std::string& word, const std::string& how) {
    Statement insert(db_,
                     "INSERT INTO words_shown (run_id, at, lesson, position, word, how) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.bind(1, run).bind(2, at).bind(3, lesson).bind(4, position).bind(5, word).bind(6, how);
    insert.step(db_);
}

int64_t RecordBuilder::question(int64_t run, int64_t at, const std::string& lesson,
                                int64_t position, const std::string& word) {
    Statement insert(db_,
                     "INSERT INTO quiz_questions (run_id, asked_at, lesson, position, word) "
                     "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.bind(1, run).bind(2, at).bind(3, lesson).bind(4, position).bind(5, word);
    insert.step(db_);
    return sqlite3_last_insert_rowid(db_);
}

void RecordBuilder::answer(int64_t question, int64_t at, int64_t position, const std::string& word,
                           bool right) {
    Statement insert(db_,
                     "INSERT INTO quiz_answers (question_id, at, position, word, right) "
                     "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.bind(1, question).bind(2, at).bind(3, position).bind(4, word).bind(5, right ? 1 : 0);
    insert.step(db_);
    Statement first(db_,
                    "UPDATE quiz_questions SET first_right = ?2 "
                    "WHERE id = ?1 AND first_right IS NULL");
    first.bind(1, question).bind(2, static_cast<int64_t>(right ? 1 : 0));
    first.step(db_);
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace lexmoor::testing
